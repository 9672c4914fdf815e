#include "window/form_description.h"

namespace lctune::window {

const ControlEntry* FindControl(std::string_view name) {
  for (const ControlEntry& control : kControls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::span<const ControlEntry* const> TabOrder() {
  static const auto order = [] {
    // Iterator algorithms: Emscripten's libc++ has no ranges algorithms yet.
    constexpr auto count = std::count_if(kControls.begin(), kControls.end(),
                                         [](const ControlEntry& c) { return c.tabOrder >= 0; });
    std::array<const ControlEntry*, count> stops{};
    std::size_t n = 0;
    for (const ControlEntry& control : kControls) {
      if (control.tabOrder >= 0) stops[n++] = &control;
    }
    std::sort(stops.begin(), stops.end(), [](const ControlEntry* a, const ControlEntry* b) {
      return a->tabOrder < b->tabOrder;
    });
    return stops;
  }();
  return order;
}

const ControlEntry& FirstFocus() {
  return *TabOrder().front();
}

std::string_view AccessibleNameOf(std::string_view control) {
  for (const AccessibleName& named : kAccessibleNames) {
    if (named.control == control) return named.name;
  }
  return {};
}

std::string MemoText(const ControlEntry& memo, std::string_view lineBreak) {
  std::string text;
  for (std::string_view line : memo.lines) {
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
    case Colour::clWindow:
      break;
  }
  return systemWindow;
}

std::string_view ShortDatePattern(std::string_view localePattern) {
  return localePattern.empty() ? kShortDateFallback : localePattern;
}

}  // namespace lctune::window
