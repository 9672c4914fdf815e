/*
 * Gathers, once, every text of the main window's control table that must fit its designed width,
 * for StandInNarrowing to measure.
 */
#include "window/window_font.h"

#include <vector>

#include "window/form_description.h"

namespace lctune::window {

std::span<const TextToFit> TextsToFit() {
  static const std::vector<TextToFit> texts = [] {
    std::vector<TextToFit> all;
    for (const ControlEntry& entry : kControls) {
      if (entry.cls == ControlClass::TLabel)
        all.push_back({entry.caption, entry.width, entry.italic});
      // Memo lines must fit the memo's width less its border and margins.
      if (entry.cls != ControlClass::TMemo) continue;
      for (const std::string_view line : entry.lines) {
        all.push_back({line, entry.width - kMemoBorderAndMargins, entry.italic});
      }
    }
    return all;
  }();
  return texts;
}

}  // namespace lctune::window
