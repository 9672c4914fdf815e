// Where a parts search looks (parts.h says the rule): the inductors, and
// for each L the tanks (layout and padder) in the order tried. Shared by
// parts.cpp and parts_space.cpp only.
#pragma once

#include <vector>

#include "design/alignment.h"
#include "design/parts.h"

namespace lctune::design::parts {

// The fraction the slug moves L by either way; 0 for a fixed L.
double SlugReach(const PartsSetup& setup);

// {L} where given, else the E12 inductors within the exact range widened
// by the slug's reach; empty where Va..Vb cannot hold the band at all.
std::vector<double> Inductors(const Aligner& aligner, const PartsRequest& request);

// For one L: no padder, then each layout's single padders and pairs.
// `leastTrimmer` is the least setting any trimmer of the search has.
std::vector<TankParts> TanksFor(const Aligner& aligner, const PartsRequest& request, double L,
                                double leastTrimmer);

// The padders a layout may have at L, from `from` to `to` pF; false where
// none can do.
bool PadderWindow(const Aligner& aligner, const PartsRequest& request, double L, Layout layout,
                  double leastTrimmer, double& from, double& to);

}  // namespace lctune::design::parts
