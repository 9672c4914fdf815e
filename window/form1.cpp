/*
 * Maps the main window's handler names to TForm1 methods. At construction it checks that the
 * window's description names no other handler, then dispatches events by name. FormCreate resets
 * the calculator, moves the window to its start place, and captions it with the executable's date.
 */
#include "window/form1.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "window/form_description.h"
#include "window/handlers.h"

namespace lctune::window {
namespace {

constexpr Handlers<TForm1, 8> kHandlers("TForm1", {{
                                                      {"FormCreate", &TForm1::FormCreate},
                                                      {"Button1Click", &TForm1::Button1Click},
                                                      {"Button2Click", &TForm1::Button2Click},
                                                      {"Button3Click", &TForm1::Button3Click},
                                                      {"Button4Click", &TForm1::Button4Click},
                                                      {"Button5Click", &TForm1::Button5Click},
                                                      {"Button6Click", &TForm1::Button6Click},
                                                      {"ComboBox1Change", &TForm1::ComboBox1Change},
                                                  }});

}  // namespace

TForm1::TForm1(Form& form) : calc_(form), form_(form) {
  // The check runs before any event, so a misspelt handler name fails at start.
  kHandlers.CheckNamedBy(MainWindow());
}

bool TForm1::Knows(std::string_view handler) {
  return kHandlers.Knows(handler);
}

void TForm1::Handle(std::string_view handler) {
  kHandlers.Run(*this, handler);
}

void TForm1::FormCreate() {
  calc_.Reset();
  form_.MoveTo(kForm1.startLeft, kForm1.startTop);
  // The version date must fit an MS-DOS file date, as the caption always has.
  const auto date = form_.ExecutableDate();
  // Years 1980 to 2107 are the range an MS-DOS file date holds. A missing date is refused the same
  // way.
  if (!date || date->year < 1980 || date->year > 2107) {
    throw std::runtime_error(std::string(kDateEncodeError));
  }
  // The caption is kForm1.caption, then the separator, then the date in the short date form.
  form_.SetCaption(std::string(kForm1.caption) + std::string(kVersionDateSeparator) +
                   form_.ShortDate(*date));
}

}  // namespace lctune::window
