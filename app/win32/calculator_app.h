// The calculator on Win32: the window built from its description, TForm1
// bound to it, and errors from any handler sent to the error box.
#pragma once

#include <string>

#include "toolkit/win32/win32_form.h"
#include "window/form1.h"

namespace lctune::app::win32 {

class CalculatorApp {
 public:
  CalculatorApp(HINSTANCE instance, const std::string& executablePath);

  // Raises the creation event (reporting any error it throws), then shows the
  // window as the process was asked to (normal, maximised or minimised).
  void Start(int showCommand);
  void Run() { form_.Run(); }

  toolkit::win32::Win32Form& Form() { return form_; }
  window::TForm1& Form1() { return form1_; }
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  toolkit::win32::Win32Form form_;
  window::TForm1 form1_;
};

}  // namespace lctune::app::win32
