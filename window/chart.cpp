#include "window/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace lctune::window {

namespace {

constexpr Rgb kGridColour{225, 225, 225};
constexpr Rgb kAxesColour{0, 0, 0};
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

// The first 1, 2 or 5 times 10^exponent whose multiples over lo..hi number
// `count` or fewer, as a scale; none where none does.
std::optional<Scale> ScaleOfExponent(double lo, double hi, int count, int exponent, double pixelMin,
                                     double pixelMax, char separator) {
  static constexpr int kMantissas[] = {1, 2, 5};
  for (int mantissa : kMantissas) {
    const double step = mantissa * std::pow(10.0, exponent);
    // A little slack, so that a value a rounding error off a tick keeps it.
    const double first = std::floor(lo / step + 1e-9);
    const double last = std::ceil(hi / step - 1e-9);
    if (last - first + 1 > count) continue;
    Scale scale{0, 0, step, pixelMin, pixelMax, {}};
    const double unit = std::pow(10.0, std::abs(exponent));
    const auto value = [&](std::int64_t n) {
      const auto multiple = static_cast<double>(n * mantissa);
      return exponent >= 0 ? multiple * unit : multiple / unit;
    };
    const auto n0 = static_cast<std::int64_t>(first);
    const auto n1 = static_cast<std::int64_t>(last);
    scale.min = value(n0);
    scale.max = value(n1);
    for (std::int64_t n = n0; n <= n1; ++n) {
      const double v = value(n);
      scale.ticks.push_back({v, scale.Pixel(v), DecimalText(n * mantissa, exponent, separator)});
    }
    return scale;
  }
  return std::nullopt;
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
  const int exponent = static_cast<int>(std::floor(std::log10((hi - lo) / (count - 1))));
  for (int attempt = 0; attempt <= 5; ++attempt) {
    if (auto scale =
            ScaleOfExponent(lo, hi, count, exponent + attempt, pixelMin, pixelMax, separator)) {
      return *scale;
    }
  }
  throw std::invalid_argument("no round scale fits");
}

bool Paints(const Plot& plot, std::string_view part) {
  return std::any_of(plot.shapes.begin(), plot.shapes.end(),
                     [part](const PlotShape& shape) { return shape.part == part; });
}

namespace {

void CheckInput(const ChartInput& input) {
  for (const ChartCurve& curve : input.curves) {
    if (curve.points.size() < 2) throw std::invalid_argument("a plot needs two points or more");
    if (curve.rightAxis && !input.right) throw std::invalid_argument("the plot has no right axis");
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      RequireFinite(curve.points[i].x);
      RequireFinite(curve.points[i].y);
      if (i > 0 && !(curve.points[i].x > curve.points[i - 1].x)) {
        throw std::invalid_argument("the plot's x values do not rise");
      }
    }
  }
  if (input.curves.empty()) throw std::invalid_argument("a plot needs a curve");
  for (const ChartBand& band : input.bands) {
    RequireFinite(band.lo);
    RequireFinite(band.hi);
  }
}

// What an axis must span: every point read on it, the bands on the left one,
// and the room its description asks for, so that nothing runs along the frame.
Span SpanOf(const ChartInput& input, const ChartAxis& axis, int which) {
  Span s;
  if (axis.fromZero) s.Add(0);
  for (const ChartCurve& curve : input.curves) {
    const int on = curve.rightAxis ? 2 : 1;
    for (const PixelPoint& p : curve.points) {
      if (which == 0) s.Add(p.x);
      if (which == on) s.Add(p.y);
    }
  }
  if (which == 1) {
    for (const ChartBand& band : input.bands) {
      s.Add(band.lo);
      s.Add(band.hi);
    }
  }
  const double span = s.hi - s.lo;
  s.lo -= axis.roomBelow * span;
  s.hi += axis.roomAbove * span;
  return s;
}

// The picture's measures in its font.
struct Metrics {
  double font, charWidth, lineHeight, baselineShift;
  explicit Metrics(double fontPixels)
      : font(fontPixels),
        charWidth(0.6 * fontPixels),  // an average sans glyph
        lineHeight(1.25 * fontPixels),
        baselineShift(0.35 * fontPixels) {}  // centres a digit on its tick
};

std::vector<std::string> LegendKeys(const ChartInput& input) {
  std::vector<std::string> keys;
  for (const ChartCurve& curve : input.curves) keys.push_back(curve.key);
  for (const ChartBand& band : input.bands) keys.push_back(band.key);
  return keys;
}

// The legend above the frame: a sample line and a text for each curve, then
// each band's key, in rows from `left`, as many as the picture's width needs.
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
  if (at.empty()) at.push_back(next);
  return at;
}

struct Spans {
  Span x, left, right;
};

