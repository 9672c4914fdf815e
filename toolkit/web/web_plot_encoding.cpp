/*
 * Flattens a plot into the numbers array and newline-joined strings the page decodes: a header,
 * each shape's kind-tagged numbers through a visitor, then the texts' numbers, while the shapes'
 * part names and then the texts gather into one list of strings.
 */
#include "toolkit/web/web_plot_encoding.h"

#include <string_view>
#include <variant>

namespace lctune::toolkit::web {
namespace {

// Packs the channels as 0xRRGGBB: {255, 128, 0} gives 16711680 + 32768 + 0 = 16744448.
double Colour(window::Rgb rgb) {
  return static_cast<double>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
}

double Count(std::size_t n) {
  return static_cast<double>(n);
}

// Each shape's numbers after its kind.
struct ShapeNumbers {
  std::vector<double>& n;

  void operator()(const window::FillShape& fill) const {
    const window::PixelRect& r = fill.rect;
    n.insert(n.end(), {kFillShape, Colour(fill.colour), r.left, r.top, r.right, r.bottom});
  }
  void operator()(const window::LinesShape& lines) const {
    n.insert(n.end(), {kLinesShape, Colour(lines.colour), Count(lines.segments.size())});
    for (const window::Segment& s : lines.segments) {
      n.insert(n.end(), {s.from.x, s.from.y, s.to.x, s.to.y});
    }
  }
  void operator()(const window::Polyline& line) const {
    n.insert(n.end(), {kPolylineShape, Colour(line.colour), line.width, line.dash.on, line.dash.off,
                       Count(line.points.size())});
    for (const window::PixelPoint& p : line.points) n.insert(n.end(), {p.x, p.y});
  }
};

}  // namespace

void EncodePlot(const window::Plot& plot, std::vector<double>& n, std::string& strings) {
  n.insert(n.end(), {plot.width, plot.height, plot.fontPixels, Colour(plot.background),
                     Count(plot.shapes.size())});
  // Parts are gathered in the shape loop, so they come before every text in the joined string, in
  // the order their numbers were written.
  std::vector<std::string_view> words;
  for (const window::PlotShape& shape : plot.shapes) {
    std::visit(ShapeNumbers{n}, shape.shape);
    words.emplace_back(shape.part);
  }
  n.push_back(Count(plot.texts.size()));
  for (const window::PlotText& t : plot.texts) {
    n.insert(n.end(), {t.at.x, t.at.y, static_cast<double>(t.anchor), t.vertical ? 1.0 : 0.0,
                       Colour(t.colour)});
    words.emplace_back(t.text);
  }
  // Words are joined with '\n' between them only, with none trailing; both outputs are appended
  // to, never cleared.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) strings += '\n';
    strings += words[i];
  }
}

}  // namespace lctune::toolkit::web
