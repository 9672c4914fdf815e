// The calculator's window as static HTML and CSS, written from its
// description when the page is built, so that a browser paints the window
// from the page itself, before the program has arrived; the program then
// takes over these elements (web_form.cpp). Plain C++: the page is written
// by a build step, and the bench's floor page is the same markup.
//
// Every element carries its control's name as id and no style attribute (the
// page's Content-Security-Policy allows none): places, sizes, the font and
// the box colours are rules of WindowStyle(), for example
//   <input type="text" class="tk-edit" id="Edit1" data-control="0" ...>
//   #Edit1{left:136px;top:56px;width:81px;height:21px}
//
// What the program reads from the markup (web_window.js):
//   #Form1 data-build       PageStamp(): the page was written for this build
//   data-control="N"        the control kControls[N]
//   data-event="Handler"    the control raises its event (a button's click,
//                           the combo box's change)
//   data-default, data-cancel  the buttons Enter and Esc press (none here)
//   .tk-autosize            a label as wide as its caption
//   #Form1-fit              window::TextsToFit(), each with its data-width,
//                           and data-narrowest, kNarrowestStandIn
// The controls stand in the document in window::TabOrder(), then the rest,
// so that the document's order is the tab order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "window/form_description.h"
#include "window/window_font.h"

namespace lctune::toolkit::web {

namespace stamp {

// FNV-1a, with every string closed, so that "ab" + "c" and "a" + "bc" differ.
constexpr std::uint32_t Add(std::uint32_t hash, std::string_view text) {
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return (hash ^ 0xffu) * 16777619u;
}

constexpr std::uint32_t Add(std::uint32_t hash, int value) {
  for (int shift = 0; shift < 32; shift += 8) {
    hash = (hash ^ ((static_cast<std::uint32_t>(value) >> shift) & 0xffu)) * 16777619u;
  }
  return hash;
}

// Raised whenever the attributes above change meaning.
inline constexpr int kMarkupForm = 2;

}  // namespace stamp

// The description as the page's markup depends on it, and the markup's form:
// the same number for the page and the program of one build.
constexpr std::uint32_t PageStamp() {
  using stamp::Add;
  const window::FormEntry& f = window::kForm1;
  std::uint32_t h = Add(2166136261u, stamp::kMarkupForm);
  for (const std::string_view s : {f.name, f.caption, f.fontFamily}) h = Add(h, s);
  for (const int n : {f.clientWidth, f.clientHeight, f.fontPixelHeight, f.listRowHeight,
                      f.listMaxRows, f.startLeft, f.startTop}) {
    h = Add(h, n);
  }
  for (const window::ControlEntry& c : window::kControls) {
    h = Add(Add(Add(h, static_cast<int>(c.cls)), c.name), c.caption);
    for (const int n : {c.left, c.top, c.width, c.height, c.tabOrder, c.italic ? 1 : 0}) {
      h = Add(h, n);
    }
    h = Add(h, c.onEvent);
    for (const std::string_view line : c.lines) h = Add(h, line);
  }
  for (const window::AccessibleName& a : window::kAccessibleNames) {
    h = Add(Add(h, a.control), a.name);
  }
  for (const window::Rgb& rgb : {window::kAqua, window::kYellow}) {
    h = Add(h, rgb.red << 16 | rgb.green << 8 | rgb.blue);
  }
  h = Add(Add(h, window::kDefaultButton), window::kCancelButton);
  h = Add(h, window::kLabelsSizeToCaption ? 1 : 0);
  h = Add(h, window::kMemoBorderAndMargins);
  return Add(h, static_cast<int>(window::kNarrowestStandIn * 1000));
}

// PageStamp() as the page writes it: eight hexadecimal digits.
inline std::string PageStampText() {
  std::string text(8, '0');
  for (std::uint32_t i = 0, h = PageStamp(); i < 8; ++i, h >>= 4)
    text[7 - i] = "0123456789abcdef"[h & 15];
  return text;
}

// The window's element, <div id="Form1" ...> ... </div>: inert (neither seen
// nor taking input) until the program shows it, or shown from the start for
// a page without the program (the bench's floor).
std::string WindowMarkup(bool shown = false);

// The style rules that place and size every element of WindowMarkup(), and
// colour a box by its data-colour.
std::string WindowStyle();

// `page` with the line "<!-- window -->" replaced by WindowMarkup(); throws
// std::invalid_argument when the page has no such line.
std::string PageWithWindow(std::string_view page);

// Text made safe inside an element or a double-quoted attribute:
//   HtmlEscaped("a<b & \"c\"") -> "a&lt;b &amp; &quot;c&quot;"
std::string HtmlEscaped(std::string_view text);

}  // namespace lctune::toolkit::web
