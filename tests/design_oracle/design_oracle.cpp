/*
 * Computes reference results at MPFR precision for the design cases: Big arithmetic and elementary
 * functions, junction and interpolated varicap curves with their inverses, tank capacitance and
 * frequency, padder and trimmer solutions, preferred-value snapping and significant-digit text.
 * Each solver builds an Exact by appending margins through Holds in the order its conditions are
 * checked, and stops at the first that fails. Exists() on the result then says whether an answer
 * exists, and the margins show how near each condition came. TunePointAt and TuneVoltageFor merge
 * the curve's and the tank's margins into one Exact. Nearest, Ulps and ExtendedUlps turn exact
 * values into doubles and into errors in units in the last place.
 */
#include "design_oracle/design_oracle.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace design_oracle {

Big Big::Decimal(const char* text) {
  Big b;
  mpfr_set_str(b.x_, text, 10, MPFR_RNDN);
  return b;
}

Big operator+(const Big& a, const Big& b) {
  Big r;
  mpfr_add(r.x_, a.x_, b.x_, MPFR_RNDN);
  return r;
}
Big operator-(const Big& a, const Big& b) {
  Big r;
  mpfr_sub(r.x_, a.x_, b.x_, MPFR_RNDN);
  return r;
}
Big operator*(const Big& a, const Big& b) {
  Big r;
  mpfr_mul(r.x_, a.x_, b.x_, MPFR_RNDN);
  return r;
}
Big operator/(const Big& a, const Big& b) {
  // A zero divisor throws instead of yielding an infinity or NaN, so callers must rule it out
  // beforehand, as the margin checks do.
  if (b.Sign() == 0) throw std::logic_error("oracle: a quotient by zero");
  Big r;
  mpfr_div(r.x_, a.x_, b.x_, MPFR_RNDN);
  return r;
}
Big operator-(const Big& a) {
  Big r;
  mpfr_neg(r.x_, a.x_, MPFR_RNDN);
  return r;
}

namespace {

// Wraps any one-argument MPFR function of the form f(rop, op, rnd), rounding to nearest into a
// fresh Big.
template <typename F>
Big Apply(const Big& x, F f) {
  Big r;
  f(r.get(), x.get(), MPFR_RNDN);
  return r;
}

}  // namespace

Big Log(const Big& x) {
  return Apply(x, mpfr_log);
}
Big Log1p(const Big& x) {
  return Apply(x, mpfr_log1p);
}
Big Exp(const Big& x) {
  return Apply(x, mpfr_exp);
}
Big Expm1(const Big& x) {
  return Apply(x, mpfr_expm1);
}
Big Sqrt(const Big& x) {
  return Apply(x, mpfr_sqrt);
}
Big Abs(const Big& x) {
  return Apply(x, mpfr_abs);
}
Big Pow(const Big& base, const Big& exponent) {
  Big r;
  mpfr_pow(r.get(), base.get(), exponent.get(), MPFR_RNDN);
  return r;
}
// Computed once, on the first call, into a function-local static; each call returns a Big by
// value.
Big Pi() {
  static const Big pi = [] {
    Big p;
    mpfr_const_pi(p.get(), MPFR_RNDN);
    return p;
  }();
  return pi;
}

// Narrows MPFR's exponent range to a double's (emin -1073, emax 1024 in MPFR's mantissa-in-[0.5,1)
// convention). check_range can then overflow to infinity and subnormalize can round onto the
// coarser grid below 2^-1022. The caller's range is restored afterwards.
double Nearest(const Big& x) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t d;
  mpfr_init2(d, 53);
  int inexact = mpfr_set(d, x.get(), MPFR_RNDN);
  // The ternary value from the first rounding is passed on, so check_range and subnormalize do not
  // round an already-rounded value a second time.
  inexact = mpfr_check_range(d, inexact, MPFR_RNDN);
  mpfr_subnormalize(d, inexact, MPFR_RNDN);
  const double value = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clear(d);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return value;
}

