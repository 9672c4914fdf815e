// Errors the calculator reports to the user. Each carries the exact text the
// error box shows (before its closing full stop is added).
#pragma once

#include <stdexcept>
#include <string>

namespace lctune::core {

// Base of every error a command may raise; what() is the user-facing text.
class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A box text that is not a number: "'abc' is not a valid floating point value".
class ConversionError : public CalcError {
 public:
  explicit ConversionError(const std::string& text);
};

// The arithmetic faults. They are detected by explicit checks, never by traps.
class ArithmeticFault : public CalcError {
 public:
  using CalcError::CalcError;
};

class DivisionByZero : public ArithmeticFault {
 public:
  DivisionByZero() : ArithmeticFault("Floating point division by zero") {}
};

class InvalidOperation : public ArithmeticFault {
 public:
  InvalidOperation() : ArithmeticFault("Invalid floating point operation") {}
};

class Overflow : public ArithmeticFault {
 public:
  Overflow() : ArithmeticFault("Floating point overflow") {}
};

}  // namespace lctune::core
