// The parts to buy for a wanted band, and how to align them: a search over
// the trimmers (the catalogue's, or the one typed), the fixed part beside
// the trimmer (none, or a member of the series), the padder (none, a member,
// or with two parts a pair in parallel) and, without L, the E12 inductors,
// keeping the designs that are covered (alignment.h) and ranking them.
//
// Where it looks, for each L and layout: padders from the exact one for the
// band on Va..Vb (below it the swing falls short; with a slug, from the one
// at L + lAdjust % to the one at L - lAdjust %) up to where the trimmer could
// no longer be set to its least in the corner that needs least, and no
// further than ten times the exact one; a pair (its smaller part at least a
// tenth of the larger) only in the gap above the largest single member the
// window holds. L from the least to the most for which Va..Vb can hold the
// band exactly (InductanceRange), widened by the slug's reach.
//
// The ranking: the smallest margin left in any corner and temperature
// (larger first), then fewer parts, then the narrower trimmer (finer to
// set), then the most room left at the tighter end of the trimmer's travel
// (and the slug's), then the order searched.
#pragma once

#include <optional>
#include <vector>

#include "design/alignment.h"
#include "design/preferred.h"

namespace lctune::design {

struct PartsRequest {
  PartsSetup setup;
  std::optional<double> L;              // none: the E12 inductors
  std::vector<Layout> layouts;          // Across and Series for a padder; empty: both
  Series series = Series::E12;          // the fixed capacitors
  std::optional<TrimmerRange> trimmer;  // none: the catalogue
  int padderParts = 1;                  // 1, or 2 in parallel
  int count = 3;                        // the designs to keep, 1 to kMaxDesigns
};

inline constexpr int kMaxDesigns = 100;

struct PartsDesign {
  DesignParts parts;
  TankAlignment tank;
  TrimmerSetting trimmer{0, 0, 0};
  double room = 0;  // the share of the travel left at the tighter end
  // The ranking's first key: the least of tank.lowMargin and tank.highMargin.
  double Margin() const;
};

struct PartsResult {
  std::vector<PartsDesign> designs;  // best first
  // Where none is covered: the design that came nearest, and what binds on
  // it (its tank.failure, or Trimmer where no trimmer and fixed part fit).
  // None where no tank could even be tried (the varicap's swing between Va
  // and Vb is short of the band's before any part).
  std::optional<PartsDesign> nearest;
  Binding binding = Binding::None;
  // With L given and nothing covered: the best design with the E12 L
  // nearest the given one that has a covered design, if any.
  std::optional<PartsDesign> otherL;
  double margin = 0;        // V at each end
  double Va = 0, Vb = 0;    // the alignment voltages
  double CvA = 0, CvB = 0;  // the varicap there
};

// DesignFault where the request itself cannot be searched (Aligner's, and a
// count or part number out of range).
PartsResult SearchParts(const Curve& curve, const PartsRequest& request);

// The members of a series from lo to hi (the doubles nearest them), rising.
std::vector<double> SeriesMembers(Series series, double lo, double hi);

}  // namespace lctune::design