namespace {

// Measures |got - exact| in units of 2^(e - bits), where e is MPFR's exponent of exact (exact in
// [2^(e-1), 2^e)). For example, exact = 1 has e = 1, so with 53 bits the unit is 2^-52. With
// subnormals the unit never drops below 2^-1074, and a zero exact uses that unit too.
double InUnits(const Big& got, const Big& exact, int bits, bool subnormals) {
  Big diff = Abs(got - exact);
  long unit;  // the exponent of the last place
  if (exact.Sign() == 0) {
    unit = -1074;
  } else {
    unit = static_cast<long>(mpfr_get_exp(exact.get())) - bits;
    if (subnormals) unit = std::max(unit, -1074L);
  }
  // Scaling by a power of two is exact. Only the final conversion rounds, and it rounds up so the
  // error is never understated.
  mpfr_mul_2si(diff.get(), diff.get(), -unit, MPFR_RNDN);
  return mpfr_get_d(diff.get(), MPFR_RNDU);
}

}  // namespace

double Ulps(double got, const Big& exact) {
  // An infinite or NaN result counts as infinitely many units off, whatever exact is.
  if (!std::isfinite(got)) return std::numeric_limits<double>::infinity();
  return InUnits(Big(got), exact, 53, true);
}

double ExtendedUlps(const Big& got, const Big& exact) {
  return InUnits(got, exact, 64, false);
}

// Fails on any negative margin, or a zero one without zeroAllowed; an empty margin list exists.
bool Exact::Exists() const {
  for (const Margin& m : margins) {
    const int s = m.value.Sign();
    if (s < 0 || (s == 0 && !m.zeroAllowed)) return false;
  }
  return true;
}

namespace {

// Appends a margin; false when it fails, so that the caller stops there.
bool Holds(Exact& e, const Big& value, bool zeroAllowed = false) {
  // The margin is recorded even when it fails, so the failing condition's value stays in e.margins
  // for judging how near the boundary the case lies.
  e.margins.push_back({value, zeroAllowed});
  const int s = value.Sign();
  return s > 0 || (s == 0 && zeroAllowed);
}

struct ByVoltage {
  Big V, C;
};

// Reads the flat span as (V, C, V, C, ...) and sorts the points by V; an odd trailing element is
// dropped. Equal voltages then fail in PointsHold on a zero gap.
std::vector<ByVoltage> Sorted(std::span<const Big> pairs) {
  std::vector<ByVoltage> p;
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) p.push_back({pairs[k], pairs[k + 1]});
  std::sort(p.begin(), p.end(), [](const ByVoltage& a, const ByVoltage& b) { return a.V < b.V; });
  return p;
}

// The points' own rules: V >= 0, rising strictly, C > 0.
bool PointsHold(Exact& e, const std::vector<ByVoltage>& p) {
  // Checks the lowest V >= 0 first, then each point's C > 0 and its gap above the previous V > 0,
  // so the margins end at the first failure.
  if (!Holds(e, p.front().V, true)) return false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (!Holds(e, p[k].C)) return false;
    if (k > 0 && !Holds(e, p[k].V - p[k - 1].V)) return false;
  }
  return true;
}

// ln((phi + Vb) / (phi + Va)) and its derivative in phi.
Big LogRatio(const Big& phi, const Big& Va, const Big& Vb) {
  // The ratio (phi+Vb)/(phi+Va) is 1 + (Vb-Va)/(phi+Va); log1p keeps precision when the two
  // voltages are close.
  return Log1p((Vb - Va) / (phi + Va));
}
Big LogRatioSlope(const Big& phi, const Big& Va, const Big& Vb) {
  // The derivative of ln(phi+Vb) - ln(phi+Va): 1/(phi+Vb) - 1/(phi+Va).
  return (Va - Vb) / ((phi + Va) * (phi + Vb));
}

// A double estimate of the fit's phi by bisection on ln phi, for Newton.
double PhiEstimate(double V1, double V2, double V3, double rho, double lo, double hi) {
  // R falls as phi grows, so R > rho means the root lies above m. The search halves [ln lo, ln hi]
  // until it is 1e-15 wide relative, or 64 times, and returns the geometric midpoint.
  auto R = [&](double phi) {
    return std::log1p((V2 - V1) / (phi + V1)) / std::log1p((V3 - V2) / (phi + V2));
  };
  double a = std::log(lo), b = std::log(hi);
  for (int k = 0; k < 64 && b - a > 1e-15 * std::max(1.0, std::fabs(a)); ++k) {
    const double m = (a + b) / 2;
    (R(std::exp(m)) > rho ? a : b) = m;
  }
  return std::exp((a + b) / 2);
}

}  // namespace

