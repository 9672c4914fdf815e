// What a parts search keeps of the designs that are not covered, to say
// why none is: the one nearest to being covered, by the condition that
// binds on it. Shared by parts.cpp and parts_nearest.cpp only.
#pragma once

#include <optional>
#include <vector>

#include "core/extended.h"
#include "design/alignment.h"
#include "design/parts.h"

namespace lctune::design::parts {

// The share of the travel left at the tighter end: the trimmer's, and with
// a slug the least of its and the slug's.
core::Extended Room(const TankAlignment& tank, const std::optional<double>& fixed,
                    const TrimmerRange& range, const PartsSetup& setup);

// How far a tank that fails is from passing, in its failure's own terms
// (smaller is nearer).
double Closeness(const TankAlignment& tank, const PartsSetup& setup);

struct NearestMiss {
  bool found = false;
  Binding what = Binding::None;
  double closeness = 0;
  PartsDesign design;

  // A later condition binding is nearer than an earlier one: a tank that
  // aligns and reaches the band, with no trimmer that fits, is nearer than
  // one that falls short of the band.
  void Offer(const PartsDesign& d, Binding binding, double closeness);
  // A tank that passes but that no trimmer and fixed part can set: the
  // trimmer and fixed part that come nearest.
  void OfferTrimmers(const TankAlignment& tank, const TankParts& parts,
                     const std::vector<TrimmerRange>& trimmers, const PartsRequest& request);
};

}  // namespace lctune::design::parts
