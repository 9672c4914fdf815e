// The parts kinds' cases for the design case file: named edges, and random
// amateur-band designs (3.6 to 100 MHz, bands 2 to 10 % wide, the sample
// varicaps and others, strays, tolerances, tempcos and slugs as builders
// meet them), some with parts the search chose and some with parts near them.
#pragma once

#include <functional>
#include <vector>

#include "design_oracle/named_cases.h"
#include "support/random_values.h"

namespace design_oracle {

std::vector<NamedCase> PartsNamedCases();

struct PartsFamily {
  char kind;
  int count;
  std::function<std::vector<double>(lctune::testing_support::RandomValues&)> make;
};
std::vector<PartsFamily> PartsFamilies();

// An amateur-band setup as the kinds' inputs list it (parts_calls.h), with
// the search's own defaults: tolerances L 5 %, C 5 %, varicap 10 %, margin
// 5 %, no tempco, a fixed L.
struct BandSetup {
  std::vector<double> curve;  // as the case file writes a curve
  double Cs = 5, fmin = 7, fmax = 7.2, V0 = 1, V1 = 8;
  double marginPercent = 1, margin = 5;
  double tolL = 5, tolC = 5, tolV = 10;
  double hasTempco = 0, tcL = 0, tcC = 0, span = 0;
  double lAdjust = 0;
  std::vector<double> Inputs() const;
};
// The BB135 of the README's example: 1..8 V, stray 5 pF, 7..7.2 MHz.
BandSetup ReadmeSetup();
BandSetup RandomSetup(lctune::testing_support::RandomValues& r);

}  // namespace design_oracle
