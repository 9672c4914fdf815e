/*
 * Computes the tank's resonance in core::Extended precision: the tuning branch from varicap,
 * trimmer and padder, its slope, the frequency, and the inverse that finds the varicap C for a
 * frequency. The double methods each run Check, and CheckVaricap where given a varicap C, then
 * round the Extended result with Hold; the Extended methods skip those checks and leave them to
 * their callers.
 */
#include "design/tank.h"

#include <cmath>
#include <string>

#include "core/elementary.h"
#include "core/number_text.h"
#include "core/resonance.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;

// With f in MHz and L in uH, C = 1 / (w^2 L) comes out as 1e-6 F over w^2 L, which is 1e6 pF over
// it.
const Extended kMegaReactance = 1000000;  // pF or uH from MHz

}  // namespace

const char* LayoutName(Layout layout) {
  return NameOf(kLayoutNames, layout).data();
}

Extended ResonantFrequency(Extended L, Extended Ctotal) {
  const Extended product = L * Ctotal;
  // The negated test also rejects a NaN product. With uH and pF, sqrt(L C) is in nanoseconds, so
  // 1000 over 2 pi times it is in MHz: L 1, C total 15 gives 1000 / (2 pi * 3.873) = 41.09.
  if (!(product > 0)) {
    throw DesignFault("the tank does not resonate: L x C total is " +
                      Figure(static_cast<double>(product)) + " uH pF");
  }
  return Extended{1000} / (core::Root(product) * core::TwoPi);
}

Extended ResonantCapacitance(Extended L, Extended f) {
  const Extended w = core::TwoPi * f;
  const Extended divisor = w * w * L;
  if (!(divisor > 0)) throw DesignFault("L and f must be above 0");
  return kMegaReactance / divisor;
}

Extended ResonantInductance(Extended Ctotal, Extended f) {
  return ResonantCapacitance(Ctotal, f);  // the same relation, symmetric in L and C
}

void Tank::Check() const {
  const auto bad = [](double x, bool zero) {
    return !std::isfinite(x) || x < 0 || (!zero && x == 0);
  };
  if (bad(L, false)) throw DesignFault("L must be above 0 uH");
  if (bad(Cs, true)) throw DesignFault("the stray C must be 0 pF or more");
  if (trimmer && bad(*trimmer, true)) throw DesignFault("the trimmer must be 0 pF or more");
  if (padder && bad(*padder, false)) throw DesignFault("the padder must be above 0 pF");
}

namespace {

void CheckVaricap(double Cv) {
  if (!std::isfinite(Cv) || !(Cv > 0)) throw DesignFault("the varicap's C must be above 0 pF");
}

}  // namespace

Extended Tank::BranchExtended(Extended Cv) const {
  const Extended T = trimmer.value_or(0);
  switch (layout) {
    case Layout::None:
      return Cv + T;
    case Layout::Across: {
      const Extended x = Cv + T;
      if (!padder) return x;
      const Extended P = *padder;
      return x * P / (x + P);
    }
    case Layout::Series: {
      if (!padder) return Cv + T;
      const Extended P = *padder;
      return Cv * P / (Cv + P) + T;
    }
  }
  return Cv + T;
}

Extended Tank::BranchSlope(Extended Cv) const {
  // The derivative of x P / (x + P) by x is P^2 / (x + P)^2, and x moves one for one with Cv in
  // both layouts; without a padder or with Layout::None the branch is Cv plus a constant.
  if (!padder || layout == Layout::None) return 1;
  const Extended P = *padder;
  const Extended x = layout == Layout::Across ? Cv + trimmer.value_or(0) : Cv;
  const Extended q = P / (x + P);
  return q * q;
}

double Tank::Branch(double Cv) const {
  Check();
  CheckVaricap(Cv);
  return Hold(BranchExtended(Cv));
}

double Tank::Total(double Cv) const {
  Check();
  CheckVaricap(Cv);
  return Hold(Extended{Cs} + BranchExtended(Cv));
}

double Tank::Frequency(double Cv) const {
  Check();
  CheckVaricap(Cv);
  return Hold(ResonantFrequency(L, Extended{Cs} + BranchExtended(Cv)));
}

double Tank::VaricapFor(double f) const {
  Check();
  if (!std::isfinite(f) || !(f > 0)) throw DesignFault("the frequency must be above 0 MHz");
  return Hold(VaricapForExtended(f));
}

Extended Tank::VaricapForExtended(Extended f) const {
  const Extended branch = ResonantCapacitance(L, f) - Cs;
  const Extended T = trimmer.value_or(0);
  Extended Cv = branch - T;
  if (padder && layout != Layout::None) {
    const Extended P = *padder;
    // Undo the series padder: x P / (x + P) = y gives x = y P / (P - y).
    const Extended y = layout == Layout::Across ? branch : branch - T;
    // With x above 0, x P / (x + P) lies strictly between 0 and P, so a y outside that has no
    // positive x. Example: L 1, Cs 5, Across, T 10, P 100, aiming at branch 23.0769 gives x = 30,
    // so Cv = 20.
    if (!(y > 0) || !(y < P))
      Cv = -1;
    else
      Cv = y * P / (P - y) - (layout == Layout::Across ? T : Extended{0});
  }
  // The -1 from the padder case lands here, as do 0 and NaN.
  if (!(Cv > 0)) {
    throw DesignFault("the tank reaches " + Figure(static_cast<double>(f)) +
                      " MHz with no positive varicap C");
  }
  return Cv;
}

}  // namespace lctune::design
