// Padding a tuning capacitance onto a wanted band fmin..fmax: the varicap
// swings from Cmin (at the top of its voltage range) to Cmax (at the bottom),
// a stray Cs lies across the whole tank.
//
// With L given, a trimmer and a padder together, in either layout (two
// unknowns, two equations, closed forms). With L free, a trimmer alone (and
// its L) or a padder alone (and its L). A solution exists only with parts of
// 0 pF or more (a padder may be infinite: none).
//
// Worked examples (Cs = 0):
//   Pad({5, 10}, 10, 40, 0, std::nullopt) -> trimmer 0 pF, L 25.3303 uH: the swing 4 is
//     exactly the band's (10/5)^2; the padder alone needs none (infinite).
//   Pad({7, 7.2}, 5.50904, 16.7241, 5, 3) -> across (T 166.12, P 1969.99) and series
//     (T 152.603, P 122.255); with L free: trimmer only (T 182.99, L 2.5252 uH) and
//     padder only (P 2.23657, L 74.1379 uH). Each puts fmin at Cmax and fmax at Cmin.
//   Pad({5, 10}, 10, 30, 0, ...) -> no solution, reason:
//     "the varicap's swing with the stray C, (Cmax+Cs)/(Cmin+Cs) = 3.00000, is less than the
//      band needs, (fmax/fmin)^2 = 4.00000: no trimmer or padder widens a swing; use a wider
//      voltage range or a varicap with more swing"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/tank.h"

namespace lctune::design {

struct Band {
  double fmin, fmax;  // MHz, 0 < fmin < fmax
};

enum class PadKind { Across, Series, TrimmerOnly, PadderOnly };
const char* PadKindName(PadKind kind);  // "across", "series", "trimmer", "padder"

struct PadSolution {
  PadKind kind;
  std::optional<double> trimmer;  // pF; none in a padder-only solution
  std::optional<double> padder;   // pF; none where infinite or absent
  double L;                       // uH, given or solved
  // The tank these parts make, with the given stray C.
  Tank TankWith(double Cs) const;
};

struct PadResult {
  std::vector<PadSolution> solutions;
  std::string reason;  // why there are none, or why some kinds are missing
};

// `L` given: the across and series solutions (those of `layouts`, both when
// empty); L free: the trimmer-only and padder-only ones.
PadResult Pad(Band band, double Cmin, double Cmax, double Cs, std::optional<double> L,
              const std::vector<Layout>& layouts = {});

// The L range within which both parts are positive for the given band and
// varicap (between the padder-only and trimmer-only solutions' L); none
// where the swing is too small.
std::optional<std::pair<double, double>> InductanceRange(Band band, double Cmin, double Cmax,
                                                         double Cs);

}  // namespace lctune::design
