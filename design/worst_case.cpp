/*
 * Finds a tuned tank's band edges at the tolerance corners and under temperature drift.
 * FrequencyAt rebuilds the tank's total C with scaled parts: the varicap's C by v, the trimmer,
 * padder and Cs by c, and L by l, combined by layout, then passes it to ResonantFrequency.
 * WorstCase takes the low edge at V0 with every factor at its lower limit and the high edge at V1
 * with every factor at its upper limit. TemperatureDrift takes both edges unscaled and derives
 * each edge's change from the coefficients in closed form.
 */
#include "design/worst_case.h"

#include <cmath>
#include <string>

#include "core/elementary.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;

// f at V with L scaled by l, every fixed capacitor by c and the varicap by v.
Extended FrequencyAt(const Curve& curve, const Tank& tank, double V, Extended l, Extended c,
                     Extended v) {
  // The tank is checked on every call, before anything is computed from it.
  tank.Check();
  if (!std::isfinite(V)) throw DesignFault("a voltage must be finite");
  const Extended Cv = curve.CExtended(V) * v;
  // The fixed parts scaled in the working precision, not held one by one.
  Extended branch = 0;
  {
    const Extended T = Extended{tank.trimmer.value_or(0)} * c;
    // The padder counts only when present and the layout is not None; otherwise the None case adds
    // the trimmer straight to the varicap.
    const bool padded = tank.padder && tank.layout != Layout::None;
    const Extended P = padded ? Extended{*tank.padder} * c : Extended{0};
    switch (padded ? tank.layout : Layout::None) {
      case Layout::Across:
        // Varicap and trimmer in parallel, then in series with the padder: Cv 20, T 10 and P 30
        // give 30 * 30 / 60 = 15 pF.
        branch = (Cv + T) * P / (Cv + T + P);
        break;
      case Layout::Series:
        // The padder is in series with the varicap alone and the trimmer is across the pair: Cv 20
        // and P 20 give 10 pF plus T.
        branch = Cv * P / (Cv + P) + T;
        break;
      case Layout::None:
        branch = Cv + T;
        break;
    }
  }
  return ResonantFrequency(Extended{tank.L} * l, Extended{tank.Cs} * c + branch);
}

Extended Factor(double percent, int sign) {
  // For example 5 % with sign -1 gives 0.95, and with sign 1 gives 1.05.
  return Extended{1} + Extended{percent} / 100 * sign;
}

void CheckPercent(double value, const char* what) {
  // Keeping the value below 100 % keeps every lower factor, 1 - p/100, above 0.
  if (!std::isfinite(value) || value < 0 || value >= 100) {
    throw DesignFault(std::string("the tolerance of ") + what + " must be 0 % to below 100 %");
  }
}

}  // namespace

Corners WorstCase(const Curve& curve, const Tank& tank, double V0, double V1, Band wanted,
                  const Tolerances& t) {
  CheckPercent(t.L, "L");
  CheckPercent(t.C, "the capacitors");
  CheckPercent(t.varicap, "the varicap");
  const double low =
      Hold(FrequencyAt(curve, tank, V0, Factor(t.L, -1), Factor(t.C, -1), Factor(t.varicap, -1)));
  const double high =
      Hold(FrequencyAt(curve, tank, V1, Factor(t.L, 1), Factor(t.C, 1), Factor(t.varicap, 1)));
  // Covered only when both corners still reach past the wanted band's ends.
  return {low, high, low <= wanted.fmin && high >= wanted.fmax};
}

Drift TemperatureDrift(const Curve& curve, const Tank& tank, double V0, double V1,
                       const TempCo& tempco) {
  if (!std::isfinite(tempco.L) || !std::isfinite(tempco.C) || !std::isfinite(tempco.span) ||
      std::fabs(tempco.L) > 1e5 || std::fabs(tempco.C) > 1e5 || tempco.span < 0 ||
      tempco.span > 1000) {
    throw DesignFault(
        "a temperature coefficient must lie within 100000 ppm/\u00b0C and the "
        "span within 0 to 1000 \u00b0C");
  }
  // Every capacitor scales alike, so f scales by 1 / sqrt(kL kC): the change
  // is f * expm1(-(log1p(aL) + log1p(aC)) / 2), with no difference to cancel.
  const auto change = [&](Extended f, int sign) {
    // ppm per degree times degrees over a million: 50 ppm/°C over 25 °C gives 0.00125.
    const Extended aL = Extended{tempco.L} * tempco.span / 1000000 * sign;
    const Extended aC = Extended{tempco.C} * tempco.span / 1000000 * sign;
    // With aL = aC = 0.001 the exponent is -0.0009995 and the change is about -0.0999 % of f; sign
    // -1 gives the cold side.
    return Hold(f * core::Expm1(core::Scale(core::Negate(core::Log1p(aL) + core::Log1p(aC)), -1)));
  };
  const Extended one = 1;
  const Extended low = FrequencyAt(curve, tank, V0, one, one, one);
  const Extended high = FrequencyAt(curve, tank, V1, one, one, one);
  // Each edge is followed by its change at +span, then at -span.
  return {Hold(low),  change(low, 1),  change(low, -1),
          Hold(high), change(high, 1), change(high, -1)};
}

}  // namespace lctune::design
