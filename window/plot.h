// A picture as every back end paints it, with no toolkit: in window pixels
// (y grows downwards), its background, then `shapes` in order, then the
// texts on top. A back end decides nothing more: every colour, dash, line
// and place is the model's (chart.h builds one from data).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "window/controls.h"

namespace lctune::window {

struct PixelPoint {
  double x, y;
};

struct PixelRect {
  double left, top, right, bottom;
};

struct Segment {
  PixelPoint from, to;
};

enum class Anchor { Start, Middle, End };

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

// The shapes a back end paints: a filled rectangle; lines one window pixel
// wide, their ends square so that corners join; a curve.
struct FillShape {
  PixelRect rect;
  Rgb colour;
};
struct LinesShape {
  std::vector<Segment> segments;
  Rgb colour;
};
struct Polyline {
  std::string role;  // what it draws, for an export's classes and for tests: "frequency"
  std::vector<PixelPoint> points;
  Rgb colour;
  double width;  // pixels
  Dash dash = {};
  double marker = 0;  // above 0: painted as squares at the points (FillShapes), not a line
};
struct PlotShape {
  // What it shows: "band", "grid", "curve", "marker", "axes", "key", "band-key".
  const char* part;
  std::variant<FillShape, LinesShape, Polyline> shape;
};

struct Plot {
  double width = 0, height = 0;
  double fontPixels = 0;  // the texts' height
  Rgb background = {255, 255, 255};
  std::vector<PlotShape> shapes;
  std::vector<PlotText> texts;
};

// Whether a shape of this part is painted (as "band" where a band is shaded).
bool Paints(const Plot& plot, std::string_view part);

}  // namespace lctune::window
