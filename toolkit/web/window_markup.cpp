#include "toolkit/web/window_markup.h"

#include <stdexcept>

#include "toolkit/markup_text.h"
#include "window/form_description.h"

namespace lctune::toolkit::web {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;

std::string Attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + HtmlEscaped(value) + "\"";
}

std::string Px(std::string_view property, int value) {
  return std::string(property) + ":" + std::to_string(value) + "px";
}

// left and top always; width and height where given (>= 0).
std::string Place(int left, int top, int width, int height) {
  std::string rule = Px("left", left) + ";" + Px("top", top);
  if (width >= 0) rule += ";" + Px("width", width);
  if (height >= 0) rule += ";" + Px("height", height);
  return rule;
}

std::string Rule(std::string_view selector, std::string_view declarations) {
  return std::string(selector) + "{" + std::string(declarations) + "}\n";
}

// The attributes every text box shares.
std::string BoxAttributes() {
  return Attribute("spellcheck", "false") + Attribute("autocomplete", "off") +
         Attribute("autocapitalize", "off");
}

std::string CommonAttributes(const ControlEntry& c) {
  std::string out = Attribute("id", c.name);
  // Positive tab indices put the stops first, in their order.
  if (c.tabOrder >= 0) out += Attribute("tabindex", std::to_string(c.tabOrder + 1));
  const std::string_view label = window::AccessibleNameOf(c.name);
  if (!label.empty()) out += Attribute("aria-label", label);
  return out;
}

std::string ComboMarkup(const ControlEntry& c) {
  const std::string id(c.name);
  std::string out = "<input type=\"text\" class=\"tk-combo\"" + CommonAttributes(c) +
                    Attribute("value", c.caption) + BoxAttributes() +
                    Attribute("role", "combobox") + Attribute("aria-autocomplete", "none") +
                    Attribute("aria-expanded", "false") + Attribute("aria-controls", id + "-list") +
                    Attribute("data-selected-index", "-1") + ">\n";
  out += "<span class=\"tk-drop\"" + Attribute("id", id + "-button") +
         Attribute("aria-hidden", "true") + "></span>\n";
  out += "<ul class=\"tk-list\"" + Attribute("id", id + "-list") + Attribute("role", "listbox") +
         " hidden>";
  int i = 0;
  for (std::string_view item : c.lines) {
    out += "<li class=\"tk-item\"" + Attribute("id", id + "-item" + std::to_string(i++)) +
           Attribute("role", "option") + Attribute("aria-selected", "false") + ">" +
           HtmlEscaped(item) + "</li>";
  }
  return out + "</ul>";
}

std::string ControlMarkup(const ControlEntry& c) {
  switch (c.cls) {
    case ControlClass::TLabel:
      return "<span class=\"tk-label\"" + CommonAttributes(c) + ">" + HtmlEscaped(c.caption) +
             "</span>";
    case ControlClass::TEdit:
      return "<input type=\"text\" class=\"tk-edit\"" + CommonAttributes(c) +
             Attribute("value", c.caption) + BoxAttributes() +
             Attribute("data-colour", "clWindow") + ">";
    case ControlClass::TButton:
      return "<button type=\"button\" class=\"tk-button\"" + CommonAttributes(c) + ">" +
             HtmlEscaped(c.caption) + "</button>";
    case ControlClass::TMemo:
      // The parser drops one line break straight after <textarea>; this one.
      return "<textarea class=\"tk-memo\"" + CommonAttributes(c) + BoxAttributes() + ">\n" +
             HtmlEscaped(window::MemoText(c, "\n")) + "</textarea>";
    case ControlClass::TComboBox:
      return ComboMarkup(c);
  }
  return "";
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  return toolkit::MarkupEscaped(text);
}

std::string WindowMarkup(bool shown) {
  const std::string id(kForm1.name);
  // A title bar as the desktop draws it: icon, caption, and the three buttons
  // of a sizeable window (only close does anything).
  std::string out = "<div class=\"tk-form\"" + Attribute("id", id) + Attribute("role", "group") +
                    Attribute("aria-label", kForm1.caption) + (shown ? ">\n" : " inert>\n");
  out += "<div class=\"tk-titlebar\"><span class=\"tk-titleicon\" aria-hidden=\"true\"></span>";
  out += "<span class=\"tk-caption\"" + Attribute("id", id + "-caption") + ">" +
         HtmlEscaped(kForm1.caption) + "</span>";
  out +=
      "<span class=\"tk-sysbuttons\">"
      "<span class=\"tk-sysbutton tk-minimise\" aria-hidden=\"true\"></span>"
      "<span class=\"tk-sysbutton tk-maximise\" aria-hidden=\"true\"></span>"
      "<button type=\"button\" class=\"tk-sysbutton tk-close\"" +
      Attribute("id", id + "-close") + " tabindex=\"-1\" aria-label=\"Close\"></button>";
  out += "</span></div>\n";
  out += "<div class=\"tk-client\"" + Attribute("id", id + "-client") + ">\n";
  for (const ControlEntry& c : window::kControls) out += ControlMarkup(c) + "\n";
  return out + "</div>\n</div>";
}

std::string WindowStyle() {
  const std::string form = "#" + std::string(kForm1.name);
  // The font's family is the description's, a plain name.
  std::string out = Rule(form, Place(kForm1.startLeft, kForm1.startTop, -1, -1) +
                                   ";font-family:\"" + std::string(kForm1.fontFamily) +
                                   "\",sans-serif;" + Px("font-size", kForm1.fontPixelHeight) +
                                   ";" + Px("line-height", kForm1.listRowHeight));
  out += Rule(form + "-client",
              Px("width", kForm1.clientWidth) + ";" + Px("height", kForm1.clientHeight));
  for (const ControlEntry& c : window::kControls) {
    const std::string id = "#" + std::string(c.name);
    // A label is as wide as its caption, as the desktop's autosized labels.
    std::string rule = c.cls == ControlClass::TLabel ? Place(c.left, c.top, -1, c.height)
                                                     : Place(c.left, c.top, c.width, c.height);
    if (c.italic) rule += ";font-style:italic";
    out += Rule(id, rule);
    if (c.cls == ControlClass::TComboBox) {
      out += Rule(id + "-button", Place(c.left + c.width - 18, c.top + 2, 16, c.height - 4));
      out += Rule(id + "-list", Place(c.left, c.top + c.height, c.width, -1) + ";" +
                                    Px("max-height", kForm1.listRowHeight * kForm1.listMaxRows));
      out += Rule(id + "-list>.tk-item", Px("height", kForm1.listRowHeight));
    }
  }
  return out;
}

std::string PageWithWindow(std::string_view page) {
  constexpr std::string_view marker = "<!-- window -->";
  const std::size_t at = page.find(marker);
  if (at == std::string_view::npos) {
    throw std::invalid_argument("the page has no line \"<!-- window -->\" for the window");
  }
  std::string out(page.substr(0, at));
  out += WindowMarkup();
  out += page.substr(at + marker.size());
  return out;
}

}  // namespace lctune::toolkit::web
