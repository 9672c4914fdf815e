// lctune on Windows: the entry point.
#include "app/win32/calculator_app.h"
#include "core/fpenv.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // A Windows thread may start with a 53-bit x87 mantissa.
  lctune::core::SetArithmeticEnvironment();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  lctune::app::win32::CalculatorApp calculator(instance, path);
  calculator.Start(showCommand);
  calculator.Run();
  return 0;
}
