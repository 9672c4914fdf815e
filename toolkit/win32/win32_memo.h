// A memo's own ways on the Win32 API: Enter makes a new line but Tab moves
// on; and a memo the user only reads is laid out afresh each time its text
// is set, as window/memo_layout.h decides: a table unwrapped, its columns at
// uniform tab stops measured in the font the memo draws in; prose wrapped
// at the box's width.
#pragma once

#include "toolkit/win32/win32_gdi.h"

namespace lctune::toolkit::win32 {

// A read-only memo's class, a rich edit: Wine's plain edit lays out a table
// of tabbed lines at about half a millisecond a line, too slow to rewrite
// at every key. Its library is loaded the first time, when a window with
// such a memo is built. Throws std::runtime_error where it is missing.
const wchar_t* ReadOnlyMemoClass();

// Gives a memo its ways from now on; a read-only one is laid out for its
// text now and for every text set later, by whatever sets it. Throws
// std::runtime_error where the memo cannot be subclassed.
void HookMemo(HWND memo, bool readOnly);

}  // namespace lctune::toolkit::win32
