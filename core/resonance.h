// The parallel LC circuit: an inductance L in parallel with a stray
// capacitance and a tuning capacitance that swings from MinC to MaxC.
// f = 1 / (2*pi*sqrt(L*C)), solved for whichever quantities are missing.
//
// Working units throughout: L in microhenry, capacitances in picofarad,
// frequencies in megahertz. Every step runs in extended precision (a 64-bit
// mantissa, extended.h); the values the formulas call "held", and every
// result, are rounded to double.
//
// A fault stops the calculation and delivers no result at all:
//   DivisionByZero   a divisor is exactly zero (L = 0, a zero total capacitance,
//                    a zero frequency, or a held value that underflowed to 0);
//   InvalidOperation the square root of a negative number;
//   Overflow         a held value or a result beyond the range of a double.
// No infinity or not-a-number ever leaves these functions.
//
// Worked examples (the window's start-up values):
//   Frequencies(1, 5, 415, 10)        -> {MinF 7.765966..., MaxF 41.093629...}
//   StrayCapacitance(1, 10, 41.094)   -> 4.999729...
//   TuningCapacitances(1, 5, 7.766, 41.094) -> {MinC 9.999729..., MaxC 414.996325...}
//   Inductance(5, 10, 41.094)         -> 0.999981...
//   Frequencies(0, 5, 415, 10)        -> DivisionByZero
//   Frequencies(1, 5, -10, 10)        -> InvalidOperation
#pragma once

#include "core/extended.h"

namespace lctune::core {

// 2*pi with a 64-bit mantissa: 6.283185307179586477.
inline constexpr Extended TwoPi = ExtendedFromParts(0xC90FDAA22168C235, -61);

struct FrequencyRange {
  double MinF;  // with MaxC + StrayC
  double MaxF;  // with MinC + StrayC
};

struct TuningRange {
  double MinC;
  double MaxC;
};

FrequencyRange Frequencies(double L, double StrayC, double MaxC, double MinC);
double StrayCapacitance(double L, double MinC, double MaxF);
TuningRange TuningCapacitances(double L, double StrayC, double MinF, double MaxF);
double Inductance(double StrayC, double MinC, double MaxF);

// The number in the inductance box times microhenries per unit, held; and back.
double ToMicrohenries(double number, double InductanceFactor);
double FromMicrohenries(double L, double InductanceFactor);

}  // namespace lctune::core
