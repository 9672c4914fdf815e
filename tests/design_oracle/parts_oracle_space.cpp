/*
 * Works out the set of tanks a parts search ought to cover, computed in `Big` arithmetic.
 * `SpaceOf` evaluates a probe design to get Va and Vb and the varicap capacitance at each, then
 * fills a `Context` that every helper shares. With L given it lists that L's tanks. Otherwise
 * `Inductors` walks the E12 inductors between the least and most L that hold the band exactly. For
 * each L, `TanksAt` adds the padder-free tank, single padders and, if asked, padder pairs, each
 * marked as inside the rule's window or only inside the `kWiden` widening around it. `edgeHair` is
 * raised whenever a member lands within a relative 1e-9 of a window edge.
 */
#include "design_oracle/parts_oracle_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "design_oracle/parts_oracle_math.h"

namespace design_oracle::parts_space {

namespace {

// Stands for a window with no upper edge: no padder is needed, or a bound's denominator is not
// positive.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// How far past the rule's edges the widening looks.
constexpr double kWiden = 1.25;

// Builds m·10^k for each mantissa `Decade` gives and each k from -18 to 13. Each value is parsed
// from its decimal text and rounded to the nearest double, and only 1e-15..1e15 is kept. `Members`
// binary-searches the result, so it relies on `Decade` giving its mantissas in rising order.
std::vector<double> Table(int series) {
  std::vector<double> all;
  for (int k = -18; k <= 13; ++k) {
    for (const int m : Decade(series)) {
      const std::string text = std::to_string(m) + "e" + std::to_string(k);
      const double v = Nearest(Big::Decimal(text.c_str()));
      if (v >= 1e-15 && v <= 1e15) all.push_back(v);
    }
  }
  return all;
}

// `Cva` and `Cvb` start empty and are filled by `CurveC` in `SpaceOf` before any helper runs.
// `reach` is `lAdjust` as a fraction, so 10 becomes 0.1.
struct Context {
  const PartsSearchX& q;
  Big Cva, Cvb, reach;
  bool edgeHair = false;
};

// The exact solution's padder for the band on Va..Vb at L.
bool ExactPadder(const Context& c, const Big& L, int layout, double& padder) {
  const auto& s = c.q.setup;
  // A nonzero `values[3]` is read as "no padder needed" and returned as an infinite padder.
  // Otherwise the padder is `values[1]` rounded to a double.
  const Exact e = PadSolve(layout == 1 ? 0 : 1, s.fmin, s.fmax, c.Cvb, c.Cva, s.Cs, L);
  if (!e.Exists()) return false;
  padder = e.values[3].Sign() != 0 ? kInfinite : Nearest(e.values[1]);
  return true;
}

// The least and the most L with an exact solution: trimmer alone, padder alone.
bool LRange(const Context& c, Big& least, Big& most) {
  const auto& s = c.q.setup;
  // Modes 2 and 3 are solved with L left open, and each reports its L in `values[2]`. The smaller
  // becomes `least` and the larger `most`, whichever mode gives it.
  const Exact t = PadSolve(2, s.fmin, s.fmax, c.Cvb, c.Cva, s.Cs, Big(0));
  const Exact p = PadSolve(3, s.fmin, s.fmax, c.Cvb, c.Cva, s.Cs, Big(0));
  if (!t.Exists() || !p.Exists()) return false;
  least = t.values[2] < p.values[2] ? t.values[2] : p.values[2];
  most = t.values[2] < p.values[2] ? p.values[2] : t.values[2];
  return true;
}

// One adjustment: the largest padder with which the C beside the trimmer
// is still `least` in the corner that needs least there.
double TrimmerBound(const Context& c, const Big& L, int layout, double least) {
  const auto& s = c.q.setup;
  const Big one(1), hundred(100);
  // K/(L·f²) is the capacitance that resonates with L at f. `Ba` is what the branch may hold at
  // fmin with L at its high tolerance, less the stray Cs. Dividing by `cf` keeps a padder at its
  // high tolerance within bounds.
  const Big K = Big(1e6) / (Big(4) * Pi() * Pi());
  const Big Ba = K / (L * (one + s.tolL / hundred) * s.fmin * s.fmin) - s.Cs;
  const Big ka = (one + s.tolV / hundred) * c.Cva, cf = one + s.tolC / hundred;
  if (layout == 1) {
    const Big X = Big(least) + ka;
    return X > Ba ? Nearest(Ba * X / (X - Ba) / cf) : kInfinite;
  }
  // With the padder beside the varicap: y is left for the series pair, and P·ka/(P+ka)=y gives P.
  // Example: Ba 100, least 20, ka 200 gives y=80 and P=133.3, then /1.05 at 5 % tolC gives 127.0.
  const Big y = Ba - Big(least);
  if (!(y > Big(0))) return 0;
  return y < ka ? Nearest(y * ka / (ka - y) / cf) : kInfinite;
}

// Gives the padder range [from, to] for one layout at L. With reach, L may move to L·(1±reach),
// clamped to `LRange`. For L=4, reach 0.1 and range 3..5, the padder is solved at 4.4 for `from`
// and at 3.6 for `to`. A failed solve at the top falls back to the padder-alone solution, and one
// at the bottom leaves `to` open. `to` is capped at ten times `from`.
bool Window(Context& c, const Big& L, int layout, double least, double& from, double& to) {
  if (c.reach.Sign() == 0) {
    if (!ExactPadder(c, L, layout, from) || std::isinf(from)) return false;
    to = TrimmerBound(c, L, layout, least);
  } else {
    Big lo, hi;
    if (!LRange(c, lo, hi)) return false;
    const Big up = L * (Big(1) + c.reach), down = L * (Big(1) - c.reach);
    const Big most = up < hi ? up : hi, fewest = down > lo ? down : lo;
    if (!(fewest <= most)) return false;
    if (!ExactPadder(c, most, layout, from)) {
      const auto& s = c.q.setup;
      const Exact p = PadSolve(3, s.fmin, s.fmax, c.Cvb, c.Cva, s.Cs, Big(0));
      if (!p.Exists() || p.values[3].Sign() != 0) return false;
      from = Nearest(p.values[1]);
    }
    if (std::isinf(from)) return false;
    if (!ExactPadder(c, fewest, layout, to)) to = kInfinite;
  }
  to = std::min(to, 10 * from);
  return from <= to;
}

// An infinite edge is never near anything.
bool NearEdge(double v, double edge) {
  return std::isfinite(edge) && std::fabs(v - edge) <= 1e-9 * std::fabs(edge);
}

// Adds padder pairs whose sum lies above the largest in-rule single, up to `to`. A sum equal to
// `from` counts only when no single fell in the window. Members are drawn from from/20 upward.
void AddPairs(Context& c, std::vector<TankX>& tanks, const PartsX& base, int series,
              const std::vector<double>& singles, double from, double to) {
  if (!singles.empty()) from = singles.back();
  const std::vector<double> m = Members(series, from / 20, to);
  for (std::size_t j = 0; j < m.size(); ++j) {
    for (std::size_t i = 0; i <= j && m[i] <= m[j]; ++i) {
      // Skips pairs whose parts differ by more than a factor of ten.
      if (m[i] * 10 < m[j]) continue;
      const Big sum = Big(m[i]) + Big(m[j]);
      if (!(sum > Big(from)) && !(singles.empty() && sum == Big(from))) continue;
      if (sum > Big(to)) continue;
      if (NearEdge(Nearest(sum), to)) c.edgeHair = true;
      PartsX p = base;
      p.count = 2;
      p.p1 = Big(m[i]);
      p.p2 = Big(m[j]);
      // Every pair is marked in-rule, because `TanksAt` calls this only for an in-rule L.
      tanks.push_back({p, true});
    }
  }
}

// A `layouts` value of 0 means both layouts, else it is a bitmask of 1 and 2. Singles are drawn
// from from/1.25 to min(10·from, 1.25·to). For example, from 100 and to 300 give 80..375, and only
// 100..300 counts as in-rule.
void TanksAt(Context& c, double L, bool inRule, double least, std::vector<TankX>& tanks) {
  PartsX none;
  none.L = Big(L);
  tanks.push_back({none, inRule});
  for (const int layout : {1, 2}) {
    if (c.q.layouts != 0 && (c.q.layouts & layout) == 0) continue;
    double from = 0, to = 0;
    if (!Window(c, Big(L), layout, least, from, to)) continue;
    const double cap = 10 * from;
    std::vector<double> singles;
    for (const double p : Members(c.q.series, from / kWiden, std::min(cap, to * kWiden))) {
      if (NearEdge(p, from) || NearEdge(p, to)) c.edgeHair = true;
      PartsX x = none;
      x.layout = layout;
      x.count = 1;
      x.p1 = Big(p);
      const bool rule = p >= from && p <= to;
      if (rule) singles.push_back(p);
      tanks.push_back({x, inRule && rule});
    }
    if (c.q.padderParts == 2 && inRule) {
      PartsX base = none;
      base.layout = layout;
      AddPairs(c, tanks, base, c.q.series, singles, from, to);
    }
  }
}

// With L free: the E12 inductors from the least to the most L that can
// hold the band exactly, widened by the slug's reach, and those past them.
void Inductors(Context& c, double least, SpaceX& space) {
  Big lo, hi;
  if (!LRange(c, lo, hi)) return;
  const double from = Nearest(lo / (Big(1) + c.reach)), to = Nearest(hi / (Big(1) - c.reach));
  for (const double L : Members(1, from / kWiden, to * kWiden)) {
    if (NearEdge(L, from) || NearEdge(L, to)) space.edgeHair = true;
    if (L >= from && L <= to) space.inductors.push_back(L);
    TanksAt(c, L, L >= from && L <= to, least, space.tanks);
  }
}

}  // namespace

// Each series' table is built once on first use and kept in a static cache. `at` throws for a
// series outside 0..5. A `lo` above `hi`, or a NaN bound, gives an empty result. Both ends are
// inclusive.
std::vector<double> Members(int series, double lo, double hi) {
  static std::array<std::vector<double>, 6> tables;
  std::vector<double>& all = tables.at(static_cast<std::size_t>(series));
  if (all.empty()) all = Table(series);
  if (!(lo <= hi)) return {};
  const auto first = std::lower_bound(all.begin(), all.end(), lo);
  return std::vector<double>(first, std::upper_bound(first, all.end(), hi));
}

SpaceX SpaceOf(const PartsSearchX& q) {
  SpaceX space;
  PartsX probe;
  // The probe's L and trimmer only let `EvaluateParts` run. Only its validity, Va and Vb are used.
  probe.L = Big(1);
  probe.tmax = Big(1);
  const PartsRecord r = EvaluateParts(q.setup, probe);
  // A count of 1..100, one or two padder parts, a positive L when given and a trimmer with tmax
  // above tmin ≥ 0 are required. Otherwise `space.valid` stays false.
  const bool request = q.count >= 1 && q.count <= 100 &&
                       (q.padderParts == 1 || q.padderParts == 2) && (!q.hasL || q.L > Big(0)) &&
                       (!q.hasTrimmer || (q.tmin >= Big(0) && q.tmax > q.tmin));
  if (!r.valid || !request) return space;
  space.valid = true;
  space.Va = r.Va;
  space.Vb = r.Vb;
  Context c{q, Big(), Big(), q.setup.lAdjust / Big(100)};
  parts_math::CurveC(q.setup.curve, r.Va, c.Cva, nullptr);
  parts_math::CurveC(q.setup.curve, r.Vb, c.Cvb, nullptr);
  space.Cva = c.Cva;
  space.Cvb = c.Cvb;
  if (q.hasTrimmer) {
    space.trimmers = {{Nearest(q.tmin), Nearest(q.tmax)}};
  } else {
    space.trimmers = TrimmerTable();
  }
  // Bounds use the smallest minimum among the trimmers, whether the user's one trimmer or the
  // whole catalogue.
  double least = space.trimmers.front().first;
  for (const auto& t : space.trimmers) least = std::min(least, t.first);
  if (q.hasL) {
    TanksAt(c, Nearest(q.L), true, least, space.tanks);
  } else {
    Inductors(c, least, space);
  }
  space.edgeHair = space.edgeHair || c.edgeHair;
  return space;
}

}  // namespace design_oracle::parts_space