// Fits C = Cp + C0 (1 + V/phi)^-gamma through the first three points by voltage. For y = C - Cp,
// ln(y1/y2) = gamma LogRatio(phi, V1, V2), and likewise for points 2 and 3, so the ratio of the
// two logs fixes phi alone.
Exact FitJunction3(std::span<const Big> pairs, const Big& Cp) {
  Exact e;
  const auto p = Sorted(pairs);
  if (!PointsHold(e, p)) return e;
  const Big &V1 = p[0].V, &V2 = p[1].V, &V3 = p[2].V;
  const Big y1 = p[0].C - Cp, y2 = p[1].C - Cp, y3 = p[2].C - Cp;
  // The capacitance above Cp must fall strictly and stay positive, so L12 and L23 are logs of
  // ratios above 1 and are positive.
  if (!Holds(e, y1 - y2) || !Holds(e, y2 - y3) || !Holds(e, y3)) return e;
  const Big L12 = Log(y1 / y2), L23 = Log(y2 / y3);
  const Big rho = L12 / L23;
  const Big lo(1e-6), hi(1e6);
  auto R = [&](const Big& phi) { return LogRatio(phi, V1, V2) / LogRatio(phi, V2, V3); };
  // R falls with phi: the root lies inside the search range iff these hold.
  if (!Holds(e, R(lo) - rho) || !Holds(e, rho - R(hi))) return e;

  // F = A L23 - B L12 falls through zero at the root.
  Big a = lo, b = hi;
  // Newton in Big from the double estimate, bracketed by [a, b]. F > 0 means R(phi) > rho, so phi
  // lies below the root and becomes the lower end.
  Big phi = PhiEstimate(Nearest(V1), Nearest(V2), Nearest(V3), Nearest(rho), 1e-6, 1e6);
  for (int k = 0; k < 400; ++k) {
    const Big F = LogRatio(phi, V1, V2) * L23 - LogRatio(phi, V2, V3) * L12;
    if (F.Sign() == 0) break;
    (F.Sign() > 0 ? a : b) = phi;
    const Big slope = LogRatioSlope(phi, V1, V2) * L23 - LogRatioSlope(phi, V2, V3) * L12;
    Big next = slope.Sign() != 0 ? phi - F / slope : phi;
    // A Newton step that leaves the bracket is replaced by the geometric mean of its ends, keeping
    // the search on a log scale.
    if (!(next > a && next < b)) next = Sqrt(a * b);
    Big step = Abs(next - phi);
    // Stops once |step| * 2^240 <= phi, a relative step of at most 2^-240, or after 400 rounds.
    mpfr_mul_2si(step.get(), step.get(), 240, MPFR_RNDN);
    phi = next;
    if (step <= phi) break;
  }
  // gamma comes from L12 = gamma LogRatio(phi, V1, V2), and C0 = y1 (1 + V1/phi)^gamma comes from
  // the first point.
  const Big gamma = L12 / LogRatio(phi, V1, V2);
  const Big C0 = y1 * Exp(gamma * Log1p(V1 / phi));
  e.values = {C0, phi, gamma};
  return e;
}

// With phi given, the first two points by voltage fix gamma and C0 by the same formulas as the
// three-point fit.
Exact FitJunction2(std::span<const Big> pairs, const Big& phi, const Big& Cp) {
  Exact e;
  const auto p = Sorted(pairs);
  if (!PointsHold(e, p) || !Holds(e, phi)) return e;
  const Big y1 = p[0].C - Cp, y2 = p[1].C - Cp;
  if (!Holds(e, y1 - y2) || !Holds(e, y2)) return e;
  const Big gamma = Log(y1 / y2) / LogRatio(phi, p[0].V, p[1].V);
  const Big C0 = y1 * Exp(gamma * Log1p(p[0].V / phi));
  e.values = {C0, phi, gamma};
  return e;
}

