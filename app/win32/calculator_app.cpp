/*
 * Wires the Win32 calculator: each handler name the form raises goes to TForm1, and each handler
 * error goes to the error box titled after the executable. Start dispatches the creation handler
 * before the window shows.
 */
#include "app/win32/calculator_app.h"

#include "app/error_box.h"
#include "window/form_description.h"

namespace lctune::app::win32 {

// title_ and form_ are declared before form1_, so form1_ binds to an already-built form.
CalculatorApp::CalculatorApp(HINSTANCE instance, const std::string& executablePath)
    : title_(ApplicationTitle(executablePath)), form_(instance, executablePath), form1_(form_) {
  form_.SetHandler([this](std::string_view handler) { form1_.Handle(handler); });
  form_.SetErrorReporter(
      [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
}

void CalculatorApp::Start(int showCommand) {
  form_.Dispatch(window::kForm1.onCreate);
  form_.Show(showCommand);
}

}  // namespace lctune::app::win32
