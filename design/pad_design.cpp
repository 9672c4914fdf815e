/*
 * Turns Pad's exact solutions into buildable designs. The varicap's capacitance at the two ends of
 * the voltage range is passed to Pad. Each solution's trimmer and padder are then snapped to the
 * requested preferred series. The tank made by those snapped parts is measured for its frequencies
 * at V0 and V1, the voltages that reach the band's ends, its worst case and, where a temperature
 * coefficient is given, its drift.
 */
#include "design/pad_design.h"

#include <cmath>

#include "design/fault.h"

namespace lctune::design {
namespace {

std::optional<double> SnapPart(const std::optional<double>& value, Series series) {
  // An absent part, such as a padder-only solution's trimmer, stays absent rather than being
  // snapped.
  if (!value) return std::nullopt;
  // A part of 0 pF is no part.
  if (*value == 0) return std::nullopt;
  return Snap(*value, series);
}

std::optional<double> VoltageWithin(const Curve& curve, const Tank& tank, double f, double V0,
                                    double V1) {
  try {
    return VoltageFor(curve, tank, f, V0, V1);
  } catch (const DesignFault&) {
    return std::nullopt;
  }
}

}  // namespace

PadDesign DesignPads(const Curve& curve, const PadRequest& request) {
  const double V0 = request.V0, V1 = request.V1;
  if (!std::isfinite(V0) || !std::isfinite(V1) || !(V0 < V1)) {
    throw DesignFault("the voltage range must rise");
  }
  // Cmin is read at V1 and Cmax at V0, and Pad refuses the pair unless Cmin is below Cmax.
  PadDesign design{curve.C(V1), curve.C(V0), {}, {}};
  const PadResult exact =
      Pad(request.band, design.Cmin, design.Cmax, request.Cs, request.L, request.layouts);
  design.reason = exact.reason;
  for (const PadSolution& solution : exact.solutions) {
    DesignedSolution d{solution, {}, {}, std::nullopt};
    PadSolution snappedParts = solution;
    snappedParts.trimmer = SnapPart(solution.trimmer, request.series);
    snappedParts.padder = SnapPart(solution.padder, request.series);
    const Tank tank = snappedParts.TankWith(request.Cs);
    d.snapped = {request.series,
                 snappedParts.trimmer,
                 snappedParts.padder,
                 At(curve, tank, V0).f,
                 At(curve, tank, V1).f,
                 VoltageWithin(curve, tank, request.band.fmin, V0, V1),
                 VoltageWithin(curve, tank, request.band.fmax, V0, V1)};
    d.worst = WorstCase(curve, tank, V0, V1, request.band, request.tolerances);
    if (request.tempco) d.drift = TemperatureDrift(curve, tank, V0, V1, *request.tempco);
    design.solutions.push_back(d);
  }
  return design;
}

Tank SnappedTank(const DesignedSolution& solution, double Cs) {
  Tank tank = solution.exact.TankWith(Cs);
  tank.trimmer = solution.snapped.trimmer;
  tank.padder = solution.snapped.padder;
  return tank;
}

}  // namespace lctune::design