// Builds a shape-keeping piecewise cubic Hermite curve of ln C over V, with knot slopes d.
OracleCurve MakeInterpolated(std::span<const Big> pairs) {
  OracleCurve c;
  c.junction = false;
  Exact e;
  const auto p = Sorted(pairs);
  const bool ok = p.size() >= 2 && PointsHold(e, p);
  c.margins = e.margins;
  // Fewer than two points adds a margin of -1, so CurveAt and CurveVoltageFor on this curve report
  // no result.
  if (p.size() < 2) c.margins.push_back({Big(-1), false});
  if (!ok) return c;
  const std::size_t n = p.size();
  auto& x = c.i.V;
  auto& y = c.i.lnC;
  auto& d = c.i.d;
  for (const auto& q : p) {
    x.push_back(q.V);
    y.push_back(Log(q.C));
  }
  std::vector<Big> h(n - 1), delta(n - 1);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    h[k] = x[k + 1] - x[k];
    delta[k] = (y[k + 1] - y[k]) / h[k];
  }
  d.assign(n, Big());
  // Two points give a straight line in ln C, with both slopes equal to the secant.
  if (n == 2) {
    d[0] = d[1] = delta[0];
    return c;
  }
  // Interior slopes are weighted harmonic means of the neighbouring secants. They stay 0 where the
  // secants differ in sign or one is zero, so the curve does not overshoot. For example, with
  // equal h, delta 1 and 3: w1 = w2 = 3h, so d = 6h / (3h + h) = 1.5.
  for (std::size_t k = 1; k + 1 < n; ++k) {
    if (delta[k - 1].Sign() * delta[k].Sign() <= 0) continue;  // 0
    const Big w1 = Big(2) * h[k] + h[k - 1], w2 = h[k] + Big(2) * h[k - 1];
    d[k] = (w1 + w2) / (w1 / delta[k - 1] + w2 / delta[k]);
  }
  // The one-sided three-point end, kept the data's shape.
  auto end = [](const Big& h0, const Big& h1, const Big& m0, const Big& m1) {
    // The one-sided three-point slope is zeroed when its sign differs from the first secant. It is
    // clamped to 3 m0 when the secants change sign and it exceeds three times m0.
    Big dd = ((Big(2) * h0 + h1) * m0 - h0 * m1) / (h0 + h1);
    if (dd.Sign() != m0.Sign()) return Big();
    if (m0.Sign() != m1.Sign() && Abs(dd) > Big(3) * Abs(m0)) return Big(3) * m0;
    return dd;
  };
  d[0] = end(h[0], h[1], delta[0], delta[1]);
  // The last end uses the last two intervals, mirrored; n >= 3 here.
  d[n - 1] = end(h[n - 2], h[n - 3], delta[n - 2], delta[n - 3]);
  return c;
}

namespace {

// The Hermite piece k at t in 0..1: H and dH/dt.
void Hermite(const InterpolatedCurve& c, std::size_t k, const Big& t, Big& H, Big& dH) {
  // dH is the derivative in t, not in V; callers divide by h. h01' = -h00', which is why one term
  // carries lnC[k] - lnC[k+1].
  const Big h = c.V[k + 1] - c.V[k];
  const Big t2 = t * t, t3 = t2 * t;
  const Big two(2), three(3), six(6), four(4);
  const Big h00 = two * t3 - three * t2 + Big(1), h10 = t3 - two * t2 + t;
  const Big h01 = three * t2 - two * t3, h11 = t3 - t2;
  H = h00 * c.lnC[k] + h10 * h * c.d[k] + h01 * c.lnC[k + 1] + h11 * h * c.d[k + 1];
  const Big g00 = six * t2 - six * t, g10 = three * t2 - four * t + Big(1);
  const Big g11 = three * t2 - two * t;
  dH = g00 * (c.lnC[k] - c.lnC[k + 1]) + g10 * h * c.d[k] + g11 * h * c.d[k + 1];
}

// The junction curve knows 0 V to 10 kV.
Big JunctionMaxV() {
  return Big(1e4);
}

}  // namespace

// Gives C and dC/dV. For a junction, V must lie in [0, JunctionMaxV()] with V + phi > 0, and the
// slope is -gamma C0/phi (1 + V/phi)^(-gamma-1).
Exact CurveAt(const OracleCurve& curve, const Big& V) {
  Exact e;
  e.margins = curve.margins;
  if (!e.Exists()) return e;
  if (curve.junction) {
    const auto& j = curve.j;
    if (!Holds(e, V, true) || !Holds(e, JunctionMaxV() - V, true) || !Holds(e, V + j.phi)) {
      return e;
    }
    const Big lg = Log1p(V / j.phi);
    const Big C = j.Cp + j.C0 * Exp(-j.gamma * lg);
    const Big slope = -j.gamma * j.C0 / j.phi * Exp((-j.gamma - Big(1)) * lg);
    e.values = {C, slope};
    return e;
  }
  const auto& c = curve.i;
  if (!Holds(e, V - c.V.front(), true) || !Holds(e, c.V.back() - V, true)) return e;
  std::size_t k = 0;
  while (k + 2 < c.V.size() && V > c.V[k + 1]) ++k;
  const Big h = c.V[k + 1] - c.V[k];
  Big H, dH;
  Hermite(c, k, (V - c.V[k]) / h, H, dH);
  const Big C = Exp(H);
  // C = e^H, so dC/dV = C dH/dt / h.
  e.values = {C, C * dH / h};
  return e;
}

