/*
 * Solves the parallel LC resonance for the missing quantity in extended precision, with
 * intermediates and results rounded to double by Hold. Each public function goes through
 * ResonantFrequency or ResonantReactance, whose numerators carry the unit scaling.
 */
#include "core/resonance.h"

namespace lctune::core {
namespace {

#ifdef LCTUNE_X87_EXTENDED
static_assert(TwoPi == 6.283185307179586477L);
#endif

constexpr Extended kFrequencyNumerator = 1000;     // MHz from uH and pF
constexpr Extended kReactanceNumerator = 1000000;  // pF or uH from MHz

Extended SquareRoot(Extended radicand) {
  // A negative total C, as in Frequencies(1, 5, -10, 10), throws here instead of giving a NaN.
  if (radicand < 0) throw InvalidOperation();
  using std::sqrt;  // or the software type's own
  return sqrt(radicand);
}

// 1000 / (sqrt(C * L) * 2pi)
double ResonantFrequency(Extended C, double L) {
  return Hold(Divide(kFrequencyNumerator, SquareRoot(C * L) * TwoPi));
}

// 1000000 / (2pi * W * f), where W = 2pi * f * X was held by the caller.
double ResonantReactance(double W, double f) {
  return Hold(Divide(kReactanceNumerator, TwoPi * W * f));
}

}  // namespace

FrequencyRange Frequencies(double L, double StrayC, double MaxC, double MinC) {
  // The larger C gives the lower f: L 1 and C 415 + 5 = 420 give 1000 / (2pi * sqrt 420) ≈ 7.766
  // MHz.
  const double MinF = ResonantFrequency(Extended{MaxC} + StrayC, L);
  const double MaxF = ResonantFrequency(Extended{MinC} + StrayC, L);
  return {MinF, MaxF};
}

double StrayCapacitance(double L, double MinC, double MaxF) {
  // ResonantReactance then gives 1000000 / (4pi^2 f^2 L), the total C: f 41.094 and L 1 give about
  // 15 pF, and minus MinC 10 that leaves about 5.
  const double W = Hold(TwoPi * MaxF * L);
  const double total = ResonantReactance(W, MaxF);
  return Hold(Extended{total} - MinC);
}

TuningRange TuningCapacitances(double L, double StrayC, double MinF, double MaxF) {
  const double Wmin = Hold(TwoPi * MinF * L);
  const double Wmax = Hold(TwoPi * MaxF * L);
  const double MinC = Hold(Extended{ResonantReactance(Wmax, MaxF)} - StrayC);
  const double MaxC = Hold(Extended{ResonantReactance(Wmin, MinF)} - StrayC);
  return {MinC, MaxC};
}

double Inductance(double StrayC, double MinC, double MaxF) {
  // The same formula with C in place of L: 1000000 / (4pi^2 f^2 C) is L in uH.
  const double V = Hold(TwoPi * MaxF * (Extended{MinC} + StrayC));
  return ResonantReactance(V, MaxF);
}

double ToMicrohenries(double number, double InductanceFactor) {
  return Hold(Extended{number} * InductanceFactor);
}

double FromMicrohenries(double L, double InductanceFactor) {
  return Hold(Divide(L, InductanceFactor));
}

}  // namespace lctune::core
