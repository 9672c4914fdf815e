// The window's fonts on the Win32 API, at the system's resolution.
//
// At 96 dpi the window takes its designed font, "MS Sans Serif" at 11
// pixels. Its bitmaps are drawn for 96 dpi, so elsewhere the window takes a
// scalable twin (window/window_font.h) at the scaled height, narrowed as the
// window layer says, so that every caption and memo line fits its scaled
// width.
#pragma once

#include "toolkit/win32/win32_gdi.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

class WindowFonts {
 public:
  // Throws std::runtime_error when a font cannot be made.
  explicit WindowFonts(int dpi);

  // The font a control of the description draws its text in.
  HFONT For(const window::ControlEntry& entry) const;
  // The labels' font, for texts drawn in a picture.
  HFONT Regular() const { return regular_.get(); }

  // The size a label takes to show its whole caption in its font, measured
  // in dc.
  SIZE CaptionSize(HDC dc, const window::ControlEntry& label) const;

 private:
  int dpi_;
  UniqueFont regular_;
  UniqueFont italic_;
  UniqueFont memo_;  // no taller than the memo's rows
};

}  // namespace lctune::toolkit::win32
