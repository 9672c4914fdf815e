// The page's windows as static HTML and CSS, each written from its
// description (window::WindowDescription) when the page is built, so that a
// browser paints the calculator's window from the page itself, before the
// program has arrived; the program then takes over these elements
// (web_form.cpp, web_designer.cpp). Plain C++: the page is written by a build
// step, and the bench's floor page is the same markup.
//
// Every element carries its control's name as id and no style attribute (the
// page's Content-Security-Policy allows none): places, sizes, the font and
// the box colours are rules of WindowStyle(), for example
//   <input type="text" class="tk-edit" id="Edit1" data-control="0" ...>
//   #Edit1{left:136px;top:56px;width:81px;height:21px}
// A read-only memo carries the layout of its first text, data-layout "table"
// or "prose" (window/memo_layout.h), which the page sets anew with each text.
//
// What the program reads from the markup (web_window.js):
//   #Form1 data-build       PageStamp(): the page was written for this build
//   data-window="N"         the window PageWindows()[N]
//   data-hides              closing the window hides it (else it ends the program)
//   data-control="N"        the control window.controls[N]
//   data-event="Handler"    the control raises its event (a button's click,
//                           an edit's or the combo box's change)
//   readonly                a box the user reads but does not type into
//   data-picture="N"        the <canvas> of window.pictures[N]
//   data-command="N"        a menu item or link of the window's commands[N]
//                           (#Form1-menu, its context menu; aria-keyshortcuts
//                           the command's shortcut)
//   data-default, data-cancel  the buttons Enter and Esc press (none here)
//   .tk-autosize            a label as wide as its caption
//   #Form1-fit              window::TextsToFit(), each with its data-width,
//                           and data-narrowest, kNarrowestStandIn
// The controls stand in the document in window::TabOrder(), then the rest,
// so that the document's order is the tab order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <span>

#include "window/designer_description.h"
#include "window/form_description.h"
#include "window/measure_description.h"
#include "window/window_description.h"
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
inline constexpr int kMarkupForm = 3;

}  // namespace stamp

// What a window offers besides its controls: an item of its context menu,
// its shortcut, and a link outside its frame to the page's #fragment.
struct Command {
  std::string_view item;
  window::Shortcut shortcut;
  std::string_view handler;
  std::string_view fragment;
};

// The main window opens each window of the registry, as its option does on
// the command line (the page's calculator program links no handlers, so the
// page lists them itself; a test holds the lists to the registry).
constexpr Command CommandOf(const window::Opener& opener) {
  return {opener.item, opener.shortcut, opener.handler, opener.option.substr(2)};
}
inline constexpr std::array<Command, 2> kMainCommands = {{
    CommandOf(window::kDesignerOpener),
    CommandOf(window::kMeasureOpener),
}};

// A window as the page holds it; its index crosses between page and program.
struct PageWindow {
  const window::WindowDescription& (*window)();
  bool atStart;  // shown when the program starts; else hidden until opened
  std::span<const Command> commands;
  bool fitsStandIn;  // lists window::TextsToFit() for a stand-in face
};

inline constexpr std::array<PageWindow, 3> kPageWindows = {{
    {window::MainWindow, true, kMainCommands, true},
    {window::DesignerWindow, false, {}, false},
    {window::MeasureWindow, false, {}, false},
}};

// The frame around a client area: the border and the title bar above it.
inline constexpr int kFrameSide = 4, kFrameTop = 4 + 18 + 1;
// Windows that open later stand below the main window, this far apart, with
// the main window's links between.
inline constexpr int kWindowGap = 36;

// Where a window's frame stands in the page.
struct PagePlace {
  int left, top;
};
PagePlace PlaceOf(const PageWindow& window);

// The descriptions as the page's markup depends on them, and the markup's
// form: the same number for the page and the program of one build.
std::uint32_t PageStamp();

// PageStamp() as the page writes it: eight hexadecimal digits.
inline std::string PageStampText() {
  std::string text(8, '0');
  for (std::uint32_t i = 0, h = PageStamp(); i < 8; ++i, h >>= 4)
    text[7 - i] = "0123456789abcdef"[h & 15];
  return text;
}

// A window's element, <div id="Form1" ...> ... </div>: inert (neither seen
// nor taking input) until the program shows it, or shown from the start for
// a page without the program (the bench's floor); a window that opens later
// is hidden until then.
std::string WindowMarkup(const PageWindow& window, bool shown = false);
// The main window's.
std::string WindowMarkup(bool shown = false);
// The links of the windows' commands, outside their frames.
std::string LinksMarkup();

// The style rules that place and size every element of the page's windows,
// and colour a box by its data-colour.
std::string WindowStyle();

// `page` with the line "<!-- window -->" replaced by every window and link;
// throws std::invalid_argument when the page has no such line.
std::string PageWithWindow(std::string_view page);

// Text made safe inside an element or a double-quoted attribute:
//   HtmlEscaped("a<b & \"c\"") -> "a&lt;b &amp; &quot;c&quot;"
std::string HtmlEscaped(std::string_view text);

}  // namespace lctune::toolkit::web
