// The designer's floor under Wine: the least a Win32 program does to make a
// window of the designer's controls (the same classes, places and sizes,
// its tables as rich edits), hidden, then to show it and paint it once.
// Prints both times and exits.
#include <chrono>
#include <cstdio>
#include <string>

#include "first_frame.h"
#include "window/designer_description.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration spent) {
  return std::chrono::duration<double, std::milli>(spent).count();
}

const char* ClassOf(lctune::window::ControlClass cls, bool readOnly) {
  using lctune::window::ControlClass;
  switch (cls) {
    case ControlClass::TLabel:
      return "STATIC";
    case ControlClass::TButton:
      return "BUTTON";
    case ControlClass::TComboBox:
      return "COMBOBOX";
    case ControlClass::TMemo:
      return readOnly ? "RICHEDIT50W" : "EDIT";
    case ControlClass::TEdit:
      break;
  }
  return "EDIT";
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  using lctune::window::ControlClass;
  LoadLibraryA("msftedit.dll");  // as lctune.exe has it loaded by then
  RegisterPlainClass(instance, "DesignerFloor");

  // The clock starts only after the rich-edit library is loaded and the window class registered,
  // so "made" counts window creation alone.
  const auto making = Clock::now();
  const auto& form = lctune::window::kDesigner;
  // Without WS_VISIBLE the top window stays hidden, so nothing is painted until ShowWindow.
  HWND window = CreateWindowExA(0, "DesignerFloor", "floor", WS_OVERLAPPEDWINDOW, form.designedLeft,
                                form.designedTop, form.clientWidth + 16, form.clientHeight + 39,
                                nullptr, nullptr, instance, nullptr);
  for (const auto& entry : lctune::window::kDesignerControls) {
    const bool readOnly = lctune::window::IsReadOnly(lctune::window::DesignerWindow(), entry.name);
    // Children carry WS_VISIBLE but draw nothing while their parent is hidden.
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (entry.cls == ControlClass::TMemo) style |= ES_MULTILINE | WS_VSCROLL;
    if (entry.cls == ControlClass::TComboBox) style |= CBS_DROPDOWN;
    // Only edits and memos get the sunken client edge.
    const DWORD ex =
        entry.cls == ControlClass::TEdit || entry.cls == ControlClass::TMemo ? WS_EX_CLIENTEDGE : 0;
    // Read-only memos become RICHEDIT50W windows, a class that exists only once msftedit.dll is
    // loaded; every other memo is a plain EDIT.
    CreateWindowExA(ex, ClassOf(entry.cls, readOnly), std::string(entry.caption).c_str(), style,
                    entry.left, entry.top, entry.width, entry.height, window, nullptr, instance,
                    nullptr);
  }
  const auto& picture = lctune::window::kPicture;
  // The picture is a white static rectangle, so the floor paints no plot.
  CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, picture.left, picture.top,
                  picture.width, picture.height, window, nullptr, instance, nullptr);
  const double made = Millis(Clock::now() - making);

  const auto showing = Clock::now();
  // UpdateWindow paints the top window, RedrawWindow with RDW_ALLCHILDREN paints every child now,
  // and GdiFlush sends the batched GDI calls before the clock stops.
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  const double shown = Millis(Clock::now() - showing);
  std::printf(
      "the designer's floor under Wine: its %zu controls made hidden in %.1f ms; shown and "
      "painted in %.1f ms\n",
      lctune::window::kDesignerControls.size(), made, shown);
  std::fflush(stdout);
  // The window is destroyed right after the times are printed, so the probe ends without entering
  // a message loop.
  DestroyWindow(window);
  return 0;
}