// Inverts CurveAt. For a junction, (1 + V/phi)^gamma = C0/(C - Cp) gives V = phi
// expm1(ln(C0/(C-Cp))/gamma), which must then lie in the curve's voltage range.
Exact CurveVoltageFor(const OracleCurve& curve, const Big& C) {
  Exact e;
  e.margins = curve.margins;
  if (!e.Exists()) return e;
  if (curve.junction) {
    const auto& j = curve.j;
    if (!Holds(e, C - j.Cp)) return e;
    const Big V = j.phi * Expm1(Log(j.C0 / (C - j.Cp)) / j.gamma);
    if (!Holds(e, V, true) || !Holds(e, JunctionMaxV() - V, true)) return e;
    e.values = {V};
    return e;
  }
  if (!Holds(e, C)) return e;
  const auto& c = curve.i;
  const Big z = Log(C);
  const std::size_t n = c.V.size();
  // By rising V, ln C falls (a varicap): z lies between two neighbours.
  if (!Holds(e, c.lnC.front() - z, true) || !Holds(e, z - c.lnC.back(), true)) return e;
  std::size_t k = 0;
  while (k + 2 < n && z < c.lnC[k + 1]) ++k;
  Big a(0), b(1), t;
  const Big span = c.lnC[k] - c.lnC[k + 1];
  // Starts from linear interpolation within the piece, or from the middle when the piece is flat.
  t = span.Sign() != 0 ? (c.lnC[k] - z) / span : Big(0.5);
  for (int it = 0; it < 400; ++it) {
    Big H, dH;
    Hermite(c, k, t, H, dH);
    const Big F = H - z;  // falls with t
    if (F.Sign() == 0) break;
    (F.Sign() > 0 ? a : b) = t;
    Big next = dH.Sign() != 0 ? t - F / dH : t;
    if (!(next > a && next < b)) next = (a + b) / Big(2);
    Big step = Abs(next - t);
    mpfr_mul_2si(step.get(), step.get(), 250, MPFR_RNDN);
    t = next;
    if (step <= Big(1)) break;
  }
  e.values = {c.V[k] + t * (c.V[k + 1] - c.V[k])};
  return e;
}

// Layout 0, or no P: Cv and T in parallel. Layout 1: Cv + T in series with P. Otherwise: Cv in
// series with P, then T in parallel.
Big Branch(const OracleTank& t, const Big& Cv) {
  const Big T = t.hasT ? t.T : Big(0);
  if (!t.hasP || t.layout == 0) return Cv + T;
  if (t.layout == 1) return (Cv + T) * t.P / (Cv + T + t.P);
  return Cv * t.P / (Cv + t.P) + T;
}

// dBranch/dCv: a series pair x P/(x + P) has derivative (P/(x + P))^2, and T adds only a constant.
Big BranchSlope(const OracleTank& t, const Big& Cv) {
  const Big T = t.hasT ? t.T : Big(0);
  if (!t.hasP || t.layout == 0) return Big(1);
  const Big s = t.layout == 1 ? t.P / (Cv + T + t.P) : t.P / (Cv + t.P);
  return s * s;
}

// total = 1e6 / (4 pi^2 f^2 L) in TankVaricapFor inverts this, since 1e6 = 1000^2.
Big Frequency(const Big& L, const Big& Ctotal) {
  return Big(1000) / (Big(2) * Pi() * Sqrt(L * Ctotal));
}

namespace {

// Requires L > 0, Cs >= 0, T >= 0 when present, and P > 0 when present.
bool TankHolds(Exact& e, const OracleTank& t) {
  if (!Holds(e, t.L) || !Holds(e, t.Cs, true)) return false;
  if (t.hasT && !Holds(e, t.T, true)) return false;
  if (t.hasP && !Holds(e, t.P)) return false;
  return true;
}

}  // namespace

