// The floor on Windows: the least a Win32 program can do to show one window
// of the same forty-odd controls, in the same places, and paint it once.
#include <string>

#include "first_frame.h"
#include "window/form_description.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  RegisterPlainClass(instance, "Floor");
  HWND window = CreateWindowExA(0, "Floor", "floor", WS_OVERLAPPEDWINDOW, 20, 20, 697, 311, nullptr,
                                nullptr, instance, nullptr);
  for (const auto& entry : lctune::window::kControls) {
    using lctune::window::ControlClass;
    const char* name = entry.cls == ControlClass::TLabel      ? "STATIC"
                       : entry.cls == ControlClass::TButton   ? "BUTTON"
                       : entry.cls == ControlClass::TComboBox ? "COMBOBOX"
                                                              : "EDIT";
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (entry.cls == ControlClass::TMemo) style |= ES_MULTILINE;
    if (entry.cls == ControlClass::TComboBox) style |= CBS_DROPDOWN;
    CreateWindowExA(0, name, std::string(entry.caption).c_str(), style, entry.left, entry.top,
                    entry.width, entry.height, window, nullptr, instance, nullptr);
  }
  ShowWindow(window, showCommand);
  return RunToFirstFrame(window);
}
