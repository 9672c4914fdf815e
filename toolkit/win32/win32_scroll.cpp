/*
 * Keeps a frame's scroll bars and a content child window's offset in step. Attach stores the
 * windows, content size and line step, and must come first. Fit runs after a resize and after each
 * scroll request. It sets each bar's range and page from the content and the frame's client area,
 * clamps the stored position and moves the content to minus that position.
 */
#include "toolkit/win32/win32_scroll.h"

#include <algorithm>

namespace lctune::toolkit::win32 {
namespace {

// The bar's position after a request, unclamped.
int Requested(const SCROLLINFO& info, WPARAM request, int line) {
  switch (LOWORD(request)) {
    case SB_LINEUP:
      return info.nPos - line;
    case SB_LINEDOWN:
      return info.nPos + line;
    case SB_PAGEUP:
      return info.nPos - static_cast<int>(info.nPage);
    case SB_PAGEDOWN:
      return info.nPos + static_cast<int>(info.nPage);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return info.nTrackPos;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return info.nMax;
    default:
      return info.nPos;
  }
}

// One bar's range, the content's length, and its page, the frame's.
void SetBar(HWND frame, int bar, LONG content, LONG page) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  // The range runs over pixels 0 to content - 1: content 800 with a page of 300 lets the bar run
  // from 0 to 500.
  info.nMax = content - 1;
  info.nPage = static_cast<UINT>(std::max<LONG>(page, 0));
  SetScrollInfo(frame, bar, &info, TRUE);
}

}  // namespace

void ScrollArea::Attach(HWND frame, HWND content, SIZE size, int line) {
  frame_ = frame;
  content_ = content;
  size_ = size;
  line_ = line;
}

void ScrollArea::Fit() {
  RECT area{};
  GetClientRect(frame_, &area);
  const SIZE page = {area.right - area.left, area.bottom - area.top};
  SetBar(frame_, SB_HORZ, size_.cx, page.cx);
  SetBar(frame_, SB_VERT, size_.cy, page.cy);
  // Keep the content in view when the frame grows back.
  position_.x = std::clamp<LONG>(position_.x, 0, std::max<LONG>(0, size_.cx - page.cx));
  // A page at least as large as the content gives a limit of 0, moving the content back to the
  // origin.
  position_.y = std::clamp<LONG>(position_.y, 0, std::max<LONG>(0, size_.cy - page.cy));
  SetScrollPos(frame_, SB_HORZ, position_.x, TRUE);
  SetScrollPos(frame_, SB_VERT, position_.y, TRUE);
  SetWindowPos(content_, nullptr, -position_.x, -position_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ScrollArea::Scroll(int bar, WPARAM request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(frame_, bar, &info);
  (bar == SB_HORZ ? position_.x : position_.y) = Requested(info, request, line_);
  Fit();
}

}  // namespace lctune::toolkit::win32
