// lctune in a web page: the calculator's entry point, run once the program is
// loaded. The tuning designer is a program of its own (designer_main.cpp),
// which the page loads once this one's window shows, so that the window's
// first paint and first click never wait for it; the main window's command
// hands it the texts it starts from.
#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/web/web_form.h"
#include "window/calculator.h"
#include "window/designer_description.h"

// What the page knows of the program (page_library.js).
extern "C" {
// The local date on which the program file was written: 1 with year, month
// and day at yearMonthDay, or 0 where it cannot be told.
int lctune_page_program_date(int* yearMonthDay);
// 1 where the page's address asks for the designer (#designer), as
// --designer does on the command line.
int lctune_page_wants_designer();
// The calculator has started: the page may load the designer and make it
// ahead, hidden, once it has time to spare.
void lctune_page_started();
void lctune_page_cannot_start(const char* why);
// The calculator has ended: close the tab, or say so in the page.
void lctune_page_ended();
// Opens the designer (loaded first where it is not yet) from the main
// window's L, its unit's text and selected item, its stray C and the
// decimal separator of the moment; returns at once.
void lctune_page_open_designer(const char* inductance, const char* unit, int unitIndex,
                               const char* stray, int separator);
}

namespace {

using lctune::window::BoxName;
using lctune::window::BoxRole;
using lctune::window::kUnitSelector;
using Calculator = lctune::app::CalculatorApp<lctune::toolkit::web::WebForm>;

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

// What the designer reads of the main window as it opens
// (window::StartFromMainWindow), read here and handed over.
void OpenDesigner() {
  const lctune::toolkit::web::WebForm& form = calculator->Form();
  const std::string inductance = form.Text(BoxName(BoxRole::L));
  const std::string unit = form.Text(kUnitSelector);
  const std::string stray = form.Text(BoxName(BoxRole::StrayC));
  lctune_page_open_designer(inductance.c_str(), unit.c_str(), form.SelectedIndex(kUnitSelector),
                            stray.c_str(), form.DecimalSeparator());
}

}  // namespace

int main() {
  lctune::core::SetArithmeticEnvironment();
  try {
    calculator = new Calculator(kProgramFile, ProgramDate());
  } catch (const std::exception& e) {
    lctune_page_cannot_start(e.what());
    return 1;
  }
  // As CalculatorApp dispatches, with the designer in the other program.
  calculator->Form().SetHandler([](std::string_view handler) {
    if (handler == lctune::window::kOpenDesignerHandler) {
      OpenDesigner();
    } else {
      calculator->Form1().Handle(handler);
    }
  });
  calculator->Form().SetEndHandler([] {
    delete calculator;
    calculator = nullptr;
    lctune_page_ended();
  });
  calculator->Start();
  if (lctune_page_wants_designer() != 0) {
    OpenDesigner();
  } else {
    lctune_page_started();
  }
  return 0;
}
