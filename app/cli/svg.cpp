/*
 * Turns the tuning plot's model into SVG text and writes it to a file. WriteSvg first paints a
 * background rect over the plot's full size. It then draws each shape as a rect, a group of lines
 * or a polyline, each classed by the part it draws, and finally puts every text in one group.
 * Later elements paint over earlier ones, so the order of plot.shapes is the order in which they
 * stack. WritePlotFile builds the whole picture in memory, hands it to WriteWholeFile, and turns
 * any reason that comes back into a CalcError.
 */
#include "app/cli/svg.h"
#include "core/errors.h"
#include "keep/whole_file.h"
#include "toolkit/markup_text.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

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
  // After the zeros are trimmed, a bare point goes too, so "12.00" becomes "12." and then "12".
  // The loop stops at the point, so "120.00" becomes "120", not "12".
  if (s.back() == '.') s.pop_back();
  // A value such as -0.001 rounds to "-0.00" and is trimmed to "-0", which is then written as "0".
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
                   std::string_view cls, Rgb stroke) {
  // The stroke colour and width are set once on the group, so each line carries only its two ends.
  out << "<g class=\"" << cls << "\" stroke=\"" << Colour(stroke) << "\" stroke-width=\"1\">\n";
  for (const auto& s : segments) {
    out << "<line x1=\"" << Px(s.from.x) << "\" y1=\"" << Px(s.from.y) << "\" x2=\"" << Px(s.to.x)
        << "\" y2=\"" << Px(s.to.y) << "\"/>\n";
  }
  out << "</g>\n";
}

void WritePolyline(std::ostream& out, const window::Polyline& line, std::string_view cls) {
  // The class holds both the part and the line's role, giving "part ROLE", so a curve can be
  // styled by either one.
  out << "<polyline class=\"" << cls << ' ' << line.role << "\" fill=\"none\" stroke=\""
      << Colour(line.colour) << "\" stroke-width=\"" << Px(line.width)
      << "\" stroke-linejoin=\"round\"";
  // An on-length of 0 means a solid line, so no dasharray is written.
  if (line.dash.on > 0)
    out << " stroke-dasharray=\"" << Px(line.dash.on) << ' ' << Px(line.dash.off) << '"';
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
  // Covers any value outside the three enumerators.
  return "start";
}

}  // namespace

void WriteSvg(const window::Plot& plot, std::ostream& out) {
  const std::string w = Px(plot.width), h = Px(plot.height);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"0 0 " << w << ' ' << h << "\">\n"
      << "<title>Tuning curve: f and Kvco against the tuning voltage</title>\n";
  // The background is drawn first, so every shape paints over it.
  WriteRect(out, {0, 0, plot.width, plot.height}, "background", plot.background);
  for (const window::PlotShape& painted : plot.shapes) {
    if (const auto* fill = std::get_if<window::FillShape>(&painted.shape)) {
      WriteRect(out, fill->rect, painted.part, fill->colour);
    } else if (const auto* lines = std::get_if<window::LinesShape>(&painted.shape)) {
      WriteSegments(out, lines->segments, painted.part, lines->colour);
    } else if (const auto* line = std::get_if<window::Polyline>(&painted.shape)) {
      WritePolyline(out, *line, painted.part);
    }
  }
  out << "<g class=\"texts\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\""
      << Px(plot.fontPixels) << "\" fill=\"rgb(0,0,0)\">\n";
  for (const auto& text : plot.texts) {
    out << "<text x=\"" << Px(text.at.x) << "\" y=\"" << Px(text.at.y) << "\" text-anchor=\""
        << AnchorName(text.anchor) << '"';
    // Black text takes the group's fill; only text in another colour gets its own fill attribute.
    if (text.colour.red != 0 || text.colour.green != 0 || text.colour.blue != 0) {
      out << " fill=\"" << Colour(text.colour) << '"';
    }
    if (text.vertical) {
      // A vertical label is rotated about its own anchor point, so it turns in place and reads
      // from bottom to top.
      out << " transform=\"rotate(-90 " << Px(text.at.x) << ' ' << Px(text.at.y) << ")\"";
    }
    // Escaping markup keeps characters such as < or & in a label from breaking the file.
    out << '>' << toolkit::MarkupEscaped(text.text) << "</text>\n";
  }
  out << "</g>\n</svg>\n";
}

// The picture is there whole, or the path is as it was.
void WritePlotFile(const std::string& path, const window::PlotInput& input) {
  // The picture is rendered whole in memory before the file is touched.
  std::ostringstream text;
  WriteSvg(window::MakeTuningPlot(input), text);
  if (const std::optional<std::string> reason = keep::WriteWholeFile(path, text.str())) {
    throw core::CalcError("cannot write the picture " + path + ": " + *reason);
  }
}

}  // namespace lctune::cli
