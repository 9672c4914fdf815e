#include "toolkit/web/window_markup.h"

#include <stdexcept>

#include "toolkit/markup_text.h"
#include "window/form_description.h"
#include "window/memo_layout.h"

namespace lctune::toolkit::web {
namespace {

using window::Colour;
using window::ControlClass;
using window::ControlEntry;
using window::FormEntry;
using window::WindowDescription;

// The page is light whatever the system's scheme, as the window's boxes are.
constexpr window::Rgb kPageWindowColour = {255, 255, 255};

// A short literal before a temporary string ("#" + std::string(name)) is
// appended to instead: GCC 12 from -O2 on takes that insert for an
// overlapping copy of some 2^63 bytes (-Wrestrict).
std::string Attribute(std::string_view name, std::string_view value) {
  std::string out(1, ' ');
  return out.append(name).append("=\"").append(HtmlEscaped(value)).append("\"");
}

std::string Px(std::string_view property, int value) {
  return std::string(property) + ":" + std::to_string(value) + "px";
}

// left and top always; width and height where given (>= 0).
std::string Place(int left, int top, int width, int height) {
  std::string rule = Px("left", left) + ";" + Px("top", top);
  if (width >= 0) rule.append(";").append(Px("width", width));
  if (height >= 0) rule.append(";").append(Px("height", height));
  return rule;
}

// A share as CSS writes it: 0.5, 1.
std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// "#name": an id's selector, or a link to a fragment.
std::string HashPrefixed(std::string_view name) {
  std::string out(1, '#');
  return out.append(name);
}

std::string Rule(std::string_view selector, std::string_view declarations) {
  return std::string(selector) + "{" + std::string(declarations) + "}\n";
}

// The attributes every text box shares.
std::string BoxAttributes() {
  return Attribute("spellcheck", "false") + Attribute("autocomplete", "off") +
         Attribute("autocapitalize", "off");
}

std::string CommonAttributes(const WindowDescription& w, const ControlEntry& c) {
  std::string out = Attribute("id", c.name);
  // The document's order is the tab order: a stop needs no index, unless it
  // is no focusable element; a focusable element off the order gets -1.
  const bool focusable = c.cls != ControlClass::TLabel;
  if (c.tabOrder < 0 && focusable) out += Attribute("tabindex", "-1");
  if (c.tabOrder >= 0 && !focusable) out += Attribute("tabindex", "0");
  const std::string_view label = window::AccessibleNameOf(w, c.name);
  if (!label.empty()) out += Attribute("aria-label", label);
  out += Attribute("data-control", std::to_string(&c - w.controls.data()));
  if (!c.onEvent.empty()) out += Attribute("data-event", c.onEvent);
  if (!c.name.empty() && c.name == window::kDefaultButton) out += " data-default";
  if (!c.name.empty() && c.name == window::kCancelButton) out += " data-cancel";
  return out;
}

// A read-only memo as its first text lays it out, until the program writes
// another with its layout (a table's tab stops need the font it is drawn in).
std::string MemoLayoutAttributes(const WindowDescription& w, const ControlEntry& c) {
  if (!window::IsReadOnly(w, c.name)) return "";
  const bool table = window::MemoLayoutOf(window::MemoText(c, "\n")) == window::MemoLayout::Table;
  return Attribute("data-layout", table ? "table" : "prose") +
         Attribute("wrap", table ? "off" : "soft");
}

std::string ComboMarkup(const WindowDescription& w, const ControlEntry& c) {
  const std::string id(c.name);
  std::string out = "<input type=\"text\" class=\"tk-combo\"" + CommonAttributes(w, c) +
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

std::string ControlMarkup(const WindowDescription& w, const ControlEntry& c) {
  // A box the user reads: as the others, but typed into by the program only.
  const std::string readOnly = window::IsReadOnly(w, c.name) ? " readonly" : "";
  switch (c.cls) {
    case ControlClass::TLabel:
      return std::string(window::kLabelsSizeToCaption ? "<span class=\"tk-label tk-autosize\""
                                                      : "<span class=\"tk-label\"") +
             CommonAttributes(w, c) + ">" + HtmlEscaped(c.caption) + "</span>";
    case ControlClass::TEdit:
      return "<input type=\"text\" class=\"tk-edit\"" + CommonAttributes(w, c) +
             Attribute("value", c.caption) + BoxAttributes() +
             Attribute("data-colour", window::ColourName(window::Colour::clWindow)) + readOnly +
             ">";
    case ControlClass::TButton:
      return "<button type=\"button\" class=\"tk-button\"" + CommonAttributes(w, c) + ">" +
             HtmlEscaped(c.caption) + "</button>";
    case ControlClass::TMemo:
      // The parser drops one line break straight after <textarea>; this one.
      return "<textarea class=\"tk-memo\"" + CommonAttributes(w, c) + BoxAttributes() + readOnly +
             MemoLayoutAttributes(w, c) + ">\n" + HtmlEscaped(window::MemoText(c, "\n")) +
             "</textarea>";
    case ControlClass::TComboBox:
      return ComboMarkup(w, c);
  }
  return "";
}

// The texts a stand-in face must fit, for the page to measure in the face it
// got (web_window.js); never shown.
std::string FitMarkup(const FormEntry& form) {
  std::string out = "<ul class=\"tk-fit\"" + Attribute("id", std::string(form.name) + "-fit") +
                    Attribute("data-narrowest", Number(window::kNarrowestStandIn)) + " hidden>";
  for (const window::TextToFit& fit : window::TextsToFit()) {
    out += std::string(fit.italic ? "<li class=\"tk-italic\"" : "<li") +
           Attribute("data-width", std::to_string(fit.width)) + ">" + HtmlEscaped(fit.text) +
           "</li>";
  }
  return out + "</ul>";
}

// A picture: a canvas the program draws into, read by a screen reader by its
// name and the text alternative it is given with each drawing.
std::string PictureMarkup(const WindowDescription& w, const window::PaintBoxEntry& p) {
  const std::string id(p.name);
  return "<canvas class=\"tk-picture\"" + Attribute("id", id) +
         Attribute("data-picture", std::to_string(&p - w.pictures.data())) +
         Attribute("role", "img") + Attribute("aria-label", p.accessibleName) +
         Attribute("aria-describedby", id + "-text") + Attribute("width", std::to_string(p.width)) +
         Attribute("height", std::to_string(p.height)) + "></canvas>\n<p class=\"tk-alternative\"" +
         Attribute("id", id + "-text") + " hidden></p>";
}

// "Ctrl+Shift+D" as aria-keyshortcuts writes it: "Control+Shift+D".
std::string KeyShortcuts(const window::Shortcut& s) {
  return std::string(s.control ? "Control+" : "") + (s.shift ? "Shift+" : "") + s.key;
}

// The context menu on the window's background and labels, its items the
// window's commands; hidden until asked for.
std::string MenuMarkup(const PageWindow& page) {
  const std::string id(page.window().form->name);
  std::string out = "<div class=\"tk-menu\"" + Attribute("id", id + "-menu") +
                    Attribute("role", "menu") +
                    Attribute("aria-label", page.window().form->caption) + " hidden>";
  for (std::size_t i = 0; i < page.commands.size(); ++i) {
    const Command& c = page.commands[i];
    out += "<div class=\"tk-menuitem\"" + Attribute("id", id + "-menu" + std::to_string(i)) +
           Attribute("role", "menuitem") + Attribute("tabindex", "-1") +
           Attribute("data-command", std::to_string(i)) +
           Attribute("aria-keyshortcuts", KeyShortcuts(c.shortcut)) + ">" + HtmlEscaped(c.item) +
           "<span class=\"tk-shortcut\" aria-hidden=\"true\">" + HtmlEscaped(c.shortcut.text) +
           "</span></div>";
  }
  return out + "</div>";
}

int IndexOf(const PageWindow& page) {
  return static_cast<int>(&page - kPageWindows.data());
}

}  // namespace

std::uint32_t PageStamp() {
  using stamp::Add;
  std::uint32_t h = Add(2166136261u, stamp::kMarkupForm);
  for (const PageWindow& page : kPageWindows) {
    const window::WindowDescription& w = page.window();
    const window::FormEntry& f = *w.form;
    for (const std::string_view s : {f.name, f.caption, f.fontFamily}) h = Add(h, s);
    for (const int n :
         {f.clientWidth, f.clientHeight, f.fontPixelHeight, f.listRowHeight, f.listMaxRows,
          f.startLeft, f.startTop, page.atStart ? 1 : 0, w.endsProgram ? 1 : 0}) {
      h = Add(h, n);
    }
    for (const window::ControlEntry& c : w.controls) {
      h = Add(Add(Add(h, static_cast<int>(c.cls)), c.name), c.caption);
      for (const int n : {c.left, c.top, c.width, c.height, c.tabOrder, c.italic ? 1 : 0}) {
        h = Add(h, n);
      }
      h = Add(h, c.onEvent);
      for (const std::string_view line : c.lines) h = Add(h, line);
    }
    for (const window::AccessibleName& a : w.accessibleNames) h = Add(Add(h, a.control), a.name);
    for (const window::PaintBoxEntry& p : w.pictures) {
      h = Add(Add(h, p.name), p.accessibleName);
      for (const int n : {p.left, p.top, p.width, p.height}) h = Add(h, n);
    }
    for (const std::string_view name : w.readOnly) h = Add(h, name);
    for (const Command& c : page.commands) {
      h = Add(Add(Add(Add(h, c.item), c.shortcut.text), c.handler), c.fragment);
    }
  }
  for (const window::Rgb& rgb : {window::kAqua, window::kYellow}) {
    h = Add(h, rgb.red << 16 | rgb.green << 8 | rgb.blue);
  }
  h = Add(Add(h, window::kDefaultButton), window::kCancelButton);
  h = Add(h, window::kLabelsSizeToCaption ? 1 : 0);
  h = Add(h, window::kMemoBorderAndMargins);
  return Add(h, static_cast<int>(window::kNarrowestStandIn * 1000));
}

PagePlace PlaceOf(const PageWindow& page) {
  const FormEntry& main = *kPageWindows.front().window().form;
  if (&page == &kPageWindows.front()) return {main.startLeft, main.startTop};
  // One below the other, in the page's order.
  int top = main.startTop;
  for (const PageWindow& above : kPageWindows) {
    if (&above == &page) break;
    top += kFrameTop + above.window().form->clientHeight + kFrameSide + kWindowGap;
  }
  return {main.startLeft, top};
}

std::string HtmlEscaped(std::string_view text) {
  return toolkit::MarkupEscaped(text);
}

std::string WindowMarkup(const PageWindow& page, bool shown) {
  const WindowDescription& w = page.window();
  const FormEntry& form = *w.form;
  const std::string id(form.name);
  const std::string state = shown ? "" : page.atStart ? " inert" : " hidden";
  // The main window's caption is the page's heading; another's is under it.
  const std::string heading = page.atStart ? "h1" : "h2";
  // A title bar as the desktop draws it: icon, caption, and the three buttons
  // of a sizeable window (only close does anything). A message box clones it.
  std::string out = "<div class=\"tk-form\"" + Attribute("id", id) + Attribute("role", "group") +
                    Attribute("aria-label", form.caption) +
                    Attribute("data-build", PageStampText()) +
                    Attribute("data-window", std::to_string(IndexOf(page))) +
                    (w.endsProgram ? "" : " data-hides") + state + ">\n";
  out += "<div class=\"tk-titlebar\"><span class=\"tk-titleicon\" aria-hidden=\"true\"></span>";
  out += "<" + heading + " class=\"tk-caption\"" + Attribute("id", id + "-caption") + ">" +
         HtmlEscaped(form.caption) + "</" + heading + ">";
  out +=
      "<span class=\"tk-sysbuttons\">"
      "<span class=\"tk-sysbutton tk-minimise\" aria-hidden=\"true\"></span>"
      "<span class=\"tk-sysbutton tk-maximise\" aria-hidden=\"true\"></span>"
      "<button type=\"button\" class=\"tk-sysbutton tk-close\"" +
      Attribute("id", id + "-close") + " tabindex=\"-1\" aria-label=\"Close\"></button>";
  out += "</span></div>\n";
  out += "<div class=\"tk-client\"" + Attribute("id", id + "-client") + ">\n";
  for (const ControlEntry* c : w.tabOrder) out += ControlMarkup(w, *c) + "\n";
  for (const ControlEntry& c : w.controls) {
    if (c.tabOrder < 0) out += ControlMarkup(w, c) + "\n";
  }
  for (const window::PaintBoxEntry& p : w.pictures) out += PictureMarkup(w, p) + "\n";
  out += "</div>\n";
  if (page.fitsStandIn) out += FitMarkup(form) + "\n";
  if (!page.commands.empty()) out += MenuMarkup(page) + "\n";
  return out + "</div>";
}

std::string WindowMarkup(bool shown) {
  return WindowMarkup(kPageWindows.front(), shown);
}

std::string LinksMarkup() {
  std::string out;
  for (const PageWindow& page : kPageWindows) {
    const std::string id(page.window().form->name);
    for (std::size_t i = 0; i < page.commands.size(); ++i) {
      const Command& c = page.commands[i];
      if (c.fragment.empty()) continue;
      out += "<a class=\"tk-link\"" + Attribute("id", id + "-link" + std::to_string(i)) +
             Attribute("href", HashPrefixed(c.fragment)) +
             Attribute("data-window", std::to_string(IndexOf(page))) +
             Attribute("data-command", std::to_string(i)) + ">" + HtmlEscaped(c.item) + "</a>\n";
    }
  }
  return out;
}

namespace {

std::string FormStyle(const PageWindow& page) {
  const WindowDescription& w = page.window();
  const FormEntry& form = *w.form;
  const std::string id = HashPrefixed(form.name);
  const PagePlace place = PlaceOf(page);
  // The font's family is the description's, a plain name.
  std::string out = Rule(id, Place(place.left, place.top, -1, -1) + ";font-family:\"" +
                                 std::string(form.fontFamily) + "\",sans-serif;" +
                                 Px("font-size", form.fontPixelHeight) + ";" +
                                 Px("line-height", form.listRowHeight));
  out +=
      Rule(id + "-client", Px("width", form.clientWidth) + ";" + Px("height", form.clientHeight));
  for (const ControlEntry& c : w.controls) {
    const std::string control = HashPrefixed(c.name);
    // A label is as wide as its caption, as the desktop's autosized labels.
    const bool toCaption = window::kLabelsSizeToCaption && c.cls == ControlClass::TLabel;
    std::string rule =
        toCaption ? Place(c.left, c.top, -1, c.height) : Place(c.left, c.top, c.width, c.height);
    if (c.italic) rule += ";font-style:italic";
    out += Rule(control, rule);
    if (c.cls == ControlClass::TComboBox) {
      out += Rule(control + "-button", Place(c.left + c.width - 18, c.top + 2, 16, c.height - 4));
      out += Rule(control + "-list", Place(c.left, c.top + c.height, c.width, -1) + ";" +
                                         Px("max-height", form.listRowHeight * form.listMaxRows));
      out += Rule(control + "-list>.tk-item", Px("height", form.listRowHeight));
    }
  }
  for (const window::PaintBoxEntry& p : w.pictures) {
    out += Rule(HashPrefixed(p.name), Place(p.left, p.top, p.width, p.height));
  }
  return out;
}

}  // namespace

std::string WindowStyle() {
  std::string out = FormStyle(kPageWindows.front());
  // A box's colour by its name, as the commands set it.
  for (const Colour colour : {Colour::clWindow, Colour::clAqua, Colour::clYellow}) {
    const window::Rgb rgb = window::BoxColour(colour, kPageWindowColour);
    out += Rule(".tk-form [data-colour=\"" + std::string(window::ColourName(colour)) + "\"]",
                "background-color:rgb(" + std::to_string(rgb.red) + "," +
                    std::to_string(rgb.green) + "," + std::to_string(rgb.blue) + ")");
  }
  // The rest after the main window's, which stay as they were.
  for (const PageWindow& page : kPageWindows) {
    if (&page != &kPageWindows.front()) out += FormStyle(page);
  }
  // The links in the gap below the main window.
  const PageWindow& main = kPageWindows.front();
  const PagePlace place = PlaceOf(main);
  int left = place.left;
  const int top = place.top + kFrameTop + main.window().form->clientHeight + kFrameSide + 10;
  for (std::size_t i = 0; i < main.commands.size(); ++i) {
    if (main.commands[i].fragment.empty()) continue;
    out += Rule(HashPrefixed(main.window().form->name) + "-link" + std::to_string(i),
                Place(left, top, -1, -1));
    left += 160;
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
  for (const PageWindow& window : kPageWindows) {
    if (&window != &kPageWindows.front()) out.append("\n").append(WindowMarkup(window));
  }
  out.append("\n").append(LinksMarkup());
  out += page.substr(at + marker.size());
  return out;
}

}  // namespace lctune::toolkit::web