// The frame within the margins and the scales over it, for labels of the
// widest sizes given.
void PlaceScales(Chart& chart, const ChartInput& input, const Spans& spans,
                 const std::vector<std::string>& keys, std::pair<std::size_t, std::size_t> chars,
                 const Metrics& m) {
  const double bottom = kTickLength + kGap + m.font + kGap + m.lineHeight + 0.5 * m.font;
  const double side = kTickLength + kGap + kGap + m.lineHeight;
  const double left = side + chars.first * m.charWidth + 0.5 * m.font;
  const double right = input.right ? side + chars.second * m.charWidth + 0.5 * m.font
                                   : 0.5 * m.font + 3 * m.charWidth;
  const double top = LegendAt(keys, left, input.width, m).back().y + 1.3 * m.font;
  chart.frame = {left, top, input.width - right, input.height - bottom};
  const PixelRect& f = chart.frame;
  if (f.right - f.left < 4 * m.font || f.bottom - f.top < 4 * m.font) {
    throw std::invalid_argument("the picture is too small for its axes");
  }
  chart.x = RoundScale(spans.x.lo, spans.x.hi, TickCount(f.right - f.left, 6 * m.charWidth + 24),
                       f.left, f.right, input.separator);
  const int rows = TickCount(f.bottom - f.top, 2.5 * m.font);
  chart.left = RoundScale(spans.left.lo, spans.left.hi, rows, f.bottom, f.top, input.separator);
  if (input.right) {
    chart.right =
        RoundScale(spans.right.lo, spans.right.hi, rows, f.bottom, f.top, input.separator);
  }
}

// The side margins hold the labels, which depend on the scales, which
// depend on the margins: settled in two rounds. Returns the widest label of
// each side, in characters.
std::pair<std::size_t, std::size_t> PlaceFrame(Chart& chart, const ChartInput& input,
                                               const std::vector<std::string>& keys,
                                               const Metrics& m) {
  const Spans spans{SpanOf(input, input.x, 0), SpanOf(input, input.left, 1),
                    input.right ? SpanOf(input, *input.right, 2) : Span{}};
  std::pair<std::size_t, std::size_t> chars{5, 5};
  for (int round = 0; round < 2; ++round) {
    PlaceScales(chart, input, spans, keys, chars, m);
    chars = {WidestLabel(chart.left), chart.right ? WidestLabel(*chart.right) : 0};
  }
  return chars;
}

struct Lines {
  std::vector<Segment> grid, axes;
};

// The grid, the tick marks and their labels, and the frame.
Lines AddTicks(Chart& chart, const Metrics& m) {
  Lines lines;
  const PixelRect& f = chart.frame;
  for (const Tick& tick : chart.x.ticks) {
    lines.grid.push_back({{tick.pixel, f.top}, {tick.pixel, f.bottom}});
    lines.axes.push_back({{tick.pixel, f.bottom}, {tick.pixel, f.bottom + kTickLength}});
    chart.texts.push_back(
        {tick.label, {tick.pixel, f.bottom + kTickLength + kGap + 0.8 * m.font}, Anchor::Middle});
  }
  for (const Tick& tick : chart.left.ticks) {
    lines.grid.push_back({{f.left, tick.pixel}, {f.right, tick.pixel}});
    lines.axes.push_back({{f.left - kTickLength, tick.pixel}, {f.left, tick.pixel}});
    chart.texts.push_back(
        {tick.label, {f.left - kTickLength - kGap, tick.pixel + m.baselineShift}, Anchor::End});
  }
  if (chart.right) {
    for (const Tick& tick : chart.right->ticks) {
      lines.axes.push_back({{f.right, tick.pixel}, {f.right + kTickLength, tick.pixel}});
      chart.texts.push_back({tick.label,
                             {f.right + kTickLength + kGap, tick.pixel + m.baselineShift},
                             Anchor::Start});
    }
  }
  lines.axes.push_back({{f.left, f.top}, {f.right, f.top}});
  lines.axes.push_back({{f.right, f.top}, {f.right, f.bottom}});
  lines.axes.push_back({{f.right, f.bottom}, {f.left, f.bottom}});
  lines.axes.push_back({{f.left, f.bottom}, {f.left, f.top}});
  return lines;
}

// Each axis' title in its curves' colour: which curve reads on which side.
void AddTitles(Chart& chart, const ChartInput& input, std::pair<std::size_t, std::size_t> chars,
               const Metrics& m) {
  const PixelRect& f = chart.frame;
  const double middleY = (f.top + f.bottom) / 2;
  chart.texts.push_back({input.x.title,
                         {(f.left + f.right) / 2, chart.height - 0.5 * m.font},
                         Anchor::Middle,
                         false,
                         input.x.colour});
  chart.texts.push_back({input.left.title,
                         {f.left - kTickLength - 2 * kGap - chars.first * m.charWidth, middleY},
                         Anchor::Middle,
                         true,
                         input.left.colour});
  if (!input.right) return;
  chart.texts.push_back(
      {input.right->title,
       {f.right + kTickLength + 2 * kGap + chars.second * m.charWidth + 0.8 * m.font, middleY},
       Anchor::Middle,
       true,
       input.right->colour});
}

