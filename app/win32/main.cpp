// lctune on Windows: the entry point.
#include <exception>
#include <string>
#include <string_view>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/win32/win32_designer.h"
#include "toolkit/win32/win32_form.h"
#include "window/designer_description.h"

namespace {

// A GUI program has no console: the reason goes into a box of its own.
int CannotStart(const std::string& why) {
  const std::string text = "lctune: cannot start: " + why;
  MessageBoxA(nullptr, text.c_str(), "lctune", MB_OK | MB_ICONHAND);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  // A Windows thread may start with a 53-bit x87 mantissa.
  lctune::core::SetArithmeticEnvironment();
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return CannotStart("the program's own path is unreadable");
  using lctune::toolkit::win32::Win32Designer;
  using lctune::toolkit::win32::Win32Form;
  using Calculator = lctune::app::CalculatorApp<Win32Form, Win32Designer>;
  try {
    Calculator calculator(path, instance, path, showCommand);
    std::string_view option(commandLine);
    while (!option.empty() && option.back() == ' ') option.remove_suffix(1);
    const bool designer = option == lctune::window::kDesignerOption;
    calculator.Start();
    // Once the main window has painted and its activation is handled: the
    // designer opened in front where the option asks for it, else made
    // ahead, hidden (a first opening under Wine took 180 ms, 90 of them in
    // making its controls).
    calculator.Form().Run([&calculator, designer] {
      if (designer) {
        calculator.OpenDesigner();
      } else {
        calculator.PrepareDesigner();
      }
    });
  } catch (const std::exception& e) {
    return CannotStart(e.what());
  }
  return 0;
}
