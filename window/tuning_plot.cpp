#include "window/tuning_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace lctune::window {

namespace {

constexpr Rgb kFrequencyColour{31, 90, 180};
constexpr Rgb kKvcoColour{200, 80, 10};
constexpr Rgb kBandColour{214, 238, 210};
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kGridColour{225, 225, 225};
constexpr Rgb kAxesColour{0, 0, 0};
constexpr Dash kSnappedDash{6, 4};
constexpr double kTickLength = 5;
constexpr double kGap = 4;
constexpr double kLegendLine = 24;

// The decimal text of n * 10^exponent, exactly: the ticks are integers times a
// power of ten, so no binary fraction shows in a label.
std::string DecimalText(std::int64_t n, int exponent, char separator) {
  const bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  if (exponent >= 0) {
    if (n != 0) digits.append(static_cast<std::size_t>(exponent), '0');
  } else {
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, separator);
  }
  return negative ? "-" + digits : digits;
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a plot value is not finite");
}

void CheckCurve(const std::vector<CurveSample>& curve) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    RequireFinite(curve[i].V);
    RequireFinite(curve[i].f);
    RequireFinite(curve[i].kvco);
    if (i > 0 && !(curve[i].V > curve[i - 1].V)) {
      throw std::invalid_argument("the plot's voltages do not rise");
    }
  }
}

struct Span {
  double lo = INFINITY, hi = -INFINITY;
  void Add(double value) {
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  }
};

std::size_t WidestLabel(const Scale& scale) {
  std::size_t widest = 0;
  for (const Tick& tick : scale.ticks) widest = std::max(widest, tick.label.size());
  return widest;
}

// Ticks a label's width apart at least, a readable number of them.
int TickCount(double pixels, double labelPixels) {
  return std::clamp(static_cast<int>(pixels / std::max(labelPixels, 40.0)) + 1, 2, 11);
}

}  // namespace

double Scale::Pixel(double value) const {
  return pixelMin + (value - min) / (max - min) * (pixelMax - pixelMin);
}

Scale RoundScale(double lo, double hi, int count, double pixelMin, double pixelMax,
                 char separator) {
  RequireFinite(lo);
  RequireFinite(hi);
  if (count < 2) throw std::invalid_argument("a scale needs two ticks");
  if (hi < lo) std::swap(lo, hi);
  // A span this narrow is none; a wider one keeps every tick's multiple of
  // the step below 1e13, well within an integer.
  if (hi - lo <= std::abs(hi) * 1e-12) {
    const double widen = lo == 0 ? 1 : std::abs(lo) * 0.05;
    lo -= widen;
    hi += widen;
  }
  const double raw = (hi - lo) / (count - 1);
  int exponent = static_cast<int>(std::floor(std::log10(raw)));
  static constexpr int kMantissas[] = {1, 2, 5};
  for (int attempt = 0;; ++attempt) {
    for (int mantissa : kMantissas) {
      const double step = mantissa * std::pow(10.0, exponent);
      // A little slack, so that a value a rounding error off a tick keeps it.
      const double first = std::floor(lo / step + 1e-9);
      const double last = std::ceil(hi / step - 1e-9);
      if (last - first + 1 > count) continue;
      Scale scale;
      scale.step = step;
      scale.pixelMin = pixelMin;
      scale.pixelMax = pixelMax;
      const auto n0 = static_cast<std::int64_t>(first);
      const auto n1 = static_cast<std::int64_t>(last);
      const double unit = std::pow(10.0, std::abs(exponent));
      const auto value = [&](std::int64_t n) {
        const auto multiple = static_cast<double>(n * mantissa);
        return exponent >= 0 ? multiple * unit : multiple / unit;
      };
      scale.min = value(n0);
      scale.max = value(n1);
      for (std::int64_t n = n0; n <= n1; ++n) {
        const double v = value(n);
        scale.ticks.push_back({v, scale.Pixel(v), DecimalText(n * mantissa, exponent, separator)});
      }
      return scale;
    }
    ++exponent;
    if (attempt > 4) throw std::invalid_argument("no round scale fits");
  }
}

