// Judges what design/ gave for the parts kinds 'A' and 'S' (parts_calls.h)
// against the parts oracle, by design_check.h's rules: each figure within 2
// units in the last place of the exact one, or within 2^-60 of its
// sensitivity to the inputs where it is ill-conditioned; a verdict (covered,
// what binds, aligned) the same unless some condition lies within a hair of
// its boundary. A search must list designs of its own space, covered, in
// the ranking's order, and the best that exist: the oracle's own search
// over that space (and past the edges its rule claims nothing lies beyond)
// must find no better, and as many as the count asks where there are.
#pragma once

#include <span>
#include <string>

#include "design_oracle/design_calls.h"
#include "design_oracle/design_check.h"

namespace design_oracle {

// "" when the outcome agrees; `relaxed` and `hair` say how it did.
std::string CheckParts(char kind, std::span<const double> inputs,
                       const lctune::design_cases::Outcome& got, Tally& tally, bool& relaxed,
                       bool& hair);

}  // namespace design_oracle
