// The tuning curve a PLL sees: over a voltage range, the varicap's C, the
// total C, f and Kvco = df/dV in MHz/V (from the curve's derivative, not a
// difference of neighbours), and the figures a PLL designer works with.
//
//   Tune(SampleCurve(BB135), Tank{1, 5}, EvenVoltages(0.5, 10, 20))
//     -> 20 points from 0.5 V to 10 V; min_f at 0.5 V, max_f at 10 V;
//        kvco_ratio = kvco_max / kvco_min, kvco_geomean = sqrt(min * max)
//   VoltageFor(curve, tank, f, 0.5, 10) -> the V where the tank reaches f, or
//     DesignFault "7.5 MHz is reached at 11.2 V, outside 0.5 V to 10 V"
#pragma once

#include <optional>
#include <vector>

#include "design/tank.h"
#include "design/varicap.h"

namespace lctune::design {

struct TunePoint {
  double V;
  double C;       // the varicap
  double Ctotal;  // the tank's
  double f;       // MHz
  double kvco;    // MHz per volt
};

struct TuneResult {
  Model model;
  std::vector<TunePoint> points;  // by rising V
  double minF, maxF;              // MHz, over the range (at its ends: f is monotone in V)
  double kvcoMin, kvcoMax;
  // None where Kvco reaches 0 (or changes sign) within the range.
  std::optional<double> kvcoRatio, kvcoGeomean;
};

TunePoint At(const Curve& curve, const Tank& tank, double V);

// The curve at each voltage (rising; at least two).
TuneResult Tune(const Curve& curve, const Tank& tank, const std::vector<double>& voltages);

inline constexpr int kMaxPoints = 1000001;
// `count` voltages from V0 to V1 (V0 < V1, count 2 to kMaxPoints), evenly
// spaced: V0 + (V1 - V0) * k / (count - 1), the last exactly V1.
std::vector<double> EvenVoltages(double V0, double V1, int count);
// V0 + k * step while below V1, then V1 itself; DesignFault past kMaxPoints.
std::vector<double> StepVoltages(double V0, double V1, double step);

// The voltage within V0..V1 at which the tank resonates at f (solved).
double VoltageFor(const Curve& curve, const Tank& tank, double f, double V0, double V1);

}  // namespace lctune::design
