// The edges the random cases seldom reach, by name: the headers' worked
// examples, every sample varicap, fits at the boundary of existence, a band
// exactly at the swing's limit, a padder of 1e6 pF, bin edges of the
// preferred series, where the six-digit text changes form, and inputs at the
// ends of the double range. The case file carries them (marked '*'), and the
// oracle suite judges them on every build.
#pragma once

#include <vector>

namespace design_oracle {

struct NamedCase {
  const char* name;
  char kind;  // as design_calls.h lists the kinds
  std::vector<double> inputs;
};

const std::vector<NamedCase>& NamedCases();

}  // namespace design_oracle