Exact TankAt(const OracleTank& t, const Big& Cv) {
  Exact e;
  if (!TankHolds(e, t) || !Holds(e, Cv)) return e;
  const Big b = Branch(t, Cv), total = t.Cs + b;
  e.values = {b, total, Frequency(t.L, total)};
  return e;
}

// Inverts the branch: for a series pair, b = x P/(x + P) gives x = b P/(P - b), which needs 0 < b
// < P. For example, P = 100 and b = 50 give x = 100. Cv must come out positive.
Exact TankVaricapFor(const OracleTank& t, const Big& f) {
  Exact e;
  if (!TankHolds(e, t) || !Holds(e, f)) return e;
  const Big total = Big(1e6) / (Big(4) * Pi() * Pi() * f * f * t.L);
  const Big b = total - t.Cs;
  const Big T = t.hasT ? t.T : Big(0);
  Big Cv;
  if (!t.hasP || t.layout == 0) {
    Cv = b - T;
  } else if (t.layout == 1) {
    if (!Holds(e, b) || !Holds(e, t.P - b)) return e;
    Cv = b * t.P / (t.P - b) - T;
  } else {
    const Big bt = b - T;
    if (!Holds(e, bt) || !Holds(e, t.P - bt)) return e;
    Cv = bt * t.P / (t.P - bt);
  }
  if (!Holds(e, Cv)) return e;
  e.values = {Cv};
  return e;
}

// df/dV = df/dtotal * dtotal/dC * dC/dV, with df/dtotal = -f/(2 total). On failure the values are
// cleared and only the margins remain.
Exact TunePointAt(const OracleCurve& curve, const OracleTank& t, const Big& V) {
  Exact e = CurveAt(curve, V);
  if (!e.Exists() || !TankHolds(e, t)) {
    e.values.clear();
    return e;
  }
  const Big C = e.values[0], dC = e.values[1];
  if (!Holds(e, C)) {
    e.values.clear();
    return e;
  }
  const Big total = t.Cs + Branch(t, C);
  const Big f = Frequency(t.L, total);
  const Big kvco = -f / (Big(2) * total) * BranchSlope(t, C) * dC;
  e.values = {V, C, total, f, kvco};
  return e;
}

// Goes from the frequency to the varicap capacitance, then to the voltage, which must lie in [V0,
// V1]. The tank's margins come first, then the curve's.
Exact TuneVoltageFor(const OracleCurve& curve, const OracleTank& t, const Big& f, const Big& V0,
                     const Big& V1) {
  Exact e = TankVaricapFor(t, f);
  if (!e.Exists()) return e;
  const Big Cv = e.values[0];
  Exact v = CurveVoltageFor(curve, Cv);
  e.margins.insert(e.margins.end(), v.margins.begin(), v.margins.end());
  e.values.clear();
  if (!v.Exists()) return e;
  const Big V = v.values[0];
  if (!Holds(e, V - V0, true) || !Holds(e, V1 - V, true)) return e;
  e.values = {V};
  return e;
}

