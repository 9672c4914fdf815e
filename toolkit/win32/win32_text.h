// The one place where the program's UTF-8 meets the UTF-16 of the W
// functions. A byte that is no UTF-8, or a lone surrogate, becomes U+FFFD:
// a text read from or written to a window never throws or stops short.
// Header-only, so that the terminate handler, linked alone into its probe,
// converts as the program does.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace lctune::toolkit::win32 {

inline std::wstring Wide(std::string_view utf8) {
  // The W functions count in int; a longer text is cut, never overrun.
  const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX));
  if (size == 0) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

inline std::string Utf8(std::wstring_view utf16) {
  const int size = static_cast<int>(std::min<std::size_t>(utf16.size(), INT_MAX / 3));
  if (size == 0) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// A window's whole text, as UTF-8.
inline std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Utf8(text);
}

}  // namespace lctune::toolkit::win32
