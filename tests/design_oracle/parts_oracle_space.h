// The space a parts search covers, by the rule of design/parts.h computed
// here at 256 bits, with the widening that tests the rule's claims. Shared
// by the parts oracle's files only.
#pragma once

#include <vector>

#include "design_oracle/parts_oracle.h"

namespace design_oracle::parts_space {

// The doubles nearest the members of a series (0..5 = E6..E192) from lo to hi.
std::vector<double> Members(int series, double lo, double hi);

// A tank or an L, and whether design/'s rule holds it (else it is only in
// the widening around the rule's edges).
struct TankX {
  PartsX parts;  // no fixed part, no trimmer yet
  bool inRule = true;
};

struct SpaceX {
  bool valid = false;
  Big Va, Vb, Cva, Cvb;
  bool edgeHair = false;  // a member within a hair of an edge of the rule
  std::vector<TankX> tanks;
  std::vector<double> inductors;  // with L free: the E12 ones the rule holds
  std::vector<std::pair<double, double>> trimmers;
};

// Every tank the rule names, and those of the widening.
SpaceX SpaceOf(const PartsSearchX& request);

}  // namespace design_oracle::parts_space
