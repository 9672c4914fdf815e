// lctune in a web page: the calculator's entry point, run once the program is
// loaded. The windows the main window opens (the tuning designer among
// them) are a program of their own (designer_main.cpp), which the page loads
// once this one's window shows, so that the window's first paint and first
// click never wait for it; the main window's command hands it the main
// window's boxes.
#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/web/main_window_boxes.h"
#include "toolkit/web/web_form.h"
#include "toolkit/web/window_markup.h"
#include "window/calculator.h"
#include "window/designer_description.h"
#include "window/form1.h"

// What the page knows of the program (page_library.js).
extern "C" {
// The local date on which the program file was written: 1 with year, month
// and day at yearMonthDay, or 0 where it cannot be told.
int lctune_page_program_date(int* yearMonthDay);
// The main window's command the page's address asks for (#designer, as
// --designer does on the command line), or -1.
int lctune_page_wanted_command();
// The calculator has started: the page may load the designer and make it
// ahead, hidden, once it has time to spare.
void lctune_page_started();
void lctune_page_cannot_start(const char* why);
// The calculator has ended: close the tab, or say so in the page.
void lctune_page_ended();
// Opens the window the handler names (its program loaded first where it is
// not yet) from the main window's boxes (EncodeMainWindow); returns at once.
void lctune_page_open_owned(const char* handler, const char* mainWindow);
}

namespace {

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

// What a window reads of the main window as it opens, read here and handed
// over.
void OpenOwned(std::string_view handler) {
  const std::string boxes = lctune::toolkit::web::EncodeMainWindow(calculator->Form());
  lctune_page_open_owned(std::string(handler).c_str(), boxes.c_str());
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
  // As CalculatorApp dispatches, with the windows it opens in the other
  // program: what the main window has no handler of, that program opens.
  calculator->Form().SetHandler([](std::string_view handler) {
    if (lctune::window::TForm1::Knows(handler)) {
      calculator->Form1().Handle(handler);
    } else {
      OpenOwned(handler);
    }
  });
  calculator->Form().SetEndHandler([] {
    delete calculator;
    calculator = nullptr;
    lctune_page_ended();
  });
  calculator->Start();
  const auto& commands = lctune::toolkit::web::kMainCommands;
  if (const int wanted = lctune_page_wanted_command();
      wanted >= 0 && wanted < static_cast<int>(commands.size())) {
    OpenOwned(commands[static_cast<std::size_t>(wanted)].handler);
  } else {
    lctune_page_started();
  }
  return 0;
}
