#include "design/parts_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "design/fault.h"
#include "design/padding.h"

namespace lctune::design {

using core::Extended;
using core::Hold;

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Every member from 1e-15 to 1e15 of the working unit, as Snap gives them.
std::vector<double> AllMembers(Series series) {
  const auto decade = SeriesDecade(series);
  const int digits = decade.front() >= 100 ? 3 : 2;
  std::vector<double> all;
  for (int k = -15 - digits + 1; k <= 15 - digits + 1; ++k) {
    for (const int m : decade) {
      const double v = core::ReadNumber(std::to_string(m) + "e" + std::to_string(k), '.');
      if (v >= 1e-15 && v <= 1e15) all.push_back(v);
    }
  }
  return all;
}

template <Series series>
const std::vector<double>& MembersOf() {
  static const std::vector<double> members = AllMembers(series);
  return members;
}

// Made at the first use of each series only: E192's take a while.
const std::vector<double>& Members(Series series) {
  switch (series) {
    case Series::E6:
      return MembersOf<Series::E6>();
    case Series::E12:
      return MembersOf<Series::E12>();
    case Series::E24:
      return MembersOf<Series::E24>();
    case Series::E48:
      return MembersOf<Series::E48>();
    case Series::E96:
      return MembersOf<Series::E96>();
    case Series::E192:
      break;
  }
  return MembersOf<Series::E192>();
}

}  // namespace

std::vector<double> SeriesMembers(Series series, double lo, double hi) {
  const std::vector<double>& all = Members(series);
  if (!(lo <= hi)) return {};
  const auto first = std::lower_bound(all.begin(), all.end(), lo);
  const auto last = std::upper_bound(first, all.end(), hi);
  return std::vector<double>(first, last);
}

namespace parts {

namespace {

// The exact solution's padder for the band on Va..Vb at L in one layout:
// false where there is none; infinite where it needs no padder.
bool ExactPadder(const Aligner& a, double L, Layout layout, double& padder) {
  const PartsSetup& s = a.setup();
  PadResult r;
  try {
    r = Pad(s.band, Hold(a.CvB()), Hold(a.CvA()), s.Cs, L, {layout});
  } catch (const DesignFault&) {
    return false;
  }
  if (r.solutions.empty()) return false;
  padder = r.solutions.front().padder.value_or(kInfinite);
  return true;
}

// The padder-only solution's padder (L free): where L is past the most the
// exact solutions allow, the least padder that can do.
bool PadderOnly(const Aligner& a, double& padder) {
  const PartsSetup& s = a.setup();
  const PadResult r = Pad(s.band, Hold(a.CvB()), Hold(a.CvA()), s.Cs, std::nullopt);
  for (const PadSolution& p : r.solutions) {
    if (p.kind == PadKind::PadderOnly && p.padder) {
      padder = *p.padder;
      return true;
    }
  }
  return false;
}

// One adjustment: the largest padder with which the corner that needs the
// least C beside the trimmer (L, the varicap and the padder high) still
// needs `least` there.
double TrimmerBound(const Aligner& a, double L, Layout layout, double least) {
  const PartsSetup& s = a.setup();
  const Tolerances& t = s.tolerances;
  const Extended Ba =
      ResonantCapacitance(Extended{L} * (1 + Extended{t.L} / 100), s.band.fmin) - s.Cs;
  const Extended ka = (1 + Extended{t.varicap} / 100) * a.CvA();
  const Extended c = 1 + Extended{t.C} / 100;
  if (layout == Layout::Across) {
    const Extended X = Extended{least} + ka;
    if (!(X > Ba)) return kInfinite;
    return Hold(Ba * X / (X - Ba) / c);
  }
  const Extended y = Ba - least;
  if (!(y > 0)) return 0;
  if (!(y < ka)) return kInfinite;
  return Hold(y * ka / (ka - y) / c);
}

// Two adjustments: from the exact padder at the most L the slug reaches to
// the one at the least.
bool SlugWindow(const Aligner& a, double L, Layout layout, double reach, double& from, double& to) {
  const PartsSetup& s = a.setup();
  const auto range = InductanceRange(s.band, Hold(a.CvB()), Hold(a.CvA()), s.Cs);
  if (!range) return false;
  const double most = std::min(L * (1 + reach), range->second);
  const double least = std::max(L * (1 - reach), range->first);
  if (!(least <= most)) return false;
  if (!ExactPadder(a, most, layout, from) && !PadderOnly(a, from)) return false;
  if (std::isinf(from)) return false;
  if (!ExactPadder(a, least, layout, to)) to = kInfinite;
  return true;
}

}  // namespace

double SlugReach(const PartsSetup& setup) {
  return setup.lAdjust / 100;
}

bool PadderWindow(const Aligner& a, const PartsRequest& request, double L, Layout layout,
                  double leastTrimmer, double& from, double& to) {
  const double reach = SlugReach(request.setup);
  if (reach > 0) {
    if (!SlugWindow(a, L, layout, reach, from, to)) return false;
  } else {
    if (!ExactPadder(a, L, layout, from) || std::isinf(from)) return false;
    to = TrimmerBound(a, L, layout, leastTrimmer);
  }
  to = std::min(to, 10 * from);
  return from <= to;
}

std::vector<double> Inductors(const Aligner& a, const PartsRequest& request) {
  if (request.L) return {*request.L};
  const PartsSetup& s = a.setup();
  const auto range = InductanceRange(s.band, Hold(a.CvB()), Hold(a.CvA()), s.Cs);
  if (!range) return {};
  const double reach = SlugReach(s);
  return SeriesMembers(Series::E12, range->first / (1 + reach), range->second / (1 - reach));
}

namespace {

// Pairs a <= b in parallel, a at least a tenth of b, their sum in the gap
// above the largest single member up to `to` (or from `from` where the
// window holds none).
void AddPairs(std::vector<TankParts>& tanks, Layout layout, double L, Series series,
              const std::vector<double>& singles, double from, double to) {
  if (!singles.empty()) from = singles.back();
  const std::vector<double> m = SeriesMembers(series, from / 20, to);
  for (std::size_t j = 0; j < m.size(); ++j) {
    for (std::size_t i = 0; i <= j; ++i) {
      if (m[i] * 10 < m[j]) continue;
      const Extended sum = Extended{m[i]} + m[j];
      if (!(sum > from) && !(singles.empty() && sum == from)) continue;
      if (sum > to) break;
      tanks.push_back({layout, L, 2, {m[i], m[j]}});
    }
  }
}

}  // namespace

std::vector<TankParts> TanksFor(const Aligner& a, const PartsRequest& request, double L,
                                double leastTrimmer) {
  std::vector<TankParts> tanks;
  tanks.push_back({Layout::None, L, 0, {}});
  std::vector<Layout> layouts = request.layouts;
  if (layouts.empty()) layouts = {Layout::Across, Layout::Series};
  for (const Layout layout : layouts) {
    double from = 0, to = 0;
    if (!PadderWindow(a, request, L, layout, leastTrimmer, from, to)) continue;
    const std::vector<double> singles = SeriesMembers(request.series, from, to);
    for (const double p : singles) tanks.push_back({layout, L, 1, {p, 0}});
    if (request.padderParts == 2) AddPairs(tanks, layout, L, request.series, singles, from, to);
  }
  return tanks;
}

}  // namespace parts

}  // namespace lctune::design
