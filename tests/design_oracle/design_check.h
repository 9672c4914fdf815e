// Judges what design/ gave for one case against the MPFR oracle.
//
// A result agrees when it lies within 2 units in the last place of the exact
// result of the double inputs (0 for a snapped value, which must be the
// double nearest the preferred value; 1 for an elementary function's double,
// and 4 units of the 64-bit place for its extended value, 4 + 2 |y ln x| for
// Pow(x, y), whose error grows with the product). Where the exact
// result is ill-conditioned, a small difference of large terms, it agrees
// within 2^-60 of the sum of |x_i * dR/dx_i| over the inputs instead (that
// is, kappa * 2^-60 relative, kappa the condition number, estimated here by
// perturbing each input by 2^-100 of itself): those cases are counted apart.
// A measured coil's residual, f less the line's f, agrees within 2^-110 of
// its reading's f at least: the fit's own resolution, and finer than the
// oracle's where a reading alone sets the line through it.
//
// A fault agrees where the oracle finds no result. Where the two differ on
// whether a result exists, they still agree when the case lies within a hair
// of the boundary: some condition's margin within 2^-51 of the sum of
// |x_i * dm/dx_i| (about 4 units in the last place of the inputs, weighed by
// how much each moves it), so that a held double or the inputs' last bits
// could move it across. Those are counted apart too, as are overflow faults
// at the ends of the double range (an input beyond 2^+-1000), where a fault
// is an answer even where the exact result is a double.

#pragma once

#include <map>
#include <span>
#include <string>

#include "design_oracle/design_calls.h"

namespace design_oracle {

struct Tally {
  long lines = 0;         // cases
  long values = 0;        // results compared
  long relaxedLines = 0;  // cases that needed the condition-number bound
  long relaxedValues = 0;
  long hair = 0;         // existence differing within a hair of the boundary
  long faults = 0;       // faults agreed
  long rangeFaults = 0;  // overflow faults at the ends of the double range
  long mismatches = 0;
  double worstUlps = 0;      // of the results within the strict bound
  double worstExtended = 0;  // elementary: in 64-bit places
  double worstOfBound = 0;   // the same as a share of its bound
  std::map<char, long> faultLetters;
};

class Checker {
 public:
  // "" when the outcome agrees, else what differs.
  std::string Check(char kind, std::span<const double> inputs,
                    const lctune::design_cases::Outcome& got);
  const std::map<char, Tally>& tallies() const { return tallies_; }
  // One line per kind, and the totals.
  std::string Summary() const;

 private:
  std::map<char, Tally> tallies_;
};

}  // namespace design_oracle
