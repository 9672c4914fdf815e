// The corner circuits alignment works on, shared by alignment.cpp and
// alignment_corners.cpp only.
#pragma once

#include <array>

#include "core/extended.h"
#include "design/alignment.h"

namespace lctune::design {
namespace alignment {

// One corner's tank: the L in the circuit, the varicap's factor, the padder
// in the corner and the C beside the trimmer once aligned; with the
// varicap's C times its factor and the C in all at Va (and with a slug at
// Vb too), from which the edges are found by differences.
struct Circuit {
  Layout layout = Layout::None;
  bool padded = false;
  core::Extended L = 1, k = 1, P = 0, u = 0;
  core::Extended ka = 0, totalA = 0, kb = 0, totalB = 0;
};

// The branch with the varicap at kv (its C times the corner's factor).
core::Extended Branch(const Circuit& c, core::Extended kv);

void CheckTempCo(const TempCo& tempco);

}  // namespace alignment

struct Aligner::State {
  const Aligner& aligner;
  TankParts tank;
  TankAlignment result;
  int count = 0;
  std::array<Corner, 16> corners{};
  std::array<alignment::Circuit, 16> circuits{};
  alignment::Circuit nominal;
};

}  // namespace lctune::design
