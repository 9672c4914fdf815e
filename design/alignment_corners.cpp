// The corners of one tank: the settings alignment needs in each, then the
// voltages at which each reaches the band's edges, at the reference
// temperature and either end of the span.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/elementary.h"
#include "design/alignment.h"
#include "design/alignment_circuit.h"
#include "design/fault.h"

namespace lctune::design {

using alignment::Circuit;
using core::Extended;
using core::Hold;

namespace alignment {

Extended Branch(const Circuit& c, Extended kv) {
  if (!c.padded) return kv + c.u;
  if (c.layout == Layout::Across) {
    const Extended x = kv + c.u;
    return x * c.P / (x + c.P);
  }
  return kv * c.P / (kv + c.P) + c.u;
}

void CheckTempCo(const TempCo& t) {
  if (!std::isfinite(t.L) || !std::isfinite(t.C) || !std::isfinite(t.span) ||
      std::fabs(t.L) > 1e5 || std::fabs(t.C) > 1e5 || t.span < 0 || t.span > 1000) {
    throw DesignFault(
        "a temperature coefficient must lie within 100000 ppm/\u00b0C and the span within 0 to "
        "1000 \u00b0C");
  }
}

}  // namespace alignment

namespace {

Extended Factor(double percent, int sign) {
  return Extended{1} + Extended{percent} / 100 * sign;
}

// The ends a quantity takes in the corners: both where it has a tolerance.
int Ends(double percent, std::array<int, 2>& signs) {
  if (percent > 0) {
    signs = {-1, 1};
    return 2;
  }
  signs = {0, 0};
  return 1;
}

// Every corner in a fixed order: L, the varicap, the padder's parts, each low then high.
int EnumerateCorners(const TankParts& tank, const PartsSetup& s, bool slug,
                     std::array<Corner, 16>& out) {
  std::array<int, 2> l{}, v{}, p1{}, p2{};
  const int nl = slug ? (l = {0, 0}, 1) : Ends(s.tolerances.L, l);
  const int nv = Ends(s.tolerances.varicap, v);
  const int n1 = tank.padderCount >= 1 ? Ends(s.tolerances.C, p1) : (p1 = {0, 0}, 1);
  const int n2 = tank.padderCount >= 2 ? Ends(s.tolerances.C, p2) : (p2 = {0, 0}, 1);
  int count = 0;
  for (int a = 0; a < nl; ++a)
    for (int b = 0; b < nv; ++b)
      for (int c = 0; c < n1; ++c)
        for (int d = 0; d < n2; ++d)
          out[static_cast<std::size_t>(count++)] = {l[a], v[b], {p1[c], p2[d]}};
  return count;
}

// The corner's parts before alignment.
Circuit Base(const TankParts& tank, const PartsSetup& s, const Corner& corner) {
  Circuit c;
  c.layout = tank.layout;
  c.padded = tank.padderCount > 0;
  c.L = Extended{tank.L} * Factor(s.tolerances.L, corner.L);
  c.k = Factor(s.tolerances.varicap, corner.varicap);
  for (int i = 0; i < tank.padderCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    c.P = c.P + Extended{tank.padders[at]} * Factor(s.tolerances.C, corner.padders[at]);
  }
  return c;
}

// (fmax / fmin)^2 - 1, without the cancellation of the square less 1.
Extended RatioLessOne(const Band& band) {
  const Extended fmin = band.fmin, fmax = band.fmax;
  return (fmax - fmin) * (fmax + fmin) / (fmin * fmin);
}

Bind Failed(Binding what, Extended need, Extended have) {
  Bind b;
  b.what = what;
  b.need = Hold(need);
  b.have = Hold(have);
  return b;
}

// One adjustment: the C beside the trimmer that puts fmin at Va. False, with
// the failure, where none of 0 pF or more does.
bool AlignOne(const Aligner& a, Circuit& c, Bind& fail) {
  const PartsSetup& s = a.setup();
  const Extended Cs = s.Cs;
  const Extended need = ResonantCapacitance(c.L, s.band.fmin);
  const Extended B = need - Cs;
  const Extended ka = c.k * a.CvA();
  Extended u = B - ka;
  if (c.padded && c.layout == Layout::Across) {
    // The padder in series bounds the branch below itself.
    if (!(c.P > B)) {
      fail = Failed(Binding::Alignment, need, Cs + c.P);
      return false;
    }
    u = B * c.P / (c.P - B) - ka;
  } else if (c.padded) {
    u = B - ka * c.P / (ka + c.P);
  }
  if (u < 0) {
    Circuit bare = c;
    bare.u = 0;
    fail = Failed(Binding::Alignment, need, Cs + alignment::Branch(bare, ka));
    return false;
  }
  c.u = u;
  c.ka = ka;
  c.totalA = need;
  return true;
}

// The across layout's C beside the trimmer for a ratio of the C in all of
// 1 + q between Va and Vb: b = kb + u is the positive root of
// (Cs + P) b^2 + (Cs (D + 2P) + P (D + P)) b + Cs P (D + P) - D P^2 / q,
// D = ka - kb, taken in the form that does not cancel.
bool AcrossRoot(Extended Cs, Extended P, Extended D, Extended q, Extended& b) {
  const Extended A = Cs + P;
  const Extended B = Cs * (D + Extended{2} * P) + P * (D + P);
  const Extended C = Cs * P * (D + P) - D * P * P / q;
  if (!(C < 0)) return false;
  b = Extended{-2} * C / (B + core::Root(B * B - Extended{4} * A * C));
  return true;
}

// Two adjustments: the C beside the trimmer that gives the band's ratio
// between Va and Vb, and the L that then puts fmin at Va.
bool AlignTwo(const Aligner& a, Circuit& c, Bind& fail) {
  const PartsSetup& s = a.setup();
  const Extended Cs = s.Cs, q = RatioLessOne(s.band);
  const Extended ka = c.k * a.CvA(), kb = c.k * a.CvB();
  const Extended D = c.k * (a.CvA() - a.CvB());
  const Extended P = c.P;
  Extended u = D / q - kb - Cs;
  bool solved = true;
  if (c.padded && c.layout == Layout::Series) {
    u = P * P * D / ((ka + P) * (kb + P)) / q - kb * P / (kb + P) - Cs;
  } else if (c.padded) {
    Extended b = 0;
    solved = AcrossRoot(Cs, P, D, q, b);
    u = b - kb;
  }
  if (!solved || u < 0) {
    Circuit bare = c;
    bare.u = 0;
    const Extended ratio = (Cs + alignment::Branch(bare, ka)) / (Cs + alignment::Branch(bare, kb));
    fail = Failed(Binding::Swing, q + 1, ratio);
    return false;
  }
  c.u = u;
  c.ka = ka;
  c.totalA = Cs + alignment::Branch(c, ka);
  c.kb = kb;
  c.totalB = Cs + alignment::Branch(c, kb);
  c.L = ResonantInductance(c.totalA, s.band.fmin);
  return true;
}

// The factor the slug moves L by in each corner, against its reach.
void SlugSpread(const Aligner& a, const TankParts& tank, TankAlignment& r,
                const std::array<Corner, 16>& corners, const std::array<Circuit, 16>& circuits,
                int count, const Circuit& nominal) {
  const PartsSetup& s = a.setup();
  std::array<int, 2> signs{};
  const int n = Ends(s.tolerances.L, signs);
  const Extended reach = Extended{s.lAdjust} / 100;
  Extended lo = 0, hi = 0, worst = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < n; ++j) {
      const auto at = static_cast<std::size_t>(i);
      const Extended f =
          circuits[at].L /
          (Extended{tank.L} * Factor(s.tolerances.L, signs[static_cast<std::size_t>(j)]));
      if ((i == 0 && j == 0) || f < lo) lo = f;
      if ((i == 0 && j == 0) || f > hi) hi = f;
      const Extended excess = std::max(f - (1 + reach), (1 - reach) - f);
      if (excess > worst) {
        worst = excess;
        r.failure = Failed(Binding::Slug, f, reach);
        r.failure.corner = corners[at];
        r.failure.corner.L = signs[static_cast<std::size_t>(j)];
      }
    }
  }
  r.slugNominal = Hold(nominal.L / tank.L);
  r.slugLow = Hold(lo);
  r.slugHigh = Hold(hi);
}

}  // namespace

void Aligner::Settings(const TankParts& tank, State& s) const {
  const bool slug = setup_.lAdjust > 0;
  s.count = EnumerateCorners(tank, setup_, slug, s.corners);
  const auto align = [&](Circuit& c) {
    return slug ? AlignTwo(*this, c, s.result.failure) : AlignOne(*this, c, s.result.failure);
  };
  for (int i = 0; i < s.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Circuit c = Base(tank, setup_, s.corners[at]);
    if (!align(c)) {
      s.result.failure.corner = s.corners[at];
      return;
    }
    s.circuits[at] = c;
  }
  s.nominal = Base(tank, setup_, Corner{});
  if (!align(s.nominal)) return;
  Extended lo = s.circuits[0].u, hi = lo;
  for (int i = 1; i < s.count; ++i) {
    lo = std::min(lo, s.circuits[static_cast<std::size_t>(i)].u);
    hi = std::max(hi, s.circuits[static_cast<std::size_t>(i)].u);
  }
  s.result.uNominal = s.nominal.u;
  s.result.uLow = lo;
  s.result.uHigh = hi;
  s.result.aligned = true;
  if (slug) SlugSpread(*this, tank, s.result, s.corners, s.circuits, s.count, s.nominal);
}

}  // namespace lctune::design
