// The oracle of L and the stray C from measured resonances, from the
// mathematics alone at 256 bits: the least-squares line of 1/f^2 on C by its
// normal equations, f of the line from f = 1/(2 pi sqrt(L (C + Cs))), the
// standard errors from the inverse of the normal matrix with the delta
// method for Cs = b / a, and the instruments' bounds from derivatives taken
// by central differences, not by formula.
#pragma once

#include <span>

#include "design_oracle/design_oracle.h"

namespace design_oracle {

// The inputs as the case file's kind 'M' lists them: hasErrors counterPpm
// percent tolerance n f1 C1 ... fn Cn. The values as design/ gives them: L
// Cs, then hasSrf srf hasLsd Lsd hasCssd Cssd hasLbound Lbound hasCsbound
// Csbound, then per reading hasResidual residual (Hz).
Exact MeasureFit(std::span<const Big> x);

}  // namespace design_oracle
