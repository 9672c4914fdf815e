// The form's client window as content its frame scrolls: the frame's bars
// appear where the frame is smaller than the content, and the content stays
// in view when the frame grows back.
#pragma once

#include "toolkit/win32/win32_gdi.h"

namespace lctune::toolkit::win32 {

class ScrollArea {
 public:
  // frame: the window whose bars scroll; content: its child of size pixels;
  // line: the pixels one click of an arrow scrolls.
  void Attach(HWND frame, HWND content, SIZE size, int line);

  // After the frame's size changed: the bars' ranges and the content's place.
  void Fit();

  // A WM_HSCROLL (bar SB_HORZ) or WM_VSCROLL (SB_VERT) request.
  void Scroll(int bar, WPARAM request);

 private:
  HWND frame_ = nullptr;
  HWND content_ = nullptr;
  SIZE size_ = {0, 0};
  int line_ = 0;
  POINT position_ = {0, 0};
};

}  // namespace lctune::toolkit::win32
