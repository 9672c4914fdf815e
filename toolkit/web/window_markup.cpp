#include "toolkit/web/window_markup.h"

#include <stdexcept>

#include "toolkit/markup_text.h"
#include "window/form_description.h"

namespace lctune::toolkit::web {
namespace {

using window::Colour;
using window::ControlClass;
using window::ControlEntry;
using window::kForm1;

// The page is light whatever the system's scheme, as the window's boxes are.
constexpr window::Rgb kPageWindowColour = {255, 255, 255};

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

// A share as CSS writes it: 0.5, 1.
std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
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
  // The document's order is the tab order: a stop needs no index, unless it
  // is no focusable element; a focusable element off the order gets -1.
  const bool focusable = c.cls != ControlClass::TLabel;
  if (c.tabOrder < 0 && focusable) out += Attribute("tabindex", "-1");
  if (c.tabOrder >= 0 && !focusable) out += Attribute("tabindex", "0");
  const std::string_view label = window::AccessibleNameOf(c.name);
  if (!label.empty()) out += Attribute("aria-label", label);
  out += Attribute("data-control", std::to_string(&c - window::kControls.data()));
  if (!c.onEvent.empty()) out += Attribute("data-event", c.onEvent);
  if (!c.name.empty() && c.name == window::kDefaultButton) out += " data-default";
  if (!c.name.empty() && c.name == window::kCancelButton) out += " data-cancel";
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
      return std::string(window::kLabelsSizeToCaption ? "<span class=\"tk-label tk-autosize\""
                                                      : "<span class=\"tk-label\"") +
             CommonAttributes(c) + ">" + HtmlEscaped(c.caption) + "</span>";
    case ControlClass::TEdit:
      return "<input type=\"text\" class=\"tk-edit\"" + CommonAttributes(c) +
             Attribute("value", c.caption) + BoxAttributes() +
             Attribute("data-colour", window::ColourName(window::Colour::clWindow)) + ">";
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

// The texts a stand-in face must fit, for the page to measure in the face it
// got (web_window.js); never shown.
std::string FitMarkup() {
  std::string out = "<ul class=\"tk-fit\"" + Attribute("id", std::string(kForm1.name) + "-fit") +
                    Attribute("data-narrowest", Number(window::kNarrowestStandIn)) + " hidden>";
  for (const window::TextToFit& fit : window::TextsToFit()) {
    out += std::string(fit.italic ? "<li class=\"tk-italic\"" : "<li") +
           Attribute("data-width", std::to_string(fit.width)) + ">" + HtmlEscaped(fit.text) +
           "</li>";
  }
  return out + "</ul>";
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  return toolkit::MarkupEscaped(text);
}

std::string WindowMarkup(bool shown) {
  const std::string id(kForm1.name);
  // A title bar as the desktop draws it: icon, caption, and the three buttons
  // of a sizeable window (only close does anything). A message box clones it.
  std::string out = "<div class=\"tk-form\"" + Attribute("id", id) + Attribute("role", "group") +
                    Attribute("aria-label", kForm1.caption) +
                    Attribute("data-build", PageStampText()) + (shown ? ">\n" : " inert>\n");
  out += "<div class=\"tk-titlebar\"><span class=\"tk-titleicon\" aria-hidden=\"true\"></span>";
  out += "<h1 class=\"tk-caption\"" + Attribute("id", id + "-caption") + ">" +
         HtmlEscaped(kForm1.caption) + "</h1>";
  out +=
      "<span class=\"tk-sysbuttons\">"
      "<span class=\"tk-sysbutton tk-minimise\" aria-hidden=\"true\"></span>"
      "<span class=\"tk-sysbutton tk-maximise\" aria-hidden=\"true\"></span>"
      "<button type=\"button\" class=\"tk-sysbutton tk-close\"" +
      Attribute("id", id + "-close") + " tabindex=\"-1\" aria-label=\"Close\"></button>";
  out += "</span></div>\n";
  out += "<div class=\"tk-client\"" + Attribute("id", id + "-client") + ">\n";
  for (const ControlEntry* c : window::TabOrder()) out += ControlMarkup(*c) + "\n";
  for (const ControlEntry& c : window::kControls) {
    if (c.tabOrder < 0) out += ControlMarkup(c) + "\n";
  }
  return out + "</div>\n" + FitMarkup() + "\n</div>";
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
    const bool toCaption = window::kLabelsSizeToCaption && c.cls == ControlClass::TLabel;
    std::string rule =
        toCaption ? Place(c.left, c.top, -1, c.height) : Place(c.left, c.top, c.width, c.height);
    if (c.italic) rule += ";font-style:italic";
    out += Rule(id, rule);
    if (c.cls == ControlClass::TComboBox) {
      out += Rule(id + "-button", Place(c.left + c.width - 18, c.top + 2, 16, c.height - 4));
      out += Rule(id + "-list", Place(c.left, c.top + c.height, c.width, -1) + ";" +
                                    Px("max-height", kForm1.listRowHeight * kForm1.listMaxRows));
      out += Rule(id + "-list>.tk-item", Px("height", kForm1.listRowHeight));
    }
  }
  // A box's colour by its name, as the commands set it.
  for (const Colour colour : {Colour::clWindow, Colour::clAqua, Colour::clYellow}) {
    const window::Rgb rgb = window::BoxColour(colour, kPageWindowColour);
    out += Rule(".tk-form [data-colour=\"" + std::string(window::ColourName(colour)) + "\"]",
                "background-color:rgb(" + std::to_string(rgb.red) + "," +
                    std::to_string(rgb.green) + "," + std::to_string(rgb.blue) + ")");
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
