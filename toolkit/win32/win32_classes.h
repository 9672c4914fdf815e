// The window classes the back end's windows are made of: the form's and its
// client's, registered here, and the system's control classes with what
// each class of the description takes of them.
#pragma once

#include <string>

#include "toolkit/win32/win32_gdi.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

// The client window's class; a form's is its description's (kForm1.cls).
inline constexpr const wchar_t* kClientClass = L"LctuneClient";

// Registers a form's class and the client's, each once in a process, as
// Unicode windows. Throws std::runtime_error where Windows refuses.
void RegisterClasses(HINSTANCE instance, const wchar_t* formClass, WNDPROC formProc,
                     WNDPROC clientProc);

inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
inline constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// How a class of the description is made.
struct ClassStyle {
  window::ControlClass cls;
  const wchar_t* windowClass;
  DWORD style;  // beside kChildStyle
  DWORD exStyle;
  DWORD scaledStyle;  // beside style, where the window is not at 96 dpi
};

const ClassStyle& StyleOf(window::ControlClass cls);

// The unit selector's items, none of them picked, and its text.
void FillList(HWND combo, const window::ControlEntry& entry, const std::string& text,
              int rowHeight);

}  // namespace lctune::toolkit::win32
