// The paint box: a child window that draws a Plot with GDI at the
// screen's own pixels, the model's 96-dpi lengths scaled to the window's
// resolution, so that lines and text stay crisp at any scale.
#pragma once

#include <string_view>

#include "toolkit/win32/win32_accessible.h"
#include "toolkit/win32/win32_font.h"
#include "toolkit/win32/win32_gdi.h"
#include "window/chart.h"

namespace lctune::toolkit::win32 {

inline constexpr const wchar_t* kPlotClass = L"LctunePaintBox";
// The number of pictures drawn so far, a window property: for a tool that
// reads the window from outside, where a picture drawn anew may look as the
// last one did. A property's name is an atom, one for the A and W functions.
inline constexpr const char* kPlotsDrawnProperty = "LctunePlotsDrawn";

// Registers the paint box's class once in a process. Throws
// std::runtime_error where Windows refuses.
void RegisterPlotClass(HINSTANCE instance);

// A paint box at place in parent, drawing its texts in the fonts' labels'
// face. Throws std::runtime_error where it cannot be made.
HWND CreatePlotBox(HINSTANCE instance, HWND parent, int id, RECT place, int dpi,
                   const WindowFonts& fonts);

// Draws plot from now on; the alternative is what a screen reader reads
// for the picture (through notes), and its window text.
void SetPlot(HWND box, const window::Chart& plot, std::string_view alternative,
             ScreenReaderNotes& notes);

}  // namespace lctune::toolkit::win32
