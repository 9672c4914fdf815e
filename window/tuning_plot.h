// The tuning curve as a picture, with no toolkit: f against V on the left
// axis, Kvco against V on the right one, optionally a second (snapped) curve
// and the wanted band shaded. Everything is decided here, in window pixels
// (y grows downwards): scales with round ticks and their label texts, every
// line, the band's rectangle, every text and where it goes, and how each is
// painted (colours, dashes, order). A back end only paints `shapes` in
// order and then the texts.
//
//   MakeTuningPlot({.curve = {{1, 6.9, 0.10}, {8, 7.3, 0.03}}, .band = {{7, 7.2}}})
//     -> volts 1 to 8 in steps of 1, frequency 6.8 to 7.4 MHz in steps of 0.1
//        (the curve's span and 4 % either side, rounded out), Kvco 0 to 0.12
//        MHz/V in steps of 0.02; the band a rectangle across the frame from
//        the pixel of 7.2 MHz down to that of 7 MHz.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "window/controls.h"

namespace lctune::window {

struct CurveSample {
  double V;     // volts
  double f;     // MHz
  double kvco;  // MHz per volt
};

struct PlotInput {
  std::vector<CurveSample> curve = {};    // by rising V, two or more
  std::vector<CurveSample> snapped = {};  // a second curve, the parts snapped; empty: none
  struct Band {
    double fmin, fmax;  // MHz
  };
  std::optional<Band> band = {};     // the wanted band, shaded
  double width = 760, height = 480;  // the picture, pixels
  double fontPixels = 13;            // the labels' text height
  char separator = '.';              // in the tick labels
};

struct PixelPoint {
  double x, y;
};

struct PixelRect {
  double left, top, right, bottom;
};

struct Segment {
  PixelPoint from, to;
};

struct Tick {
  double value;
  double pixel;       // along the scale's direction
  std::string label;  // the round value, as few decimals as the step needs
};

struct Scale {
  double min, max;            // the axis' span, both multiples of the step
  double step;                // 1, 2 or 5 times a power of ten
  double pixelMin, pixelMax;  // where min and max lie (a vertical scale's min is below)
  std::vector<Tick> ticks;    // from min to max
  double Pixel(double value) const;
};

// `count` ticks at most (two or more) over lo..hi, mapped onto
// pixelMin..pixelMax. A span of nothing (lo == hi) is widened around it.
Scale RoundScale(double lo, double hi, int count, double pixelMin, double pixelMax, char separator);

enum class Anchor { Start, Middle, End };

enum class CurveRole { Frequency, Kvco, SnappedFrequency, SnappedKvco };
const char* CurveRoleName(CurveRole role);  // "frequency", "kvco", "snapped-frequency", ...

struct PlotText {
  std::string text;
  PixelPoint at;  // the baseline's anchor point
  Anchor anchor;
  bool vertical = false;  // read from bottom to top, turned about `at`
  Rgb colour = {0, 0, 0};
};

// A line drawn solid (on 0), or in dashes `on` pixels long `off` apart.
struct Dash {
  double on = 0, off = 0;
};

struct Polyline {
  CurveRole role;
  std::vector<PixelPoint> points;
  Rgb colour;
  bool dashed;
  double width;  // pixels
  Dash dash = {};
};

// The shapes a back end paints, in the order TuningPlot::shapes lists them:
// a filled rectangle; lines one window pixel wide along the axes, their ends
// square so that corners join; a curve.
struct FillShape {
  PixelRect rect;
  Rgb colour;
};
struct LinesShape {
  std::vector<Segment> segments;
  Rgb colour;
};
struct PlotShape {
  const char* part;  // what it shows: "band", "grid", "curve", "axes", "key", "band-key"
  std::variant<FillShape, LinesShape, Polyline> shape;
};

struct TuningPlot {
  double width, height;
  double fontPixels;  // the texts' height
  PixelRect frame;    // the plotting area, the axes along its edges
  Scale volts, frequency, kvco;
  std::optional<PixelRect> band;     // within the frame
  std::optional<PixelRect> bandKey;  // the band's sample in the legend
  Rgb bandColour;
  std::vector<Segment> grid;     // light, under the curves, at the volts and frequency ticks
  std::vector<Segment> axes;     // the frame and the tick marks
  std::vector<Polyline> curves;  // clipped to the frame by construction
  std::vector<Polyline> legend;  // a short sample line of each curve, beside its text
  std::vector<PlotText> texts;   // tick labels, axis titles, legend texts
  // How to paint all of the above: the background, then `shapes` in order,
  // then the texts on top. A back end decides nothing more.
  Rgb background;
  std::vector<PlotShape> shapes;
};

// Throws std::invalid_argument for fewer than two samples, a non-finite
// value, voltages that do not rise, or a picture too small to hold the axes.
TuningPlot MakeTuningPlot(const PlotInput& input);

}  // namespace lctune::window
