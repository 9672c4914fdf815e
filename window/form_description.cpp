/*
 * Forwards the main window's lookups to its description, and makes the choices every back end must
 * share: memo text, box colour and the short date fallback.
 */
#include "window/form_description.h"

#include "window/window_description.h"

namespace lctune::window {

const ControlEntry* FindControl(std::string_view name) {
  return FindControl(MainWindow(), name);
}

std::span<const ControlEntry* const> TabOrder() {
  return MainWindow().tabOrder;
}

const ControlEntry& FirstFocus() {
  return FirstFocus(MainWindow());
}

std::string_view AccessibleNameOf(std::string_view control) {
  return AccessibleNameOf(MainWindow(), control);
}

std::string MemoText(const ControlEntry& memo, std::string_view lineBreak) {
  std::string text;
  for (std::string_view line : memo.lines) {
    // The line break goes only between lines, never after the last. A memo with no lines gives
    // empty text.
    if (!text.empty()) text += lineBreak;
    text += line;
  }
  return text;
}

Rgb BoxColour(Colour colour, Rgb systemWindow) {
  switch (colour) {
    case Colour::clAqua:
      return kAqua;
    case Colour::clYellow:
      return kYellow;
    // clWindow falls through to the system window colour.
    case Colour::clWindow:
      break;
  }
  return systemWindow;
}

std::string_view ShortDatePattern(std::string_view localePattern) {
  // An empty locale pattern gives "M/d/yy".
  return localePattern.empty() ? kShortDateFallback : localePattern;
}

}  // namespace lctune::window
