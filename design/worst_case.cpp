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
  tank.Check();
  if (!std::isfinite(V)) throw DesignFault("a voltage must be finite");
  const Extended Cv = curve.CExtended(V) * v;
  // The fixed parts scaled in the working precision, not held one by one.
  Extended branch = 0;
  {
    const Extended T = Extended{tank.trimmer.value_or(0)} * c;
    const bool padded = tank.padder && tank.layout != Layout::None;
    const Extended P = padded ? Extended{*tank.padder} * c : Extended{0};
    switch (padded ? tank.layout : Layout::None) {
      case Layout::Across:
        branch = (Cv + T) * P / (Cv + T + P);
        break;
      case Layout::Series:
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
  return Extended{1} + Extended{percent} / 100 * sign;
}

void CheckPercent(double value, const char* what) {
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
  const Extended one = 1;
  const auto factor = [&](double ppm, int sign) {
    return one + Extended{ppm} * tempco.span / 1000000 * sign;
  };
  const auto at = [&](double V, int sign) {
    return FrequencyAt(curve, tank, V, factor(tempco.L, sign), factor(tempco.C, sign),
                       factor(tempco.C, sign));
  };
  const Extended low = at(V0, 0), high = at(V1, 0);
  return {Hold(low),  Hold(at(V0, 1) - low),  Hold(at(V0, -1) - low),
          Hold(high), Hold(at(V1, 1) - high), Hold(at(V1, -1) - high)};
}

}  // namespace lctune::design
