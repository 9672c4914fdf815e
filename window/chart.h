// A chart as a Plot: x against a left axis and, optionally, a right one,
// curves on either, bands of the left axis shaded across the frame, a legend
// above. Scales with round ticks and their label texts, every line, every
// text and where it goes, the colours and the painting order are decided
// here. The tuning curve (tuning_plot.h) is one use of it.
//
//   MakeChart({.x = {"Tuning voltage (V)"}, .left = {"f (MHz)"},
//              .curves = {{"frequency", "f", {{1, 6.9}, {8, 7.3}}}}})
//     -> x 1 to 8 in steps of 1, f 6.9 to 7.3 in steps of 0.05 or so, the
//        curve from the pixel of (1, 6.9) to that of (8, 7.3).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/plot.h"

namespace lctune::window {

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

struct ChartAxis {
  std::string title;
  Rgb colour = {0, 0, 0};               // the title's: the colour of the curves read on it
  bool fromZero = false;                // the span reaches 0, so that a swing reads as it is
  double roomBelow = 0, roomAbove = 0;  // added to the span, as fractions of it
};

struct ChartCurve {
  std::string role, key;           // key: its text in the legend
  std::vector<PixelPoint> points;  // in the axes' units, x rising
  bool rightAxis = false;
  Rgb colour = {0, 0, 0};
  double width = 2;  // pixels
  Dash dash = {};
  double marker = 0;  // above 0: a square this many pixels wide at each point, no line
};

// A span of the left axis, shaded across the frame under the grid.
struct ChartBand {
  std::string key;
  double lo, hi;
  Rgb colour;
};

struct ChartInput {
  ChartAxis x, left;
  std::optional<ChartAxis> right;
  std::vector<ChartCurve> curves;  // two points or more each
  std::vector<ChartBand> bands;
  double width = 760, height = 480;  // the picture, pixels
  double fontPixels = 13;            // the labels' text height
  char separator = '.';              // in the tick labels
};

struct Chart : Plot {
  PixelRect frame;  // the plotting area, the axes along its edges
  Scale x, left;
  std::optional<Scale> right;
  std::vector<Polyline> curves;     // clipped to the frame by construction
  std::vector<PixelRect> bands;     // within the frame
  std::vector<PixelRect> bandKeys;  // each band's sample in the legend
};

// Throws std::invalid_argument for a curve of fewer than two points, a
// non-finite value, x that does not rise, a curve on a right axis there is
// none of, or a picture too small to hold the axes.
Chart MakeChart(const ChartInput& input);

}  // namespace lctune::window
