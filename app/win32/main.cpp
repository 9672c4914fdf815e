// lctune on Windows: the entry point.
#include <exception>
#include <string>
#include <string_view>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/win32/win32_form.h"
#include "toolkit/win32/win32_owned_window.h"
#include "toolkit/win32/win32_text.h"
#include "window/window_registry.h"

namespace {

using lctune::toolkit::win32::Utf8;
using lctune::toolkit::win32::Wide;

// A GUI program has no console: the reason goes into a box of its own.
int CannotStart(const std::string& why) {
  const std::string text = "lctune: cannot start: " + why;
  MessageBoxW(nullptr, Wide(text).c_str(), L"lctune", MB_OK | MB_ICONHAND);
  return 1;
}

// The program's own path; empty where it cannot be read. A path may run past
// MAX_PATH, up to the system's longest.
std::string OwnPath() {
  constexpr DWORD kLongestPath = 32768;
  for (const DWORD size : {static_cast<DWORD>(MAX_PATH), kLongestPath}) {
    std::wstring path(size, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    if (length < size) return Utf8(std::wstring_view(path.data(), length));
  }
  return {};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  // A Windows thread may start with a 53-bit x87 mantissa.
  lctune::core::SetArithmeticEnvironment();
  const std::string path = OwnPath();
  if (path.empty()) return CannotStart("the program's own path is unreadable");
  using lctune::toolkit::win32::Win32Form;
  using lctune::toolkit::win32::Win32OwnedWindow;
  using Calculator = lctune::app::CalculatorApp<Win32Form, Win32OwnedWindow>;
  try {
    Calculator calculator(path, instance, path, showCommand);
    const std::string words = Utf8(commandLine == nullptr ? L"" : commandLine);
    std::string_view option(words);
    while (!option.empty() && option.back() == ' ') option.remove_suffix(1);
    const int asked = lctune::window::RegisteredForOption(option);
    calculator.Start();
    // Once the main window has painted and its activation is handled: the
    // window the option names opened in front, else the windows made ahead,
    // hidden (the designer's first opening under Wine took 180 ms, 90 of
    // them in making its controls).
    calculator.Form().Run([&calculator, asked] {
      if (asked >= 0) {
        calculator.Open(asked);
      } else {
        calculator.PrepareOwned();
      }
    });
  } catch (const std::exception& e) {
    return CannotStart(e.what());
  }
  return 0;
}
