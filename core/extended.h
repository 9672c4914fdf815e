// The working precision of the formulas: a 64-bit mantissa and an exponent
// range wide enough that no unheld step can overflow or underflow.
#pragma once

#include <cmath>
#include <limits>

#include "core/errors.h"

namespace lctune::core {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent >= 16384,
              "lctune needs a long double with a 64-bit mantissa and a 15-bit exponent "
              "(x87 extended precision, as on x86-64 with GCC, Clang or mingw-w64)");

// Rounds an extended value to a double, as every held intermediate and every
// result is. Underflow to a subnormal or zero passes silently; a value beyond
// the range of a double is the overflow fault.
inline double Hold(Extended value) {
  const double held = static_cast<double>(value);
  if (std::isinf(held)) throw Overflow();
  return held;
}

// A quotient whose divisor is exactly zero is the division-by-zero fault.
inline Extended Divide(Extended dividend, Extended divisor) {
  if (divisor == 0) throw DivisionByZero();
  return dividend / divisor;
}

}  // namespace lctune::core
