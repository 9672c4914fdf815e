// What the Win32 back end shares beside the form: GDI objects that delete
// themselves, and the design's lengths at the system's resolution.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace lctune::toolkit::win32 {

struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};

// One owner per font or brush: it is deleted with its holder, never shared.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;

// The resolution the window is designed at.
inline constexpr int kDesignedDpi = 96;

// A length of the design, in pixels at dpi.
inline int Scaled(int pixels, int dpi) {
  return MulDiv(pixels, dpi, kDesignedDpi);
}

inline std::runtime_error Failed(const std::string& what) {
  return std::runtime_error(what + " failed (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace lctune::toolkit::win32
