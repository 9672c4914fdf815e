/*
 * Scores designs for the parts search. Room measures how much of the trimmer's travel, and of the
 * slug's, is left at the tighter end. Closeness and NearestMiss pick, among the tanks that fail,
 * the one nearest to passing. Offer ranks first by which condition binds, then by closeness.
 * OfferTrimmers feeds it, for a tank that passes, the fixed parts around the one that would centre
 * the trimmer setting.
 */
#include "design/parts_nearest.h"

#include <algorithm>
#include <cmath>

namespace lctune::design::parts {

using core::Extended;
using core::Hold;

Extended Room(const TankAlignment& t, const std::optional<double>& fixed, const TrimmerRange& range,
              const PartsSetup& s) {
  const Extended F = fixed.value_or(0), c = Extended{s.tolerances.C} / 100;
  // The fixed part is taken at +C tolerance for the low end and at -C for the high end, so low and
  // high are the trimmer's extreme needs; for example uLow 30, F 10 and C 5 % give low = 30 - 10.5
  // = 19.5.
  const Extended low = t.uLow - F * (1 + c), high = t.uHigh - F * (1 - c);
  // The smaller spare end as a share of the whole travel: range 5..50, low 19.5 and high 40 give
  // min(14.5, 10) / 45 ≈ 0.22.
  Extended room =
      std::min(low - range.min, Extended{range.max} - high) / (Extended{range.max} - range.min);
  if (s.lAdjust > 0) {
    const Extended reach = Extended{s.lAdjust} / 100;
    // The slug's spare at each end of its travel from 1 - reach to 1 + reach, as a share of the
    // full 2 reach span.
    const Extended slug =
        std::min(Extended{t.slugLow} - (1 - reach), (1 + reach) - Extended{t.slugHigh}) /
        (2 * reach);
    room = std::min(room, slug);
  }
  return room;
}

double Closeness(const TankAlignment& t, const PartsSetup& s) {
  const Bind& b = t.failure;
  switch (b.what) {
    case Binding::Alignment:
      return std::fabs(b.need - b.have) / b.need;
    case Binding::Swing:
      // A swing that is never reached scores so large that it sorts after every swing that is
      // reached.
      if (!b.reached) return 1e300;
      return s.lAdjust > 0 ? (b.need - b.have) / b.need : b.have - t.Vb;
    case Binding::Slug:
      return std::fabs(b.need - 1) - b.have;
    case Binding::Drift:
      if (!b.reached) return 1e300;
      return b.top ? b.need - b.have : b.have - b.need;
    case Binding::Trimmer:
    case Binding::None:
      break;
  }
  return 0;
}

namespace {

int Rank(Binding what) {
  switch (what) {
    case Binding::Alignment:
      return 1;
    case Binding::Swing:
      return 2;
    case Binding::Slug:
      return 3;
    case Binding::Trimmer:
      return 4;
    case Binding::Drift:
      return 5;
    case Binding::None:
      break;
  }
  return 0;
}

}  // namespace

void NearestMiss::Offer(const PartsDesign& d, Binding binding, double near) {
  if (binding == Binding::None) return;
  // A lower rank never replaces a higher one. At equal rank only a strictly smaller closeness
  // wins, so on a tie the design offered first is kept.
  if (found && (Rank(binding) < Rank(what) || (Rank(binding) == Rank(what) && near >= closeness))) {
    return;
  }
  found = true;
  what = binding;
  closeness = near;
  design = d;
}

void NearestMiss::OfferTrimmers(const TankAlignment& t, const TankParts& parts,
                                const std::vector<TrimmerRange>& trimmers, const PartsRequest& r) {
  const double tolC = r.setup.tolerances.C;
  for (const TrimmerRange& range : trimmers) {
    // The fixed part that would centre the setting, and the members either side of it.
    const double centre = Hold((t.uLow + t.uHigh - range.min - range.max) / 2);
    std::vector<std::optional<double>> fixed = {std::nullopt};
    if (centre > 0) {
      // Only members within a factor of two of centre are taken. lower_bound gives the first
      // member at or above centre, so besides none there are at most two fixed parts: that member
      // and the one below it.
      const std::vector<double> near = SeriesMembers(r.series, centre / 2, centre * 2);
      const auto above = std::lower_bound(near.begin(), near.end(), centre);
      if (above != near.end()) fixed.push_back(*above);
      if (above != near.begin()) fixed.push_back(*(above - 1));
    }
    for (const auto& F : fixed) {
      PartsDesign d;
      d.parts = {parts, F, range};
      d.tank = t;
      d.tank.failure = Bind{};
      d.tank.failure.what = Binding::Trimmer;
      d.trimmer = SettingOf(t, F, tolC);
      // The closeness is the larger overshoot past either end of the travel.
      const double shortfall = std::max(range.min - d.trimmer.low, d.trimmer.high - range.max);
      Offer(d, Binding::Trimmer, shortfall);
    }
  }
}

}  // namespace lctune::design::parts