const char* CurveRoleName(CurveRole role) {
  switch (role) {
    case CurveRole::Frequency:
      return "frequency";
    case CurveRole::Kvco:
      return "kvco";
    case CurveRole::SnappedFrequency:
      return "snapped-frequency";
    case CurveRole::SnappedKvco:
      return "snapped-kvco";
  }
  return "";
}

namespace {

void CheckInput(const PlotInput& input) {
  if (input.curve.size() < 2) throw std::invalid_argument("a plot needs two points or more");
  CheckCurve(input.curve);
  if (!input.snapped.empty()) {
    if (input.snapped.size() < 2) throw std::invalid_argument("a plot needs two points or more");
    CheckCurve(input.snapped);
  }
  if (input.band) {
    RequireFinite(input.band->fmin);
    RequireFinite(input.band->fmax);
  }
}

// What the axes must span: every sample, the band, and a little room above
// and below, so that no curve or band edge runs along the frame.
struct Spans {
  Span volts, frequency, kvco;
};
Spans SpansOf(const PlotInput& input) {
  Spans s;
  s.kvco.Add(0);  // Kvco from zero: its swing reads as it is
  for (const auto* curve : {&input.curve, &input.snapped}) {
    for (const CurveSample& sample : *curve) {
      s.volts.Add(sample.V);
      s.frequency.Add(sample.f);
      s.kvco.Add(sample.kvco);
    }
  }
  if (input.band) {
    s.frequency.Add(input.band->fmin);
    s.frequency.Add(input.band->fmax);
  }
  const double room = 0.04 * (s.frequency.hi - s.frequency.lo);
  s.frequency.lo -= room;
  s.frequency.hi += room;
  s.kvco.hi += 0.04 * (s.kvco.hi - s.kvco.lo);
  return s;
}

// A curve of the legend, in the order it lists them.
struct Entry {
  CurveRole role;
  const std::vector<CurveSample>* curve;
  bool kvcoAxis;
  const char* text;
};

// The picture's measures in its font.
struct Metrics {
  double font, charWidth, lineHeight, baselineShift;
  explicit Metrics(double fontPixels)
      : font(fontPixels),
        charWidth(0.6 * fontPixels),  // an average sans glyph
        lineHeight(1.25 * fontPixels),
        baselineShift(0.35 * fontPixels) {}  // centres a digit on its tick
};

// The legend above the frame: a sample line and a text for each curve, then
// the band's key, in rows from `left`, as many as the picture's width needs.
std::vector<PixelPoint> LegendAt(const std::vector<std::string>& keys, double left, double width,
                                 const Metrics& m) {
  std::vector<PixelPoint> at;
  PixelPoint next{left, 1.2 * m.font};
  for (const std::string& key : keys) {
    const double entry = kLegendLine + kGap + key.size() * m.charWidth;
    if (next.x > left && next.x + entry > width - 0.5 * m.font)
      next = {left, next.y + m.lineHeight};
    at.push_back(next);
    next.x += entry + 2 * m.font;
  }
  return at;
}

// The side margins hold the labels, which depend on the scales, which
// depend on the margins: settled in two rounds. Returns the widest label of
// each side, in characters.
std::pair<std::size_t, std::size_t> PlaceFrame(TuningPlot& plot, const PlotInput& input,
                                               const Spans& spans,
                                               const std::vector<std::string>& keys,
                                               const Metrics& m) {
  const double bottom = kTickLength + kGap + m.font + kGap + m.lineHeight + 0.5 * m.font;
  std::size_t leftChars = 5, rightChars = 5;
  for (int round = 0; round < 2; ++round) {
    const double side = kTickLength + kGap + kGap + m.lineHeight;
    const double left = side + leftChars * m.charWidth + 0.5 * m.font;
    const double top = LegendAt(keys, left, input.width, m).back().y + 1.3 * m.font;
    plot.frame = {left, top, input.width - side - rightChars * m.charWidth - 0.5 * m.font,
                  input.height - bottom};
    const PixelRect& f = plot.frame;
    if (f.right - f.left < 4 * m.font || f.bottom - f.top < 4 * m.font) {
      throw std::invalid_argument("the picture is too small for its axes");
    }
    plot.volts = RoundScale(spans.volts.lo, spans.volts.hi,
                            TickCount(f.right - f.left, 6 * m.charWidth + 24), f.left, f.right,
                            input.separator);
    const int rows = TickCount(f.bottom - f.top, 2.5 * m.font);
    plot.frequency =
        RoundScale(spans.frequency.lo, spans.frequency.hi, rows, f.bottom, f.top, input.separator);
    plot.kvco = RoundScale(spans.kvco.lo, spans.kvco.hi, rows, f.bottom, f.top, input.separator);
    leftChars = WidestLabel(plot.frequency);
    rightChars = WidestLabel(plot.kvco);
  }
  return {leftChars, rightChars};
}

// The grid, the tick marks and their labels, and the frame.
void AddTicks(TuningPlot& plot, const Metrics& m) {
  const PixelRect& f = plot.frame;
  for (const Tick& tick : plot.volts.ticks) {
    plot.grid.push_back({{tick.pixel, f.top}, {tick.pixel, f.bottom}});
    plot.axes.push_back({{tick.pixel, f.bottom}, {tick.pixel, f.bottom + kTickLength}});
    plot.texts.push_back(
        {tick.label, {tick.pixel, f.bottom + kTickLength + kGap + 0.8 * m.font}, Anchor::Middle});
  }
  for (const Tick& tick : plot.frequency.ticks) {
    plot.grid.push_back({{f.left, tick.pixel}, {f.right, tick.pixel}});
    plot.axes.push_back({{f.left - kTickLength, tick.pixel}, {f.left, tick.pixel}});
    plot.texts.push_back(
        {tick.label, {f.left - kTickLength - kGap, tick.pixel + m.baselineShift}, Anchor::End});
  }
  for (const Tick& tick : plot.kvco.ticks) {
    plot.axes.push_back({{f.right, tick.pixel}, {f.right + kTickLength, tick.pixel}});
    plot.texts.push_back(
        {tick.label, {f.right + kTickLength + kGap, tick.pixel + m.baselineShift}, Anchor::Start});
  }
  plot.axes.push_back({{f.left, f.top}, {f.right, f.top}});
  plot.axes.push_back({{f.right, f.top}, {f.right, f.bottom}});
  plot.axes.push_back({{f.right, f.bottom}, {f.left, f.bottom}});
  plot.axes.push_back({{f.left, f.bottom}, {f.left, f.top}});
}

// Each axis' title in its curve's colour: which curve reads on which side.
void AddTitles(TuningPlot& plot, std::pair<std::size_t, std::size_t> chars, const Metrics& m) {
  const PixelRect& f = plot.frame;
  const double middleY = (f.top + f.bottom) / 2;
  plot.texts.push_back(
      {"Tuning voltage (V)", {(f.left + f.right) / 2, plot.height - 0.5 * m.font}, Anchor::Middle});
  plot.texts.push_back({"f (MHz)",
                        {f.left - kTickLength - 2 * kGap - chars.first * m.charWidth, middleY},
                        Anchor::Middle,
                        true,
                        kFrequencyColour});
  plot.texts.push_back(
      {"Kvco (MHz/V)",
       {f.right + kTickLength + 2 * kGap + chars.second * m.charWidth + 0.8 * m.font, middleY},
       Anchor::Middle,
       true,
       kKvcoColour});
}

std::vector<PixelPoint> CurvePixels(const TuningPlot& plot, const std::vector<CurveSample>& curve,
                                    bool kvcoAxis) {
  std::vector<PixelPoint> points;
  points.reserve(curve.size());
  for (const CurveSample& sample : curve) {
    points.push_back({plot.volts.Pixel(sample.V),
                      kvcoAxis ? plot.kvco.Pixel(sample.kvco) : plot.frequency.Pixel(sample.f)});
  }
  return points;
}

// Every curve, its sample line and text in the legend, and the band's key.
void AddCurves(TuningPlot& plot, const PlotInput& input, const std::vector<Entry>& entries,
               const std::vector<std::string>& keys, const Metrics& m) {
  const std::vector<PixelPoint> legend = LegendAt(keys, plot.frame.left, input.width, m);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Entry& entry = entries[k];
    const bool snapped =
        entry.role == CurveRole::SnappedFrequency || entry.role == CurveRole::SnappedKvco;
    const Rgb colour = entry.kvcoAxis ? kKvcoColour : kFrequencyColour;
    const double width = snapped ? 1.5 : 2;
    const Dash dash = snapped ? kSnappedDash : Dash{};
    plot.curves.push_back({entry.role, CurvePixels(plot, *entry.curve, entry.kvcoAxis), colour,
                           snapped, width, dash});
    const PixelPoint at = legend[k];
    const double y = at.y - m.baselineShift;
    plot.legend.push_back(
        {entry.role, {{at.x, y}, {at.x + kLegendLine, y}}, colour, snapped, width, dash});
    plot.texts.push_back({keys[k], {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
  }
  if (input.band) {
    const PixelPoint at = legend.back();
    plot.texts.push_back({keys.back(), {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
    plot.bandKey = PixelRect{at.x, at.y - 0.8 * m.font, at.x + kLegendLine, at.y};
  }
}

// The order of painting, decided once: the band under the grid, the curves
// over it, the frame over the curves' ends, the legend on top.
std::vector<PlotShape> PaintOrder(const TuningPlot& plot) {
  std::vector<PlotShape> shapes;
  if (plot.band) shapes.push_back({"band", FillShape{*plot.band, plot.bandColour}});
  shapes.push_back({"grid", LinesShape{plot.grid, kGridColour}});
  for (const Polyline& line : plot.curves) shapes.push_back({"curve", line});
  shapes.push_back({"axes", LinesShape{plot.axes, kAxesColour}});
  for (const Polyline& line : plot.legend) shapes.push_back({"key", line});
  if (plot.bandKey) shapes.push_back({"band-key", FillShape{*plot.bandKey, plot.bandColour}});
  return shapes;
}

}  // namespace

TuningPlot MakeTuningPlot(const PlotInput& input) {
  CheckInput(input);
  const Spans spans = SpansOf(input);
  const Metrics m(input.fontPixels);
  TuningPlot plot{};
  plot.width = input.width;
  plot.height = input.height;
  plot.fontPixels = m.font;
  plot.background = kBackground;
  plot.bandColour = kBandColour;
  std::vector<Entry> entries = {{CurveRole::Frequency, &input.curve, false, "f"},
                                {CurveRole::Kvco, &input.curve, true, "Kvco"}};
  if (!input.snapped.empty()) {
    entries.push_back({CurveRole::SnappedFrequency, &input.snapped, false, "f, parts snapped"});
    entries.push_back({CurveRole::SnappedKvco, &input.snapped, true, "Kvco, parts snapped"});
  }
  std::vector<std::string> keys;
  for (const Entry& entry : entries) keys.emplace_back(entry.text);
  if (input.band) keys.emplace_back("wanted band");

  const auto chars = PlaceFrame(plot, input, spans, keys, m);
  const PixelRect& f = plot.frame;
  if (input.band) {
    const double a = plot.frequency.Pixel(input.band->fmax);
    const double b = plot.frequency.Pixel(input.band->fmin);
    plot.band = PixelRect{f.left, std::clamp(std::min(a, b), f.top, f.bottom), f.right,
                          std::clamp(std::max(a, b), f.top, f.bottom)};
  }
  AddTicks(plot, m);
  AddTitles(plot, chars, m);
  AddCurves(plot, input, entries, keys, m);
  plot.shapes = PaintOrder(plot);
  return plot;
}

}  // namespace lctune::window
