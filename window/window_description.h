// A window as a back end builds it: its form, its controls, the order the
// focus takes, what a screen reader calls each control, the pictures drawn
// into it and the boxes read but not typed into. The main window and the
// tuning designer are each one of these, so that a back end that builds one
// builds both and a new window needs only what is new about it.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "window/form_description.h"

namespace lctune::window {

// A picture: a paint box a back end draws a TuningPlot into; it takes no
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
};

const WindowDescription& MainWindow();
const WindowDescription& DesignerWindow();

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
