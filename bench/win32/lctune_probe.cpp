// lctune.exe's own start-up, as its entry point does it, to the first frame.
#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "first_frame.h"
#include "toolkit/win32/win32_form.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  lctune::core::SetArithmeticEnvironment();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  lctune::app::CalculatorApp<lctune::toolkit::win32::Win32Form> calculator(path, instance, path,
                                                                           showCommand);
  calculator.Start();
  return RunToFirstFrame(calculator.Form().Window());
}
