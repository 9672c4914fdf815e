// lctune in a web page: the entry point, run once the program is loaded.
#include <emscripten/emscripten.h>

#include <exception>
#include <optional>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/web/web_designer.h"
#include "toolkit/web/web_form.h"

// What the page knows of the program (page_library.js).
extern "C" {
// The local date on which the program file was written: 1 with year, month
// and day at yearMonthDay, or 0 where it cannot be told.
int lctune_page_program_date(int* yearMonthDay);
// 1 where the page's address asks for the designer (#designer), as
// --designer does on the command line.
int lctune_page_wants_designer();
// The calculator has started: the page may make the designer ahead
// (lctune_page_prepare_designer) once it has time to spare.
void lctune_page_started();
void lctune_page_cannot_start(const char* why);
// The calculator has ended: close the tab, or say so in the page.
void lctune_page_ended();
}

namespace {

using Calculator =
    lctune::app::CalculatorApp<lctune::toolkit::web::WebForm, lctune::toolkit::web::WebDesigner>;

// The program file as the page fetches it (early.js), which names the
// application.
constexpr char kProgramFile[] = "lctune.wasm";

// Lives past main, until the user ends it.
Calculator* calculator = nullptr;

std::optional<lctune::window::CalendarDate> ProgramDate() {
  int ymd[3] = {};
  if (lctune_page_program_date(ymd) == 0) return std::nullopt;
  return lctune::window::CalendarDate{ymd[0], ymd[1], ymd[2]};
}

}  // namespace

// Called by the page once its window shows and it has time to spare.
extern "C" EMSCRIPTEN_KEEPALIVE void lctune_page_prepare_designer() {
  if (calculator == nullptr) return;
  calculator->PrepareDesigner();
  lctune::toolkit::web::WindowOnPage::FlushAll();
}

int main() {
  lctune::core::SetArithmeticEnvironment();
  try {
    calculator = new Calculator(kProgramFile, ProgramDate());
  } catch (const std::exception& e) {
    lctune_page_cannot_start(e.what());
    return 1;
  }
  calculator->Form().SetEndHandler([] {
    delete calculator;
    calculator = nullptr;
    lctune_page_ended();
  });
  if (lctune_page_wants_designer() != 0) {
    calculator->StartWithDesigner();
  } else {
    calculator->Start();
    lctune_page_started();
  }
  return 0;
}
