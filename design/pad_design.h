// A whole padding design as a builder reads it: every exact solution, its
// parts snapped to a preferred series with the band those parts give and the
// voltages at which they reach the wanted band's ends, and its worst case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/padding.h"
#include "design/preferred.h"
#include "design/worst_case.h"

namespace lctune::design {

struct PadRequest {
  Band band;
  double Cs = 0;
  std::optional<double> L;      // none: solve it (trimmer only, padder only)
  double V0 = 0, V1 = 0;        // the tuning voltage range, V0 < V1
  std::vector<Layout> layouts;  // with L given; empty: both
  Series series = Series::E12;
  Tolerances tolerances;
  std::optional<TempCo> tempco;
};

struct SnappedDesign {
  Series series;
  std::optional<double> trimmer, padder;   // pF, preferred values
  double minF, maxF;                       // MHz, at V0 and V1 with those parts
  std::optional<double> vAtFmin, vAtFmax;  // where they reach the wanted ends; none outside V0..V1
};

struct DesignedSolution {
  PadSolution exact;
  SnappedDesign snapped;
  Corners worst;  // of the snapped design
  std::optional<Drift> drift;
};

struct PadDesign {
  double Cmin, Cmax;  // the varicap at V1 and at V0
  std::vector<DesignedSolution> solutions;
  std::string reason;  // why there are none (or why some kinds are missing)
};

PadDesign DesignPads(const Curve& curve, const PadRequest& request);

// The snapped design's tank: the exact one with the preferred parts.
Tank SnappedTank(const DesignedSolution& solution, double Cs);

}  // namespace lctune::design
