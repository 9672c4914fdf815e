// The band at the worst corners of the parts' tolerances and of temperature.
// f falls with L and with every C, so the low edge is highest with everything
// at its lower limit and the high edge lowest with everything at its upper
// limit: each edge has one corner.
//
//   tolerances L 5 %, fixed C 5 %, varicap 10 %:
//     low edge  = f at V0 with L * 0.95, trimmer and padder * 0.95, varicap C * 0.90, Cs * 0.95
//     high edge = f at V1 with L * 1.05, ... * 1.05, varicap C * 1.10
//   covered when low edge <= wanted fmin and high edge >= wanted fmax.
#pragma once

#include <optional>

#include "design/padding.h"
#include "design/tuning.h"

namespace lctune::design {

struct Tolerances {
  double L = 0;        // per cent
  double C = 0;        // the fixed capacitors (trimmer, padder, stray), per cent
  double varicap = 0;  // per cent
};

struct TempCo {
  double L = 0;     // ppm per degree C
  double C = 0;     // ppm per degree C, every capacitor
  double span = 0;  // degrees C either side of the reference
};

struct Corners {
  double lowEdge;   // MHz: the highest the band's bottom can be
  double highEdge;  // MHz: the lowest its top can be
  bool covered;     // the wanted band still lies inside
};

Corners WorstCase(const Curve& curve, const Tank& tank, double V0, double V1, Band wanted,
                  const Tolerances& tolerances);

struct Drift {
  // MHz at the reference temperature, and the change at +span and -span.
  double lowEdge, lowAtHot, lowAtCold;
  double highEdge, highAtHot, highAtCold;
};

Drift TemperatureDrift(const Curve& curve, const Tank& tank, double V0, double V1,
                       const TempCo& tempco);

}  // namespace lctune::design
