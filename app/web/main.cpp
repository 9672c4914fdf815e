// lctune in a web page: the entry point, run once the program is loaded.
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/web/web_form.h"

// What the page knows of the program (page_library.js).
extern "C" {
// The program file's name as served, e.g. "lctune.wasm"; malloc'd.
char* lctune_page_program_file();
// When the program file was last written (ms since 1970, UTC), NaN if unknown.
double lctune_page_program_modified();
void lctune_page_cannot_start(const char* why);
// The calculator has ended: close the tab, or say so in the page.
void lctune_page_ended();
}

namespace {

using Calculator = lctune::app::CalculatorApp<lctune::toolkit::web::WebForm>;

// Lives past main, until the user ends it.
Calculator* calculator = nullptr;

}  // namespace

int main() {
  lctune::core::SetArithmeticEnvironment();
  char* file = lctune_page_program_file();
  const std::string program = file != nullptr ? file : "";
  std::free(file);
  const double modified = lctune_page_program_modified();
  const std::optional<double> modifiedMs =
      std::isnan(modified) ? std::nullopt : std::optional<double>(modified);
  try {
    calculator = new Calculator(program, modifiedMs);
  } catch (const std::exception& e) {
    lctune_page_cannot_start(e.what());
    return 1;
  }
  calculator->Form().SetEndHandler([] {
    delete calculator;
    calculator = nullptr;
    lctune_page_ended();
  });
  calculator->Start();
  return 0;
}
