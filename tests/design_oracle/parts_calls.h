// The parts search's kinds of the design case file (design_calls.h), run
// through design/:
//
// A setup is: curve Cs fmin fmax V0 V1 marginPercent margin tolL tolC
// tolVaricap hasTempco tcL tcC span lAdjust. Parts are: layout (0 no
// padder, 1 across, 2 series) L padderCount p1 p2 hasFixed fixed tmin tmax.
//   A  setup parts                 -> Va Vb, then the design's record
//   S  setup hasL L series padderParts layouts hasTrimmer tmin tmax count
//                                  -> Va Vb n, then per design: parts room
//                                     record; with n 0: binding, hasNearest
//                                     [parts record], hasOtherL [parts room
//                                     record]
// A record: covered binding aligned, then where aligned tNom tLow tHigh
// slugNom slugLow slugHigh lowMargin highMargin vLow vHigh designedF, then
// for a binding of 1, 2, 3 or 5 (alignment, swing, slug, drift): reached
// need have.
#pragma once

#include <span>

#include "design_oracle/design_calls.h"

namespace lctune::design_cases {

inline constexpr int kSetupInputs = 15;  // past the curve's
inline constexpr int kPartsValues = 9;

bool PartsKind(char kind);
// False where the inputs do not fit the kind; a design's fault is thrown.
bool ComputeParts(char kind, std::span<const double> inputs, Outcome& o);

}  // namespace lctune::design_cases