// Values are {T, P, L, 1 when P is infinite}. r = (fmax/fmin)^2 is the capacitance swing needed.
// fmax > fmin > 0 makes r > 1, so kind 2's r - 1 is never zero.
Exact PadSolve(int kind, const Big& fmin, const Big& fmax, const Big& Cmin, const Big& Cmax,
               const Big& Cs, const Big& L) {
  Exact e;
  if (!Holds(e, fmin) || !Holds(e, fmax - fmin) || !Holds(e, Cmin) || !Holds(e, Cmax - Cmin) ||
      !Holds(e, Cs, true)) {
    return e;
  }
  const Big fourPi2 = Big(4) * Pi() * Pi();
  const Big r = fmax * fmax / (fmin * fmin);
  // No trimmer or padder widens the swing.
  if (!Holds(e, (Cmax + Cs) - r * (Cmin + Cs), true)) return e;
  if (kind == 0 || kind == 1) {
    if (!Holds(e, L)) return e;
    const Big K = Big(1e6) / (fourPi2 * L);
    const Big Bhi = K / (fmin * fmin) - Cs, Blo = K / (fmax * fmax) - Cs;
    if (!Holds(e, Blo)) return e;
    if (kind == 0) {
      // Kind 0, layout 1: 1/Branch = 1/(Cv + T) + 1/P. The difference between the two ends is
      // (Cmax - Cmin)/((Cmin + T)(Cmax + T)) = D, so (Cmin + T)(Cmax + T) = Q.
      const Big D = Big(1) / Blo - Big(1) / Bhi;
      const Big Q = (Cmax - Cmin) / D;
      // The root of T^2 + (Cmin + Cmax) T + Cmin Cmax - Q, without the
      // cancellation of (-b + sqrt(b^2 - 4c)) / 2 when Cmax is huge.
      const Big w = Cmax - Cmin;
      const Big T = Big(2) * (Q - Cmin * Cmax) / (Sqrt(w * w + Big(4) * Q) + (Cmin + Cmax));
      if (!Holds(e, T, true)) return e;
      const Big invP = Big(1) / Bhi - Big(1) / (Cmax + T);
      if (!Holds(e, invP, true)) return e;
      // A zero 1/P means no padder is needed. It is reported as P = 0 with the flag set.
      const bool infinite = invP.Sign() == 0;
      e.values = {T, infinite ? Big(0) : Big(1) / invP, L, Big(infinite ? 1 : 0)};
      return e;
    }
    // Kind 1, layout 2: the padder must make the series pair's swing equal Bhi - Blo. When a is
    // zero, P is infinite and only T remains.
    const Big delta = Bhi - Blo;
    const Big a = Cmax - Cmin - delta;
    if (!Holds(e, a, true)) return e;
    const bool infinite = a.Sign() == 0;
    Big P, T;
    if (infinite) {
      T = Blo - Cmin;
    } else {
      const Big s = Cmax + Cmin, q = delta * s;
      P = (q + Sqrt(q * q + Big(4) * a * delta * Cmax * Cmin)) / (Big(2) * a);
      T = Blo - Cmin * P / (Cmin + P);
    }
    if (!Holds(e, T, true)) return e;
    e.values = {T, P, L, Big(infinite ? 1 : 0)};
    return e;
  }
  if (kind == 2) {
    // Kind 2 has no padder: (Cmax + S)/(Cmin + S) = r gives S, and L is taken from fmax with total
    // Cmin + S.
    const Big S = (Cmax - r * Cmin) / (r - Big(1));
    const Big T = S - Cs;
    if (!Holds(e, T, true)) return e;
    e.values = {T, Big(0), Big(1e6) / (fourPi2 * fmax * fmax * (Cmin + S)), Big(1)};
    return e;
  }
  // Any other kind uses a padder only and derives L. a is the precondition's margin, and a zero a
  // means P is infinite.
  const Big a = (Cmax + Cs) - r * (Cmin + Cs);
  const bool infinite = a.Sign() == 0;
  Big P, total;
  if (infinite) {
    total = Cs + Cmin;
  } else {
    const Big rm1 = r - Big(1);
    const Big b = -rm1 * (Cs * (Cmax + Cmin) + Cmax * Cmin);
    const Big c = -rm1 * Cs * Cmax * Cmin;
    P = (-b + Sqrt(b * b - Big(4) * a * c)) / (Big(2) * a);
    total = Cs + Cmin * P / (Cmin + P);
  }
  e.values = {Big(0), P, Big(1e6) / (fourPi2 * fmax * fmax * total), Big(infinite ? 1 : 0)};
  return e;
}

// ---- preferred values ------------------------------------------------------

const std::vector<int>& Decade(int series) {
  // Each entry is a three-digit mantissa in [100, 1000). The two-digit tables are scaled by 10.
  // The three finest tables come from one 192-step run, taking every entry, every second and every
  // fourth. at() throws for a series outside 0..5.
  static const std::array<std::vector<int>, 6> tables = [] {
    std::array<std::vector<int>, 6> t;
    t[0] = {10, 15, 22, 33, 47, 68};
    t[1] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    t[2] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
            33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    for (int k = 0; k < 3; ++k) {
      for (int& m : t[k]) m *= 10;
    }
    // round(100 * 10^(i/192)), and the one member the standard sets apart.
    Big tenth;
    for (int i = 0; i < 192; ++i) {
      Big x = Big(i) / Big(192) * Log(Big(10));
      x = Big(100) * Exp(x);
      mpfr_round(x.get(), x.get());
      int m = static_cast<int>(mpfr_get_si(x.get(), MPFR_RNDN));
      if (m == 919) m = 920;
      t[5].push_back(m);
      if (i % 2 == 0) t[4].push_back(m);
      if (i % 4 == 0) t[3].push_back(m);
    }
    return t;
  }();
  return tables.at(static_cast<std::size_t>(series));
}

