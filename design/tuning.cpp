/*
 * Builds the tuning curve of a tank driven by a varicap Curve: each voltage goes through
 * Curve::Evaluate for C and dC/dV, then through the tank's branch and resonance for f and Kvco.
 * Tune gathers those points and their extremes, EvenVoltages and StepVoltages make the voltage
 * lists it takes, capped at kMaxPoints, and VoltageFor runs the path backwards, from f to a
 * varicap C through Tank::VaricapForExtended and then to a voltage through the curve's inverse.
 */
#include "design/tuning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/elementary.h"
#include "core/number_text.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;

void CheckRange(double V0, double V1) {
  if (!std::isfinite(V0) || !std::isfinite(V1) || !(V0 < V1)) {
    throw DesignFault("the voltage range must rise: " + Figure(V0) + " V to " + Figure(V1) + " V");
  }
}

}  // namespace

namespace {

// A point, with its Kvco unrounded for the figures made from it.
TunePoint Evaluated(const Curve& curve, const Tank& tank, double V, Extended& kvco) {
  Extended C, slope;
  curve.Evaluate(V, C, slope);
  const Extended total = Extended{tank.Cs} + tank.BranchExtended(C);
  const Extended f = ResonantFrequency(tank.L, total);
  // df/dV = -f / (2 C total) * d(branch)/dCv * dCv/dV
  kvco = core::Negate(f) / core::Scale(total, 1) * tank.BranchSlope(C) * slope;
  // -0 compares equal to 0, so this assignment only clears its sign.
  if (kvco == 0) kvco = 0;  // a flat curve's Kvco is 0, not -0
  return {V, Hold(C), Hold(total), Hold(f), Hold(kvco)};
}

}  // namespace

TunePoint At(const Curve& curve, const Tank& tank, double V) {
  tank.Check();
  if (!std::isfinite(V)) throw DesignFault("a voltage must be finite");
  Extended kvco;
  return Evaluated(curve, tank, V, kvco);
}

TuneResult Tune(const Curve& curve, const Tank& tank, const std::vector<double>& voltages) {
  if (voltages.size() < 2) throw DesignFault("a tuning curve needs two voltages or more");
  tank.Check();
  TuneResult result{curve.model(), {}, 0, 0, 0, 0, std::nullopt, std::nullopt};
  result.points.reserve(voltages.size());
  Extended lowest = 0, highest = 0;
  for (std::size_t k = 0; k < voltages.size(); ++k) {
    if (!std::isfinite(voltages[k])) throw DesignFault("a voltage must be finite");
    Extended kvco;
    result.points.push_back(Evaluated(curve, tank, voltages[k], kvco));
    if (k == 0 || kvco < lowest) lowest = kvco;
    if (k == 0 || kvco > highest) highest = kvco;
  }
  const auto& p = result.points;
  const auto [minF, maxF] = std::minmax_element(
      p.begin(), p.end(), [](const TunePoint& a, const TunePoint& b) { return a.f < b.f; });
  result.minF = minF->f;
  result.maxF = maxF->f;
  result.kvcoMin = Hold(lowest);
  result.kvcoMax = Hold(highest);
  // From the unrounded ends, so that each figure is rounded once.
  if (lowest > 0) {
    result.kvcoRatio = Hold(highest / lowest);
    result.kvcoGeomean = Hold(core::Root(highest * lowest));
  }
  return result;
}

std::vector<double> EvenVoltages(double V0, double V1, int count) {
  CheckRange(V0, V1);
  if (count < 2 || count > kMaxPoints) {
    throw DesignFault("the number of points must be 2 to " + std::to_string(kMaxPoints));
  }
  std::vector<double> voltages(static_cast<std::size_t>(count));
  const Extended span = Extended{V1} - V0;
  for (int k = 0; k + 1 < count; ++k) {
    voltages[static_cast<std::size_t>(k)] = Hold(Extended{V0} + span * k / (count - 1));
  }
  // Set directly so the last voltage is exactly V1, not a rounded sum; 0.5 to 10 in 20 points
  // steps by 0.5.
  voltages.back() = V1;
  return voltages;
}

std::vector<double> StepVoltages(double V0, double V1, double step) {
  CheckRange(V0, V1);
  if (!std::isfinite(step) || !(step > 0)) throw DesignFault("the step must be above 0 V");
  const Extended span = Extended{V1} - V0;
  // Checked before the loop, so a tiny step cannot build a huge list.
  if (span / step > Extended{kMaxPoints - 1}) {
    throw DesignFault("a step of " + Figure(step) + " V makes more than " +
                      std::to_string(kMaxPoints) + " points");
  }
  std::vector<double> voltages;
  // A last step within a billionth of a step of V1 is V1 itself.
  const Extended last = Extended{V1} - Extended{step} * Extended{1e-9};
  for (int k = 0;; ++k) {
    const Extended V = Extended{V0} + Extended{step} * k;
    if (!(V < last)) break;
    voltages.push_back(Hold(V));
  }
  voltages.push_back(V1);
  return voltages;
}

double VoltageFor(const Curve& curve, const Tank& tank, double f, double V0, double V1) {
  CheckRange(V0, V1);
  if (!std::isfinite(f) || !(f > 0)) throw DesignFault("the frequency must be above 0 MHz");
  tank.Check();
  const Extended Cv = tank.VaricapForExtended(f);
  double V = 0;
  try {
    V = Hold(curve.VoltageForExtended(Cv));
  } catch (const DesignFault&) {
    throw DesignFault(Figure(f) + " MHz needs a varicap C of " + Figure(Hold(Cv)) +
                      " pF, which the curve reaches at no voltage it knows");
  }
  // A frequency at an end of the range comes back within rounding of it.
  const double slack = 1e-12 * std::max(1.0, std::max(std::fabs(V0), std::fabs(V1)));
  if (V < V0 && V >= V0 - slack) V = V0;
  if (V > V1 && V <= V1 + slack) V = V1;
  if (V < V0 || V > V1) {
    throw DesignFault(Figure(f) + " MHz is reached at " + Figure(V) + " V, outside " + Figure(V0) +
                      " V to " + Figure(V1) + " V");
  }
  return V;
}

}  // namespace lctune::design
