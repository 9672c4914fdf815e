// The window classes the back end's windows are made of: the form's and its
// client's, registered here, and the system's control classes with what
// each class of the description takes of them.
#pragma once

#include <string>

#include "toolkit/win32/win32_gdi.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

// The client window's class; a form's is its description's (kForm1.cls).
inline constexpr const char* kClientClass = "LctuneClient";

// Registers a form's class and the client's, each once in a process. Throws
// std::runtime_error where Windows refuses.
void RegisterClasses(HINSTANCE instance, const char* formClass, WNDPROC formProc,
                     WNDPROC clientProc);

inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
inline constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// How a class of the description is made.
struct ClassStyle {
  window::ControlClass cls;
  const char* windowClass;
  DWORD style;  // beside kChildStyle
  DWORD exStyle;
  DWORD scaledStyle;  // beside style, where the window is not at 96 dpi
};

const ClassStyle& StyleOf(window::ControlClass cls);

// A memo the user only reads is a rich edit: Wine's plain edit lays out a
// table of tabbed lines at about half a millisecond a line, too slow to
// rewrite at every key. Throws std::runtime_error where it is missing.
const char* ReadOnlyMemoClass();

// Keeps the memo's Enter for new lines but lets Tab move on. Throws
// std::runtime_error where the memo cannot be subclassed.
void SubclassMemo(HWND memo);

// The unit selector's items, none of them picked, and its text.
void FillList(HWND combo, const window::ControlEntry& entry, const std::string& text,
              int rowHeight);

}  // namespace lctune::toolkit::win32
