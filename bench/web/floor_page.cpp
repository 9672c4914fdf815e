// The floor for the web page: the same forty-two controls, in the same places,
// with the page's style sheet and font, written as static HTML, with no
// script and no WebAssembly. What the page costs beyond this is its program.
// Usage: web_floor_page <out.html>
#include <cstdio>
#include <string>
#include <string_view>

#include "window/form_description.h"

namespace {

using lctune::window::ControlClass;
using lctune::window::ControlEntry;
using lctune::window::kForm1;

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Place(int left, int top, int width, int height) {
  std::string style =
      "position:absolute;left:" + std::to_string(left) + "px;top:" + std::to_string(top) + "px";
  if (width >= 0) style += ";width:" + std::to_string(width) + "px";
  if (height >= 0) style += ";height:" + std::to_string(height) + "px";
  return style;
}

std::string Control(const ControlEntry& c) {
  const std::string id = " id=\"" + std::string(c.name) + "\"";
  const std::string italic = c.italic ? ";font-style:italic" : "";
  const std::string text = Escaped(c.caption);
  switch (c.cls) {
    case ControlClass::TLabel:
      return "<span class=\"tk-label\"" + id + " style=\"" + Place(c.left, c.top, -1, c.height) +
             italic + "\">" + text + "</span>";
    case ControlClass::TEdit:
      return "<input type=\"text\" class=\"tk-edit\"" + id + " style=\"" +
             Place(c.left, c.top, c.width, c.height) + "\" value=\"" + text + "\">";
    case ControlClass::TButton:
      return "<button type=\"button\" class=\"tk-button\"" + id + " style=\"" +
             Place(c.left, c.top, c.width, c.height) + "\">" + text + "</button>";
    case ControlClass::TMemo:
      return "<textarea class=\"tk-memo\"" + id + " style=\"" +
             Place(c.left, c.top, c.width, c.height) + "\">" +
             Escaped(lctune::window::MemoText(c, "\n")) + "</textarea>";
    case ControlClass::TComboBox:
      return "<input type=\"text\" class=\"tk-combo\"" + id + " style=\"" +
             Place(c.left, c.top, c.width, c.height) + "\" value=\"" + text +
             "\"><span class=\"tk-drop\" style=\"" +
             Place(c.left + c.width - 18, c.top + 2, 16, c.height - 4) + "\"></span>";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_floor_page <out.html>\n");
    return 2;
  }
  std::string page =
      "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>" +
      Escaped(kForm1.caption) +
      "</title>\n"
      "<link rel=\"preload\" href=\"ms_sans_serif.woff2\" as=\"font\" type=\"font/woff2\" "
      "crossorigin>\n<link rel=\"preload\" href=\"lctune-16.png\" as=\"image\">\n"
      "<link rel=\"stylesheet\" href=\"lctune.css\">\n</head>\n<body>\n";
  page += "<div class=\"tk-form\" id=\"" + std::string(kForm1.name) + "\" style=\"" +
          Place(kForm1.startLeft, kForm1.startTop, -1, -1) + ";font-family:&quot;" +
          Escaped(kForm1.fontFamily) +
          "&quot;, sans-serif;font-size:" + std::to_string(kForm1.fontPixelHeight) +
          "px;line-height:" + std::to_string(kForm1.listRowHeight) + "px\">\n";
  page +=
      "<div class=\"tk-titlebar\"><span class=\"tk-titleicon\"></span><span class=\"tk-caption\">" +
      Escaped(kForm1.caption) +
      "</span><span class=\"tk-sysbuttons\"><span class=\"tk-sysbutton tk-minimise\"></span>"
      "<span class=\"tk-sysbutton tk-maximise\"></span><button type=\"button\" "
      "class=\"tk-sysbutton tk-close\"></button></span></div>\n";
  page += "<div class=\"tk-client\" style=\"position:relative;width:" +
          std::to_string(kForm1.clientWidth) + "px;height:" + std::to_string(kForm1.clientHeight) +
          "px\">\n";
  for (const ControlEntry& c : lctune::window::kControls) page += Control(c) + "\n";
  page += "</div>\n</div>\n</body>\n</html>\n";

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(page.data(), 1, page.size(), out) != page.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
