// TForm1: the main window's handlers. A back end builds the controls from the
// description and calls Handle() with the handler name an event names there;
// any error a handler raises goes back to the back end's one dispatcher.
#pragma once

#include <string>
#include <string_view>

#include "window/calculator.h"
#include "window/controls.h"

namespace lctune::window {

inline constexpr std::string_view kVersionDateSeparator = "   Version date: ";
inline constexpr std::string_view kDateEncodeError = "Invalid argument to date encode";

class TForm1 {
 public:
  // Throws std::logic_error when the description names a handler this class
  // does not have, so that a misspelt event fails at start rather than doing
  // nothing when clicked.
  explicit TForm1(Form& form);

  // Whether a handler of this name exists.
  static bool Knows(std::string_view handler);
  // Runs the named handler; throws std::logic_error for an unknown name.
  void Handle(std::string_view handler);

  void FormCreate();
  void Button1Click() { calc_.CalcFrequencies(); }
  void Button2Click() { calc_.CalcStrayC(); }
  void Button3Click() { form_.Quit(); }
  void Button4Click() { calc_.CalcCaps(); }
  void Button5Click() { calc_.CalcInductance(); }
  void Button6Click() { calc_.Clear(); }
  void ComboBox1Change() { calc_.UnitChange(); }

  const Calculator& Calc() const { return calc_; }

 private:
  Calculator calc_;
  Form& form_;
};

}  // namespace lctune::window
