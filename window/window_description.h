// A window as a back end builds it: its form, its controls, the order the
// focus takes, what a screen reader calls each control, the pictures drawn
// into it, the boxes read but not typed into and how the main window opens
// it. The main window and every window it opens are each one of these, so
// that a back end that builds one builds them all.
//
// A new window needs three things and nothing else:
// - its description: a WindowDescription (a header of its own, as
//   designer_description.h), with an Opener;
// - its handlers: a class made from the window's WindowControls that
//   derives from WindowHandlers (window_registry.h);
// - one line in the registry (window_registry.cpp), pairing the two.
// Every back end then builds it, opens it from the main window's menu, its
// shortcut and the program's option, and dispatches its events.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "window/form_description.h"

namespace lctune::window {

// A key that opens a window from anywhere in the main window.
struct Shortcut {
  bool control, shift;
  char key;  // an upper-case letter
  std::string_view text;
};

// How the main window opens a window without a change to its look: an item
// of the context menu on its background and labels (on Windows also in its
// system menu, in the page also a link outside the window), a shortcut that
// no control of the main window uses, the handler both raise, and the
// program's option that opens it at start ("--designer"; in the page the
// address's #designer).
struct Opener {
  std::string_view item;
  Shortcut shortcut;
  std::string_view handler;
  std::string_view option;
};

// A picture: a paint box a back end draws a Plot into; it takes no
// focus.
struct PaintBoxEntry {
  std::string_view name;
  int left, top, width, height;
  std::string_view accessibleName;
};

struct WindowDescription {
  const FormEntry* form;
  std::span<const ControlEntry> controls;
  std::span<const ControlEntry* const> tabOrder;  // the first takes the focus
  std::span<const AccessibleName> accessibleNames;
  std::span<const PaintBoxEntry> pictures = {};
  std::span<const std::string_view> readOnly = {};  // memos among them scroll
  bool endsProgram = true;                          // closing it ends the program
  const Opener* opener = nullptr;                   // the main window's own: none
};

const WindowDescription& MainWindow();
const WindowDescription& DesignerWindow();
const WindowDescription& MeasureWindow();

const ControlEntry* FindControl(const WindowDescription& window, std::string_view name);
const ControlEntry& FirstFocus(const WindowDescription& window);
// What a screen reader calls a control or picture, or empty when it reads
// the control's own caption.
std::string_view AccessibleNameOf(const WindowDescription& window, std::string_view control);
bool IsReadOnly(const WindowDescription& window, std::string_view control);

// The controls of a table in tab order, sorted once.
template <const auto& kTable>
std::span<const ControlEntry* const> TabOrderOf() {
  static const auto order = [] {
    // Iterator algorithms: Emscripten's libc++ has no ranges algorithms yet.
    constexpr auto count = std::count_if(kTable.begin(), kTable.end(),
                                         [](const ControlEntry& c) { return c.tabOrder >= 0; });
    std::array<const ControlEntry*, count> stops{};
    std::size_t n = 0;
    for (const ControlEntry& control : kTable) {
      if (control.tabOrder >= 0) stops[n++] = &control;
    }
    std::sort(stops.begin(), stops.end(), [](const ControlEntry* a, const ControlEntry* b) {
      return a->tabOrder < b->tabOrder;
    });
    return stops;
  }();
  return order;
}

}  // namespace lctune::window