namespace {

// m * 10^k as an exact rational.
void Decimal(mpq_t out, long m, int k) {
  mpz_t p;
  mpz_init(p);
  mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(std::abs(k)));
  mpq_set_si(out, m, 1);
  if (k >= 0) {
    mpz_mul(mpq_numref(out), mpq_numref(out), p);
  } else {
    mpz_mul(mpq_denref(out), mpq_denref(out), p);
  }
  mpq_canonicalize(out);
  mpz_clear(p);
}

}  // namespace

// Rounds to the nearer member in the geometric sense. For example, series 0 with value 5.0: k = -2
// and the bracket is 4.70 and 6.80. 5.0^2 = 25 is below 4.70 * 6.80 = 31.96, so the result is 4.7.
double Snap(double value, int series) {
  const auto& members = Decade(series);
  mpq_t v, lo, hi, x, y;
  mpq_inits(v, lo, hi, x, y, nullptr);
  mpq_set_d(v, value);
  // The decade: 100 * 10^k <= v < 1000 * 10^k.
  int k = static_cast<int>(std::floor(std::log10(value))) - 2;
  // The double log10 only guesses the decade. Exact comparisons then move k, so values at or
  // beside a power of ten land in the right decade.
  for (;;) {
    Decimal(lo, 100, k);
    Decimal(hi, 1000, k);
    if (mpq_cmp(v, lo) < 0) {
      --k;
    } else if (mpq_cmp(v, hi) >= 0) {
      ++k;
    } else {
      break;
    }
  }
  std::size_t i = 0;
  while (i + 1 < members.size()) {
    Decimal(x, members[i + 1], k);
    if (mpq_cmp(v, x) < 0) break;
    ++i;
  }
  const long a = members[i];
  // Above the last member, the next decade's 100 (1000 at this k) is the upper neighbour.
  const long b = i + 1 < members.size() ? members[i + 1] : 1000;
  // Up from sqrt(a b): v^2 >= a b.
  Decimal(x, a * b, 2 * k);
  mpq_mul(y, v, v);
  const bool up = mpq_cmp(y, x) >= 0;
  Decimal(x, up ? b : a, k);
  mpfr_t d;
  mpfr_init2(d, 53);
  // mpfr_set_q rounds the exact rational once to 53 bits, so the double returned is the one
  // nearest the member.
  mpfr_set_q(d, x, MPFR_RNDN);
  const double result = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clear(d);
  mpq_clears(v, lo, hi, x, y, nullptr);
  return result;
}

// Writes exactly `digits` significant digits, trailing zeros kept, with the given separator. Fixed
// notation is used for exponents -4..digits-1, otherwise scientific with at least two exponent
// digits. For example, 0.00123 at 3 digits gives "123" with X = -3, so "0.00123", while 12345
// gives "1.23e+04".
std::string SignificantText(double value, int digits, char separator) {
  std::string sign = std::signbit(value) ? "-" : "";
  std::string out;
  if (value == 0) {
    out = "0";
    // A zero still shows digits - 1 zeros after the point, and a negative zero keeps its sign.
    if (digits > 1) out += '.' + std::string(static_cast<std::size_t>(digits - 1), '0');
    return sign + out;
  }
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_d(x, std::fabs(value), MPFR_RNDN);
  mpfr_exp_t exponent;
  char* s = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(digits), x, MPFR_RNDN);
  const std::string d = s;
  mpfr_free_str(s);
  mpfr_clear(x);
  const long X = static_cast<long>(exponent) - 1;  // value = d.ddd * 10^X
  const std::string point(1, separator);
  if (X >= -4 && X < digits) {
    if (X >= 0) {
      const auto whole = static_cast<std::size_t>(X + 1);
      out = d.substr(0, whole);
      if (whole < d.size()) out += point + d.substr(whole);
    } else {
      out = "0" + point + std::string(static_cast<std::size_t>(-X - 1), '0') + d;
    }
  } else {
    out = d.substr(0, 1);
    if (d.size() > 1) out += point + d.substr(1);
    char e[32];
    std::snprintf(e, sizeof e, "e%c%02ld", X < 0 ? '-' : '+', std::labs(X));
    out += e;
  }
  return sign + out;
}

}  // namespace design_oracle