std::vector<PixelPoint> CurvePixels(const Chart& chart, const ChartCurve& curve) {
  const Scale& y = curve.rightAxis ? *chart.right : chart.left;
  std::vector<PixelPoint> points;
  points.reserve(curve.points.size());
  for (const PixelPoint& p : curve.points) points.push_back({chart.x.Pixel(p.x), y.Pixel(p.y)});
  return points;
}

// Every curve with its sample line and text in the legend, then each band's
// key; the legend's lines are returned to be painted after the axes.
std::vector<Polyline> AddCurves(Chart& chart, const ChartInput& input,
                                const std::vector<std::string>& keys, const Metrics& m) {
  const std::vector<PixelPoint> legend = LegendAt(keys, chart.frame.left, input.width, m);
  std::vector<Polyline> samples;
  for (std::size_t k = 0; k < input.curves.size(); ++k) {
    const ChartCurve& c = input.curves[k];
    chart.curves.push_back({c.role, CurvePixels(chart, c), c.colour, c.width, c.dash, c.marker});
    const PixelPoint at = legend[k];
    const double y = at.y - m.baselineShift;
    const double middle = at.x + kLegendLine / 2;
    samples.push_back({c.role,
                       c.marker > 0 ? std::vector<PixelPoint>{{middle, y}}
                                    : std::vector<PixelPoint>{{at.x, y}, {at.x + kLegendLine, y}},
                       c.colour, c.width, c.dash, c.marker});
    chart.texts.push_back({keys[k], {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
  }
  for (std::size_t b = 0; b < input.bands.size(); ++b) {
    const PixelPoint at = legend[input.curves.size() + b];
    chart.texts.push_back({input.bands[b].key, {at.x + kLegendLine + kGap, at.y}, Anchor::Start});
    chart.bandKeys.push_back({at.x, at.y - 0.8 * m.font, at.x + kLegendLine, at.y});
  }
  return samples;
}

void AddBands(Chart& chart, const ChartInput& input) {
  const PixelRect& f = chart.frame;
  for (const ChartBand& band : input.bands) {
    const double a = chart.left.Pixel(band.hi);
    const double b = chart.left.Pixel(band.lo);
    chart.bands.push_back({f.left, std::clamp(std::min(a, b), f.top, f.bottom), f.right,
                           std::clamp(std::max(a, b), f.top, f.bottom)});
  }
}

// A line, or its points as squares where it is drawn with markers.
void AddLine(Chart& chart, const char* part, const Polyline& line) {
  if (line.marker <= 0) {
    chart.shapes.push_back({part, line});
    return;
  }
  const char* squares = std::string_view(part) == "curve" ? "marker" : part;
  const double half = line.marker / 2;
  for (const PixelPoint& p : line.points) {
    chart.shapes.push_back(
        {squares, FillShape{{p.x - half, p.y - half, p.x + half, p.y + half}, line.colour}});
  }
}

// The order of painting, decided once: the bands under the grid, the curves
// over it, the frame over the curves' ends, the legend on top.
void PaintOrder(Chart& chart, const ChartInput& input, Lines lines, std::vector<Polyline> samples) {
  for (std::size_t b = 0; b < chart.bands.size(); ++b) {
    chart.shapes.push_back({"band", FillShape{chart.bands[b], input.bands[b].colour}});
  }
  chart.shapes.push_back({"grid", LinesShape{std::move(lines.grid), kGridColour}});
  for (const Polyline& line : chart.curves) AddLine(chart, "curve", line);
  chart.shapes.push_back({"axes", LinesShape{std::move(lines.axes), kAxesColour}});
  for (const Polyline& line : samples) AddLine(chart, "key", line);
  for (std::size_t b = 0; b < chart.bandKeys.size(); ++b) {
    chart.shapes.push_back({"band-key", FillShape{chart.bandKeys[b], input.bands[b].colour}});
  }
}

}  // namespace

Chart MakeChart(const ChartInput& input) {
  CheckInput(input);
  const Metrics m(input.fontPixels);
  Chart chart{};
  chart.width = input.width;
  chart.height = input.height;
  chart.fontPixels = m.font;
  const std::vector<std::string> keys = LegendKeys(input);
  const auto chars = PlaceFrame(chart, input, keys, m);
  AddBands(chart, input);
  Lines lines = AddTicks(chart, m);
  AddTitles(chart, input, chars, m);
  std::vector<Polyline> samples = AddCurves(chart, input, keys, m);
  PaintOrder(chart, input, std::move(lines), std::move(samples));
  return chart;
}

}  // namespace lctune::window
