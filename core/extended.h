// The working precision of the formulas: a 64-bit mantissa, rounding to
// nearest with ties to even, and an exponent range wide enough that no unheld
// step can overflow or underflow. On x86 that is the x87's long double; on
// every other processor (and on x86 too with LCTUNE_SOFT_EXTENDED) the same
// format in software, which gives the same results to the bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors.h"
#include "core/soft_extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(LCTUNE_SOFT_EXTENDED)
#define LCTUNE_X87_EXTENDED 1
#endif

namespace lctune::core {

#ifdef LCTUNE_X87_EXTENDED
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent >= 16384,
              "on x86 lctune needs the x87's long double (GCC, Clang or mingw-w64); "
              "-DLCTUNE_SOFT_EXTENDED=ON computes without it");
#else
using Extended = SoftExtended;
#endif

// significand * 2^exponent, exactly; for constants.
constexpr Extended ExtendedFromParts(std::uint64_t significand, int exponent) {
#ifdef LCTUNE_X87_EXTENDED
  Extended value = static_cast<Extended>(significand);
  for (; exponent > 0; --exponent) value *= 2;
  for (; exponent < 0; ++exponent) value /= 2;
  return value;
#else
  return SoftExtended::FromParts(false, significand, exponent);
#endif
}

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
