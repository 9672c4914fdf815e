// TForm1: the main window's handlers. A back end builds the controls from the
// description and calls Handle() with the handler name an event names there;
// any error a handler raises goes back to the back end's one dispatcher.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/controls.h"
#include "window/calculator.h"

namespace lctune::window {

inline constexpr std::string_view kVersionDateSeparator = "   Version date: ";
inline constexpr std::string_view kDateEncodeError = "Invalid argument to date encode";

class TForm1 {
 public:
  explicit TForm1(toolkit::Form& form) : calc(form), form_(form) {}

  // Runs the named handler; false when no handler has that name.
  bool Handle(std::string_view handler);

  void FormCreate();
  void Button1Click() { calc.CalcFrequencies(); }
  void Button2Click() { calc.CalcStrayC(); }
  void Button3Click() { form_.Quit(); }
  void Button4Click() { calc.CalcCaps(); }
  void Button5Click() { calc.CalcInductance(); }
  void Button6Click() { calc.Clear(); }
  void ComboBox1Change() { calc.UnitChange(); }

  Calculator calc;

 private:
  toolkit::Form& form_;
};

}  // namespace lctune::window
