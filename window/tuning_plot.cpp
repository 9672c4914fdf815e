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

TuningPlot MakeTuningPlot(const PlotInput& input) {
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

  Span volts, frequency, kvco;
  kvco.Add(0);  // Kvco from zero: its swing reads as it is
  for (const auto* curve : {&input.curve, &input.snapped}) {
    for (const CurveSample& sample : *curve) {
      volts.Add(sample.V);
      frequency.Add(sample.f);
      kvco.Add(sample.kvco);
    }
  }
  if (input.band) {
    frequency.Add(input.band->fmin);
    frequency.Add(input.band->fmax);
  }
  // A little room above and below, so that no curve or band edge runs along
  // the frame.
  const double room = 0.04 * (frequency.hi - frequency.lo);
  frequency.lo -= room;
  frequency.hi += room;
  kvco.hi += 0.04 * (kvco.hi - kvco.lo);

  const double font = input.fontPixels;
  const double charWidth = 0.6 * font;  // an average sans glyph
  const double lineHeight = 1.25 * font;
  const double bottom = kTickLength + kGap + font + kGap + lineHeight + 0.5 * font;

  TuningPlot plot{};
  plot.width = input.width;
  plot.height = input.height;
  plot.fontPixels = font;
  plot.bandColour = kBandColour;
  // The legend above the frame: a sample line and a text for each curve,
  // then the band's key, in rows from the frame's left edge, as many as the
  // picture's width needs.
  struct Entry {
    CurveRole role;
    const std::vector<CurveSample>* curve;
    bool kvcoAxis;
    const char* text;
  };
  std::vector<Entry> entries = {{CurveRole::Frequency, &input.curve, false, "f"},
                                {CurveRole::Kvco, &input.curve, true, "Kvco"}};
  if (!input.snapped.empty()) {
    entries.push_back({CurveRole::SnappedFrequency, &input.snapped, false, "f, parts snapped"});
    entries.push_back({CurveRole::SnappedKvco, &input.snapped, true, "Kvco, parts snapped"});
  }
  std::vector<std::string> keys;
  for (const Entry& entry : entries) keys.emplace_back(entry.text);
  if (input.band) keys.emplace_back("wanted band");
  const auto legendAt = [&](double left) {
    std::vector<PixelPoint> at;
    PixelPoint next{left, 1.2 * font};
    for (const std::string& key : keys) {
      const double width = kLegendLine + kGap + key.size() * charWidth;
      if (next.x > left && next.x + width > input.width - 0.5 * font) {
        next = {left, next.y + lineHeight};
      }
      at.push_back(next);
      next.x += width + 2 * font;
    }
    return at;
  };

  // The side margins hold the labels, which depend on the scales, which
  // depend on the margins: settle them in two rounds.
  std::size_t leftChars = 5, rightChars = 5;
  for (int round = 0; round < 2; ++round) {
    const double side = kTickLength + kGap + kGap + lineHeight;
    const double left = side + leftChars * charWidth + 0.5 * font;
    const double top = legendAt(left).back().y + 1.3 * font;
    plot.frame = {left, top, input.width - side - rightChars * charWidth - 0.5 * font,
                  input.height - bottom};
    const PixelRect& f = plot.frame;
    if (f.right - f.left < 4 * font || f.bottom - f.top < 4 * font) {
      throw std::invalid_argument("the picture is too small for its axes");
    }
    plot.volts = RoundScale(volts.lo, volts.hi, TickCount(f.right - f.left, 6 * charWidth + 24),
                            f.left, f.right, input.separator);
    const int rows = TickCount(f.bottom - f.top, 2.5 * font);
    plot.frequency = RoundScale(frequency.lo, frequency.hi, rows, f.bottom, f.top, input.separator);
    plot.kvco = RoundScale(kvco.lo, kvco.hi, rows, f.bottom, f.top, input.separator);
    leftChars = WidestLabel(plot.frequency);
    rightChars = WidestLabel(plot.kvco);
  }
  const PixelRect& f = plot.frame;

  if (input.band) {
    const double a = plot.frequency.Pixel(input.band->fmax);
    const double b = plot.frequency.Pixel(input.band->fmin);
    plot.band = PixelRect{f.left, std::clamp(std::min(a, b), f.top, f.bottom), f.right,
                          std::clamp(std::max(a, b), f.top, f.bottom)};
  }

  for (const Tick& tick : plot.volts.ticks) {
    plot.grid.push_back({{tick.pixel, f.top}, {tick.pixel, f.bottom}});
    plot.axes.push_back({{tick.pixel, f.bottom}, {tick.pixel, f.bottom + kTickLength}});
    plot.texts.push_back(
        {tick.label, {tick.pixel, f.bottom + kTickLength + kGap + 0.8 * font}, Anchor::Middle});
  }
  const double baselineShift = 0.35 * font;  // centres a digit on its tick
  for (const Tick& tick : plot.frequency.ticks) {
    plot.grid.push_back({{f.left, tick.pixel}, {f.right, tick.pixel}});
    plot.axes.push_back({{f.left - kTickLength, tick.pixel}, {f.left, tick.pixel}});
    plot.texts.push_back(
        {tick.label, {f.left - kTickLength - kGap, tick.pixel + baselineShift}, Anchor::End});
  }
  for (const Tick& tick : plot.kvco.ticks) {
    plot.axes.push_back({{f.right, tick.pixel}, {f.right + kTickLength, tick.pixel}});
    plot.texts.push_back(
        {tick.label, {f.right + kTickLength + kGap, tick.pixel + baselineShift}, Anchor::Start});
  }
  plot.axes.push_back({{f.left, f.top}, {f.right, f.top}});
  plot.axes.push_back({{f.right, f.top}, {f.right, f.bottom}});
  plot.axes.push_back({{f.right, f.bottom}, {f.left, f.bottom}});
  plot.axes.push_back({{f.left, f.bottom}, {f.left, f.top}});

  const double middleY = (f.top + f.bottom) / 2;
  plot.texts.push_back(
      {"Tuning voltage (V)", {(f.left + f.right) / 2, input.height - 0.5 * font}, Anchor::Middle});
  // Each axis' title in its curve's colour: which curve reads on which side.
  plot.texts.push_back({"f (MHz)",
                        {f.left - kTickLength - 2 * kGap - leftChars * charWidth, middleY},
                        Anchor::Middle,
                        true,
                        kFrequencyColour});
  plot.texts.push_back(
      {"Kvco (MHz/V)",
       {f.right + kTickLength + 2 * kGap + rightChars * charWidth + 0.8 * font, middleY},
       Anchor::Middle,
       true,
       kKvcoColour});

  const auto polyline = [&](const std::vector<CurveSample>& curve, bool kvcoAxis) {
    std::vector<PixelPoint> points;
    points.reserve(curve.size());
    for (const CurveSample& sample : curve) {
      points.push_back({plot.volts.Pixel(sample.V),
                        kvcoAxis ? plot.kvco.Pixel(sample.kvco) : plot.frequency.Pixel(sample.f)});
    }
    return points;
  };
  const std::vector<PixelPoint> legend = legendAt(f.left);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Entry& entry = entries[k];
    const bool snapped =
        entry.role == CurveRole::SnappedFrequency || entry.role == CurveRole::SnappedKvco;
    const Rgb colour = entry.kvcoAxis ? kKvcoColour : kFrequencyColour;
    const double width = snapped ? 1.5 : 2;
    plot.curves.push_back(
        {entry.role, polyline(*entry.curve, entry.kvcoAxis), colour, snapped, width});
    const PixelPoint at = legend[k];
    plot.legend.push_back(
        {entry.role,
         {{at.x, at.y - baselineShift}, {at.x + kLegendLine, at.y - baselineShift}},
         colour,
         snapped,
         width});
    plot.texts.push_back({keys[k], {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
  }
  if (input.band) {
    const PixelPoint at = legend.back();
    plot.texts.push_back({keys.back(), {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
    plot.bandKey = PixelRect{at.x, at.y - 0.8 * font, at.x + kLegendLine, at.y};
  }
  return plot;
}

}  // namespace lctune::window
