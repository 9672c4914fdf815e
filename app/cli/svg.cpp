#include "app/cli/svg.h"
#include "toolkit/markup_text.h"

#include <charconv>
#include <string>
#include <string_view>

namespace lctune::cli {

namespace {

using window::PixelRect;
using window::Rgb;

// Pixels to a hundredth, '.' always: SVG reads no other decimal point.
std::string Px(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  std::string s(text, end);
  // "12.50" -> "12.5", "12.00" -> "12": a smaller file, the same picture.
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Colour(Rgb rgb) {
  return "rgb(" + std::to_string(rgb.red) + "," + std::to_string(rgb.green) + "," +
         std::to_string(rgb.blue) + ")";
}

void WriteRect(std::ostream& out, const PixelRect& r, std::string_view cls, Rgb fill) {
  out << "<rect class=\"" << cls << "\" x=\"" << Px(r.left) << "\" y=\"" << Px(r.top)
      << "\" width=\"" << Px(r.right - r.left) << "\" height=\"" << Px(r.bottom - r.top)
      << "\" fill=\"" << Colour(fill) << "\"/>\n";
}

void WriteSegments(std::ostream& out, const std::vector<window::Segment>& segments,
                   std::string_view cls, std::string_view stroke) {
  out << "<g class=\"" << cls << "\" stroke=\"" << stroke << "\" stroke-width=\"1\">\n";
  for (const auto& s : segments) {
    out << "<line x1=\"" << Px(s.from.x) << "\" y1=\"" << Px(s.from.y) << "\" x2=\"" << Px(s.to.x)
        << "\" y2=\"" << Px(s.to.y) << "\"/>\n";
  }
  out << "</g>\n";
}

void WritePolyline(std::ostream& out, const window::Polyline& line, std::string_view cls) {
  out << "<polyline class=\"" << cls << ' ' << window::CurveRoleName(line.role)
      << "\" fill=\"none\" stroke=\"" << Colour(line.colour) << "\" stroke-width=\""
      << Px(line.width) << "\" stroke-linejoin=\"round\"";
  if (line.dashed) out << " stroke-dasharray=\"6 4\"";
  out << " points=\"";
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    if (i > 0) out << ' ';
    out << Px(line.points[i].x) << ',' << Px(line.points[i].y);
  }
  out << "\"/>\n";
}

const char* AnchorName(window::Anchor anchor) {
  switch (anchor) {
    case window::Anchor::Start:
      return "start";
    case window::Anchor::Middle:
      return "middle";
    case window::Anchor::End:
      return "end";
  }
  return "start";
}

}  // namespace

void WriteSvg(const window::TuningPlot& plot, std::ostream& out) {
  const std::string w = Px(plot.width), h = Px(plot.height);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"0 0 " << w << ' ' << h << "\">\n"
      << "<title>Tuning curve: f and Kvco against the tuning voltage</title>\n";
  WriteRect(out, {0, 0, plot.width, plot.height}, "background", {255, 255, 255});
  if (plot.band) WriteRect(out, *plot.band, "band", plot.bandColour);
  WriteSegments(out, plot.grid, "grid", "rgb(225,225,225)");
  for (const auto& line : plot.curves) WritePolyline(out, line, "curve");
  WriteSegments(out, plot.axes, "axes", "rgb(0,0,0)");
  for (const auto& line : plot.legend) WritePolyline(out, line, "key");
  if (plot.bandKey) WriteRect(out, *plot.bandKey, "band-key", plot.bandColour);
  out << "<g class=\"texts\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\""
      << Px(plot.fontPixels) << "\" fill=\"rgb(0,0,0)\">\n";
  for (const auto& text : plot.texts) {
    out << "<text x=\"" << Px(text.at.x) << "\" y=\"" << Px(text.at.y) << "\" text-anchor=\""
        << AnchorName(text.anchor) << '"';
    if (text.colour.red != 0 || text.colour.green != 0 || text.colour.blue != 0) {
      out << " fill=\"" << Colour(text.colour) << '"';
    }
    if (text.vertical) {
      out << " transform=\"rotate(-90 " << Px(text.at.x) << ' ' << Px(text.at.y) << ")\"";
    }
    out << '>' << toolkit::MarkupEscaped(text.text) << "</text>\n";
  }
  out << "</g>\n</svg>\n";
}

}  // namespace lctune::cli
