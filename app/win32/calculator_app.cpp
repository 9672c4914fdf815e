#include "app/win32/calculator_app.h"

#include "app/error_box.h"
#include "core/fpenv.h"
#include "window/form_description.h"

namespace lctune::app::win32 {

CalculatorApp::CalculatorApp(HINSTANCE instance, const std::string& executablePath)
    : title_(ApplicationTitle(executablePath)), form_(instance, executablePath), form1_(form_) {
  form_.SetHandler([this](std::string_view handler) { form1_.Handle(handler); });
  form_.SetErrorReporter([this](std::string_view message) { ReportError(message); });
}

void CalculatorApp::Start(int showCommand) {
  form_.Dispatch(window::kForm1.onCreate);
  form_.Show(showCommand);
}

void CalculatorApp::ReportError(std::string_view message) {
  // A fault leaves nothing pending for the next calculation.
  core::SetArithmeticEnvironment();
  form_.ShowMessage(ErrorBoxText(message), title_, toolkit::MessageIcon::Stop);
}

}  // namespace lctune::app::win32
