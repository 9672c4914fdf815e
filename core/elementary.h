// Logarithms, exponentials and powers in the working precision, built from
// its sum, difference, product and quotient alone. Those four are correctly
// rounded by the x87 and by the software type alike, so these functions give
// the same bits on every processor, where the platforms' own log and pow do
// not. Log, Log1p, Exp and Expm1 are accurate to a few units in the 64-bit
// last place. Pow's error grows with |exponent * log(base)|, the product's
// rounding magnified by the exponential, to about that many units; a double
// made from it stays within an ulp while the product is below 2^10.
//
// Worked examples (the exact values rounded to a double):
//   Log(2)              -> 0.6931471805599453
//   Log1p(1e-10)        -> 9.9999999995e-11
//   Exp(1)              -> 2.718281828459045
//   Pow(10, 0.5)        -> 3.1622776601683795
//   Log(0), Log(-1)     -> InvalidOperation
//   Exp(20000)          -> Overflow (far beyond a double, and then beyond anything held)
#pragma once

#include "core/extended.h"

namespace lctune::core {

// x * 2^k, exactly.
Extended Scale(Extended x, int k);
Extended Negate(Extended x);
Extended Abs(Extended x);

// x > 0, else InvalidOperation.
Extended Log(Extended x);
// log(1 + x) for x > -1, accurate for x near 0.
Extended Log1p(Extended x);
// |x| up to 11000; beyond that Overflow (or 0 for a large negative x).
Extended Exp(Extended x);
// e^x - 1, accurate for x near 0.
Extended Expm1(Extended x);
// base > 0: exp(exponent * log(base)).
Extended Pow(Extended base, Extended exponent);
// The square root in the working precision; radicand < 0 is InvalidOperation.
Extended Root(Extended radicand);

}  // namespace lctune::core
