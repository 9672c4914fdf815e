#include "window/tuning_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace lctune::window {
namespace {

std::vector<std::string> Labels(const Scale& scale) {
  std::vector<std::string> labels;
  for (const Tick& tick : scale.ticks) labels.push_back(tick.label);
  return labels;
}

// Each case worked by hand: the smallest 1-2-5 step whose multiples from
// below lo to above hi number `count` or fewer.
TEST(RoundScale, PicksTheSmallestRoundStepThatFits) {
  struct Case {
    double lo, hi;
    int count;
    char separator;
    double step, min, max;
    std::vector<std::string> labels;
  } cases[] = {
      // 0.1, 0.2 and 0.5 give 96, 49 and 20 ticks.
      {0.5, 10, 11, '.', 1, 0, 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      // 0.01 and 0.02 give 21 and 11; labels keep the step's two decimals.
      {7, 7.2, 6, '.', 0.05, 7, 7.2, {"7.00", "7.05", "7.10", "7.15", "7.20"}},
      {7, 7.2, 6, ',', 0.05, 7, 7.2, {"7,00", "7,05", "7,10", "7,15", "7,20"}},
      // 0.02 needs 8 ticks for 0 to 0.14.
      {0, 0.123, 5, '.', 0.05, 0, 0.15, {"0.00", "0.05", "0.10", "0.15"}},
      {-3, 2, 6, '.', 1, -3, 2, {"-3", "-2", "-1", "0", "1", "2"}},
      // Nothing to span: widened by 5 % either side, 4.75 to 5.25.
      {5, 5, 5, '.', 0.2, 4.6, 5.4, {"4.6", "4.8", "5.0", "5.2", "5.4"}},
      {1000, 25000, 6, '.', 5000, 0, 25000, {"0", "5000", "10000", "15000", "20000", "25000"}},
      // Given the wrong way round.
      {8, 1, 8, '.', 1, 1, 8, {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    const Scale scale = RoundScale(c.lo, c.hi, c.count, 100, 500, c.separator);
    EXPECT_DOUBLE_EQ(scale.step, c.step);
    EXPECT_DOUBLE_EQ(scale.min, c.min);
    EXPECT_DOUBLE_EQ(scale.max, c.max);
    EXPECT_EQ(Labels(scale), c.labels);
    // Evenly spaced from one end of the pixels to the other.
    ASSERT_GE(scale.ticks.size(), 2u);
    EXPECT_DOUBLE_EQ(scale.ticks.front().pixel, 100);
    EXPECT_DOUBLE_EQ(scale.ticks.back().pixel, 500);
    const double spacing = 400.0 / static_cast<double>(scale.ticks.size() - 1);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
      EXPECT_NEAR(scale.ticks[i].pixel, 100 + spacing * static_cast<double>(i), 1e-9);
    }
  }
}

TEST(RoundScale, RefusesWhatCannotBeScaled) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(RoundScale(nan, 1, 5, 0, 100, '.'), std::invalid_argument);
  EXPECT_THROW(RoundScale(0, inf, 5, 0, 100, '.'), std::invalid_argument);
  EXPECT_THROW(RoundScale(0, 1, 1, 0, 100, '.'), std::invalid_argument);
}

// The pixel of the tick with this label.
double TickPixel(const Scale& scale, const std::string& label) {
  for (const Tick& tick : scale.ticks) {
    if (tick.label == label) return tick.pixel;
  }
  ADD_FAILURE() << "no tick labelled " << label;
  return NAN;
}

// The legend's sample lines, as the picture paints them.
std::vector<Polyline> Keys(const TuningPlot& plot) {
  std::vector<Polyline> keys;
  for (const PlotShape& shape : plot.shapes) {
    if (shape.part == std::string_view("key")) keys.push_back(std::get<Polyline>(shape.shape));
  }
  return keys;
}

const Polyline& Curve(const TuningPlot& plot, CurveRole role) {
  for (const Polyline& line : plot.curves) {
    if (line.role == CurveRoleName(role)) return line;
  }
  throw std::runtime_error(std::string("no curve ") + CurveRoleName(role));
}

// A curve through round values: f = 7 + 0.1 (V - 1), Kvco 0.1 MHz/V, from
// 1 V to 9 V: every volt lands on a round tick of each scale.
std::vector<CurveSample> StraightCurve(double shift = 0) {
  std::vector<CurveSample> curve;
  for (int V = 1; V <= 9; ++V) curve.push_back({double(V), 7 + shift + 0.1 * (V - 1), 0.1});
  return curve;
}

TEST(TuningPlot, PutsEachPointWhereTheTickLabelsSayItIs) {
  PlotInput input;
  input.curve = StraightCurve();
  input.band = PlotInput::Band{7.2, 7.6};
  const TuningPlot plot = MakeTuningPlot(input);

  const PixelRect& frame = plot.frame;
  EXPECT_GT(frame.left, 0);
  EXPECT_LT(frame.right, input.width);
  EXPECT_GT(frame.top, 0);
  EXPECT_LT(frame.bottom, input.height);
  // Round steps only.
  for (const Scale* scale : {&plot.x, &plot.left, &*plot.right}) {
    const double mantissa = scale->step / std::pow(10.0, std::floor(std::log10(scale->step)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << scale->step;
  }
  // Kvco from zero.
  EXPECT_EQ(plot.right->ticks.front().label.find_first_not_of("0."), std::string::npos);

  const Polyline& f = Curve(plot, CurveRole::Frequency);
  const Polyline& kvco = Curve(plot, CurveRole::Kvco);
  ASSERT_EQ(f.points.size(), input.curve.size());
  ASSERT_EQ(kvco.points.size(), input.curve.size());
  // 3 V is 7.2 MHz, 5 V 7.4 MHz, 9 V 7.8 MHz.
  const struct {
    std::size_t index;
    std::string volts, megahertz;
  } marks[] = {{2, "3", "7.2"}, {4, "5", "7.4"}, {8, "9", "7.8"}};
  for (const auto& mark : marks) {
    EXPECT_NEAR(f.points[mark.index].x, TickPixel(plot.x, mark.volts), 1e-9);
    EXPECT_NEAR(f.points[mark.index].y, TickPixel(plot.left, mark.megahertz), 1e-9);
    EXPECT_NEAR(kvco.points[mark.index].x, TickPixel(plot.x, mark.volts), 1e-9);
  }
  for (const Polyline* line : {&f, &kvco}) {
    for (const PixelPoint& p : line->points) {
      EXPECT_GE(p.x, frame.left - 1e-9);
      EXPECT_LE(p.x, frame.right + 1e-9);
      EXPECT_GE(p.y, frame.top - 1e-9);
      EXPECT_LE(p.y, frame.bottom + 1e-9);
    }
  }
  // Higher f is higher up.
  EXPECT_LT(f.points.back().y, f.points.front().y);

  ASSERT_EQ(plot.bands.size(), 1u);
  EXPECT_DOUBLE_EQ(plot.bands.front().left, frame.left);
  EXPECT_DOUBLE_EQ(plot.bands.front().right, frame.right);
  EXPECT_NEAR(plot.bands.front().top, TickPixel(plot.left, "7.6"), 1e-9);
  EXPECT_NEAR(plot.bands.front().bottom, TickPixel(plot.left, "7.2"), 1e-9);
  EXPECT_EQ(plot.bandKeys.size(), 1u);

  std::vector<std::string> texts;
  for (const PlotText& text : plot.texts) texts.push_back(text.text);
  for (const char* title : {"Tuning voltage (V)", "f (MHz)", "Kvco (MHz/V)", "wanted band"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end()) << title;
  }
}

TEST(TuningPlot, DrawsTheSnappedCurveDashedBesideTheExactOne) {
  PlotInput input;
  input.curve = StraightCurve();
  input.snapped = StraightCurve(0.05);
  const TuningPlot plot = MakeTuningPlot(input);
  ASSERT_EQ(plot.curves.size(), 4u);
  ASSERT_EQ(Keys(plot).size(), 4u);
  EXPECT_EQ(Curve(plot, CurveRole::Frequency).dash.on, 0);
  EXPECT_GT(Curve(plot, CurveRole::SnappedFrequency).dash.on, 0);
  EXPECT_GT(Curve(plot, CurveRole::SnappedKvco).dash.on, 0);
  // The scale spans both: 7 MHz to 7.85 MHz.
  EXPECT_NEAR(Curve(plot, CurveRole::SnappedFrequency).points.back().y, plot.left.Pixel(7.85),
              1e-9);
  EXPECT_LE(plot.left.min, 7);
  EXPECT_GE(plot.left.max, 7.85);
  EXPECT_TRUE(plot.bands.empty());
  EXPECT_TRUE(plot.bandKeys.empty());
  // The legend's texts lie within the picture.
  for (const Polyline& key : Keys(plot)) EXPECT_LT(key.points.back().x, input.width);
}

// Every legend text within the picture and above the frame, on one row or
// more: the command line's picture, and the designer's smaller one with
// every key (two curves snapped, the band).
TEST(TuningPlot, KeepsTheLegendInsideThePictureAboveTheFrame) {
  const struct {
    double width, height, font;
    std::size_t rows;
  } sizes[] = {{760, 480, 13, 1}, {528, 336, 11, 2}, {300, 300, 11, 4}};
  for (const auto& size : sizes) {
    PlotInput input;
    input.curve = StraightCurve();
    input.snapped = StraightCurve(0.05);
    input.band = PlotInput::Band{7.2, 7.6};
    input.width = size.width;
    input.height = size.height;
    input.fontPixels = size.font;
    const TuningPlot plot = MakeTuningPlot(input);
    std::vector<double> rows;
    for (const PlotText& text : plot.texts) {
      if (text.at.y >= plot.frame.top) continue;  // below the legend
      EXPECT_GE(text.at.x, plot.frame.left) << text.text;
      // An average glyph is 0.6 of the font's height wide.
      EXPECT_LE(text.at.x + 0.6 * size.font * text.text.size(), size.width) << text.text;
      EXPECT_LE(text.at.y + 0.3 * size.font, plot.frame.top) << text.text;
      if (std::find(rows.begin(), rows.end(), text.at.y) == rows.end()) rows.push_back(text.at.y);
    }
    EXPECT_EQ(rows.size(), size.rows) << size.width;
    ASSERT_EQ(plot.bandKeys.size(), 1u);
    EXPECT_LE(plot.bandKeys.front().right, size.width);
  }
}

TEST(TuningPlot, RefusesAPlotItCannotDraw) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    PlotInput input;
  } cases[] = {
      {"one point", {.curve = {{1, 7, 0.1}}}},
      {"no points", {}},
      {"a falling voltage", {.curve = {{2, 7, 0.1}, {1, 7.1, 0.1}}}},
      {"a repeated voltage", {.curve = {{1, 7, 0.1}, {1, 7.1, 0.1}}}},
      {"a frequency not a number", {.curve = {{1, nan, 0.1}, {2, 7.1, 0.1}}}},
      {"a Kvco not a number", {.curve = {{1, 7, 0.1}, {2, 7.1, nan}}}},
      {"a snapped curve of one point",
       {.curve = {{1, 7, 0.1}, {2, 7.1, 0.1}}, .snapped = {{1, 7, 0.1}}}},
      {"a band edge not a number",
       {.curve = {{1, 7, 0.1}, {2, 7.1, 0.1}}, .band = PlotInput::Band{nan, 7.1}}},
      {"a picture too small", {.curve = {{1, 7, 0.1}, {2, 7.1, 0.1}}, .width = 80, .height = 60}},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(MakeTuningPlot(c.input), std::invalid_argument) << c.what;
  }
}

}  // namespace
}  // namespace lctune::window
