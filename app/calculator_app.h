// The calculator as an application, written once for every toolkit: the
// window a back end builds from the description, TForm1 bound to it, and
// whatever a handler throws sent to the error box under the application's
// title.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/error_box.h"
#include "window/form1.h"
#include "window/form_description.h"

namespace lctune::app {

// Window: a back end's form, both a window::Form and a toolkit::Dispatcher.
template <typename Window>
class CalculatorApp {
 public:
  // executablePath names the application; the rest builds the window.
  template <typename... WindowArgs>
  explicit CalculatorApp(std::string_view executablePath, WindowArgs&&... windowArgs)
      : title_(ApplicationTitle(executablePath)),
        form_(std::forward<WindowArgs>(windowArgs)...),
        form1_(form_) {
    form_.SetHandler([this](std::string_view handler) { form1_.Handle(handler); });
    form_.SetErrorReporter(
        [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
  }
  CalculatorApp(const CalculatorApp&) = delete;
  CalculatorApp& operator=(const CalculatorApp&) = delete;

  // Raises the creation event, reporting any error it throws before the
  // window is first shown, then shows the window.
  void Start() {
    form_.Dispatch(window::kForm1.onCreate);
    form_.Show();
  }

  Window& Form() { return form_; }
  window::TForm1& Form1() { return form1_; }
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  Window form_;
  window::TForm1 form1_;
};

}  // namespace lctune::app
