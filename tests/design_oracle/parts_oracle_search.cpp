// The parts search re-done over the whole space: every design screened in
// doubles, those that may rank (or whose verdict the screen cannot tell)
// judged at 256 bits.
#include <algorithm>
#include <cmath>

#include "design_oracle/parts_oracle.h"
#include "design_oracle/parts_oracle_space.h"

namespace design_oracle {

namespace {

constexpr double kScreen = 1e-7;

// A design as the screen sees it: its tank by index, the rest in doubles.
struct Screened {
  std::size_t tank;
  double fixed, tmin, tmax;
  double margin, span, room;
  int count;
  bool inRule;
};

PartsX PartsOf(const parts_space::SpaceX& space, const Screened& s) {
  PartsX p = space.tanks[s.tank].parts;
  p.hasFixed = s.fixed > 0;
  p.fixed = Big(s.fixed);
  p.tmin = Big(s.tmin);
  p.tmax = Big(s.tmax);
  return p;
}

// The tank's C beside the trimmer and its margins: from the screen, or at
// 256 bits where the screen cannot tell; false where the tank fails.
bool TankFigures(const PartsSearchX& q, const PartsX& tank, ScreenRecord& r, long& exact) {
  PartsX probe = tank;
  probe.tmax = Big(1e300);
  r = ScreenParts(q.setup, probe);
  if (!r.slack) return r.aligned && r.binding == 0;
  ++exact;
  const PartsRecord e = EvaluateParts(q.setup, probe);
  if (!e.aligned || e.binding != 0) return false;
  r.uLow = Nearest(e.figures[1]);
  r.uHigh = Nearest(e.figures[2]);
  r.slugLow = Nearest(e.figures[4]);
  r.slugHigh = Nearest(e.figures[5]);
  r.lowMargin = Nearest(e.figures[6]);
  r.highMargin = Nearest(e.figures[7]);
  return true;
}

// Every trimmer and fixed part (none, or any member) the screen lets set the tank.
void Options(const PartsSearchX& q, const parts_space::SpaceX& space, std::size_t tank,
             const ScreenRecord& r, std::vector<Screened>& out) {
  const parts_space::TankX& t = space.tanks[tank];
  const double c = Nearest(q.setup.tolC) / 100, reach = Nearest(q.setup.lAdjust) / 100;
  const double tol = kScreen * std::max(1.0, r.uHigh);
  for (const auto& [tmin, tmax] : space.trimmers) {
    std::vector<double> fixed = {0};
    const double lo = (r.uHigh - tmax) / (1 - c) - tol, hi = (r.uLow - tmin) / (1 + c) + tol;
    for (const double F : parts_space::Members(q.series, std::max(lo, 1e-15), hi)) {
      fixed.push_back(F);
    }
    for (const double F : fixed) {
      const double d1 = r.uLow - F * (1 + c) - tmin, d2 = tmax - (r.uHigh - F * (1 - c));
      if (d1 < -tol || d2 < -tol) continue;
      double room = std::min(d1, d2) / (tmax - tmin);
      if (reach > 0) {
        room =
            std::min(room, std::min(r.slugLow - (1 - reach), 1 + reach - r.slugHigh) / (2 * reach));
      }
      out.push_back({tank, F, tmin, tmax, std::min(r.lowMargin, r.highMargin), tmax - tmin, room,
                     2 + t.parts.count + (F > 0 ? 1 : 0), t.inRule});
    }
  }
}

bool ScreenBefore(const Screened& a, const Screened& b) {
  if (a.margin != b.margin) return a.margin > b.margin;
  if (a.count != b.count) return a.count < b.count;
  if (a.span != b.span) return a.span < b.span;
  return a.room > b.room;
}

// Whether a screened key falls behind an exact one by more than the screen's error.
bool ClearlyBehind(const Screened& s, const RankedDesign& d, double scale) {
  const double margin = Nearest(d.margin), room = Nearest(d.room);
  if (s.margin < margin - kScreen * scale) return true;
  if (s.margin > margin + kScreen * scale) return false;
  if (s.count != d.partsCount) return s.count > d.partsCount;
  if (s.span != Nearest(d.span)) return s.span > Nearest(d.span);
  return s.room < room - kScreen;
}

RankedDesign Ranked(const PartsX& parts, const Screened& s, const PartsRecord& r) {
  RankedDesign d;
  d.parts = parts;
  d.record = r;
  d.margin = r.figures[6] < r.figures[7] ? r.figures[6] : r.figures[7];
  d.span = parts.tmax - parts.tmin;
  d.room = r.room;
  d.partsCount = s.count;
  d.inRule = s.inRule;
  return d;
}

}  // namespace

int CompareRanked(const RankedDesign& a, const RankedDesign& b, double tolerance) {
  if (!(a.margin == b.margin)) {
    const Big scale = Abs(a.margin) + Abs(b.margin) + Big(1e-300);
    if (Abs(a.margin - b.margin) <= scale * Big(tolerance)) return 0;
    return a.margin > b.margin ? -1 : 1;
  }
  if (a.partsCount != b.partsCount) return a.partsCount < b.partsCount ? -1 : 1;
  if (!(a.span == b.span) && Abs(a.span - b.span) > a.span * Big(tolerance)) {
    return a.span < b.span ? -1 : 1;
  }
  if (a.room == b.room || Abs(a.room - b.room) <= Big(tolerance)) return 0;
  return a.room > b.room ? -1 : 1;
}

namespace {

// Every design of the space the screen lets through, best first by its
// screened key.
std::vector<Screened> ScreenAll(const PartsSearchX& q, const parts_space::SpaceX& space,
                                SearchFound& found) {
  std::vector<Screened> all, mine;
  // A tank's designs share its margins: no more of them than are kept, and
  // a few to spare for the screen's error, can rank.
  const auto perTank = static_cast<std::size_t>(q.count) + 3;
  for (std::size_t i = 0; i < space.tanks.size(); ++i) {
    ScreenRecord r;
    ++found.candidates;
    mine.clear();
    if (!TankFigures(q, space.tanks[i].parts, r, found.exact)) continue;
    Options(q, space, i, r, mine);
    const std::size_t keep = space.tanks[i].inRule ? std::min(perTank, mine.size()) : mine.size();
    std::partial_sort(mine.begin(), mine.begin() + static_cast<long>(keep), mine.end(),
                      ScreenBefore);
    all.insert(all.end(), mine.begin(), mine.begin() + static_cast<long>(keep));
  }
  std::sort(all.begin(), all.end(), ScreenBefore);
  return all;
}

// The covered designs judged at 256 bits, best first, one more than asked;
// those outside the rule's space apart.
std::vector<RankedDesign> JudgeAll(const PartsSearchX& q, const parts_space::SpaceX& space,
                                   const std::vector<Screened>& all, SearchFound& found) {
  const double scale = Nearest(q.setup.V1 - q.setup.V0);
  const auto want = static_cast<std::size_t>(q.count) + 1;
  std::vector<RankedDesign> ranked;
  for (const Screened& s : all) {
    if (s.inRule && ranked.size() >= want && ClearlyBehind(s, ranked[want - 1], scale)) continue;
    ++found.exact;
    const PartsX parts = PartsOf(space, s);
    const PartsRecord r = EvaluateParts(q.setup, parts);
    if (!r.covered) continue;
    const RankedDesign d = Ranked(parts, s, r);
    if (!s.inRule) {
      found.outside.push_back(d);
      continue;
    }
    const auto at = std::find_if(ranked.begin(), ranked.end(), [&](const RankedDesign& kept) {
      return CompareRanked(d, kept, 0) < 0;
    });
    ranked.insert(at, d);
    if (ranked.size() > want) ranked.pop_back();
  }
  return ranked;
}

}  // namespace

SearchFound SearchPartsX(const PartsSearchX& q) {
  SearchFound found;
  const parts_space::SpaceX space = parts_space::SpaceOf(q);
  if (!space.valid) return found;
  found.valid = true;
  found.hair = space.edgeHair;
  std::vector<RankedDesign> ranked = JudgeAll(q, space, ScreenAll(q, space, found), found);
  const auto want = static_cast<std::size_t>(q.count) + 1;
  if (ranked.size() == want) {
    // Keys equal to the last bit are a tie the order searched breaks; keys a
    // hair apart may fall either way.
    const RankedDesign &a = ranked[want - 2], &b = ranked[want - 1];
    const bool tie = a.margin == b.margin && a.partsCount == b.partsCount && a.span == b.span &&
                     a.room == b.room;
    if (!tie && CompareRanked(a, b, 1e-9) == 0) found.tie = true;
    ranked.pop_back();
  }
  found.top = ranked;
  return found;
}

bool InSearchSpace(const PartsSearchX& q, const PartsX& p) {
  const parts_space::SpaceX space = parts_space::SpaceOf(q);
  const auto same = [](const Big& a, const Big& b) { return a == b; };
  bool tank = false;
  for (const auto& t : space.tanks) {
    const PartsX& x = t.parts;
    if (t.inRule && x.layout == p.layout && same(x.L, p.L) && x.count == p.count &&
        (x.count < 1 || same(x.p1, p.p1)) && (x.count < 2 || same(x.p2, p.p2))) {
      tank = true;
    }
  }
  bool trimmer = false;
  for (const auto& [tmin, tmax] : space.trimmers) {
    trimmer = trimmer || (same(Big(tmin), p.tmin) && same(Big(tmax), p.tmax));
  }
  if (!p.hasFixed) return tank && trimmer;
  const double F = Nearest(p.fixed);
  const std::vector<double> m = parts_space::Members(q.series, F, F);
  return tank && trimmer && m.size() == 1;
}

}  // namespace design_oracle
