// lctune.exe's own start-up, as its entry point does it, to the first frame.
#include <string>

#include "app/win32/calculator_app.h"
#include "core/fpenv.h"
#include "first_frame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  lctune::core::SetArithmeticEnvironment();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  lctune::app::win32::CalculatorApp calculator(instance, path);
  calculator.Start(showCommand);
  return RunToFirstFrame(calculator.Form().Window());
}
