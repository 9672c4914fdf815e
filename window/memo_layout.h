// How a read-only memo lays out the text a handler writes into it, decided
// once for every back end. A text with a tab in it is a table: its lines stay
// unwrapped (the memo scrolls both ways) and its tab stops stand one uniform
// distance apart, the widest cell that a tab ends plus a gap, so that every
// column starts at one x. Any other text is prose: wrapped at the box's
// width, so that a reason reads without scrolling sideways.
//
//   MemoLayoutOf("V (V)\tC (pF)\n0.5\t19")          -> Table
//   MemoLayoutOf("the varicap's swing ... swing")  -> Prose
//   TableTabStop("ab\tc\nabcd\te", width, 4)       -> width("abcd") + 4
//   TableTabStop("no tabs", width, 4)              -> 0 (no stops needed)
#pragma once

#include <algorithm>
#include <string_view>

namespace lctune::window {

enum class MemoLayout { Table, Prose };

constexpr MemoLayout MemoLayoutOf(std::string_view text) {
  return text.find('\t') == std::string_view::npos ? MemoLayout::Prose : MemoLayout::Table;
}

// The gap after a table's widest cell, in pixels at 96 dpi.
inline constexpr int kTableColumnGap = 8;

// The distance between tab stops for `text`, in the units `width(cell)`
// returns (a back end's pixels); `gap` in the same units. Only cells that a
// tab ends count: the last cell of a line needs no stop. 0 where no line has
// a tab.
template <typename Measure>
int TableTabStop(std::string_view text, Measure&& width, int gap) {
  int widest = -1;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
      widest = std::max(widest, static_cast<int>(width(line.substr(0, tab))));
      line.remove_prefix(tab + 1);
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return widest < 0 ? 0 : widest + gap;
}

}  // namespace lctune::window
