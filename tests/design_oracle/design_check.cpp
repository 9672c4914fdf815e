/*
 * Judges each replayed design outcome against a high-precision oracle. Check sends the elementary
 * kinds, the text, the padding and the parts to their own checkers, and sends every other kind to
 * Judge. Judge uses a Case, which holds the inputs as Big values and the oracle's Exact answer for
 * them: values, plus margins whose signs decide whether a result exists. Where the design's value
 * or fault disagrees, the Case measures how much the oracle's answer moves under tiny nudges of
 * each input. A disagreement within that movement is tallied as relaxed or at a boundary, not as a
 * mismatch. Every verdict lands in a per-kind Tally that Summary prints.
 */
#include "design_oracle/design_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "design_oracle/design_oracle.h"
#include "design_oracle/measure_oracle.h"
#include "design_oracle/parts_check.h"

namespace design_oracle {
namespace {

using lctune::design_cases::Outcome;

// A cursor over a case's inputs at 256 bits.
class Reader {
 public:
  explicit Reader(const std::vector<Big>& x) : x_(x) {}
  const Big& Next() { return x_.at(at_++); }
  // Rounds to the nearest long. x_.at throws std::out_of_range on a short list, and as a
  // std::logic_error that reaches Guarded as a broken oracle.
  int Int() { return static_cast<int>(mpfr_get_si(Next().get(), MPFR_RNDN)); }
  std::vector<Big> Pairs(int n) {
    std::vector<Big> p;
    for (int k = 0; k < 2 * n; ++k) p.push_back(Next());
    return p;
  }
  OracleCurve Curve() {
    if (Int() == 0) {
      OracleCurve c;
      c.j.C0 = Next();
      c.j.phi = Next();
      c.j.gamma = Next();
      c.j.Cp = Next();
      // A junction curve exists only with phi and C0 positive, because these margins allow no
      // zero.
      c.margins.push_back({c.j.phi, false});
      c.margins.push_back({c.j.C0, false});
      return c;
    }
    const auto p = Pairs(Int());
    return MakeInterpolated(p);
  }
  OracleTank Tank() {
    OracleTank t;
    t.L = Next();
    t.Cs = Next();
    t.layout = Int();
    // The same seven-number tank as the design reads: T and P are taken whatever their flags say.
    t.hasT = Int() != 0;
    t.T = Next();
    t.hasP = Int() != 0;
    t.P = Next();
    return t;
  }

 private:
  const std::vector<Big>& x_;
  std::size_t at_ = 0;
};

Big Pow2(long k) {
  Big b(1);
  // Exact, since mpfr_mul_2si only shifts the exponent.
  mpfr_mul_2si(b.get(), b.get(), k, MPFR_RNDN);
  return b;
}

// f at V with every part and the varicap's C scaled.
Exact ScaledEdge(const OracleCurve& curve, OracleTank t, const Big& V, const Big& fL, const Big& fC,
                 const Big& fV) {
  // Failing margins of the curve or the tank stay in e. When the tank has no result, values stays
  // empty; otherwise it holds the frequency, which is the third of TankAt's values.
  Exact e = CurveAt(curve, V);
  if (!e.Exists()) return e;
  const Big Cv = e.values[0] * fV;
  t.L = t.L * fL;
  t.Cs = t.Cs * fC;
  t.T = t.T * fC;
  t.P = t.P * fC;
  Exact f = TankAt(t, Cv);
  e.margins.insert(e.margins.end(), f.margins.begin(), f.margins.end());
  e.values.clear();
  if (f.Exists()) e.values = {f.values[2]};
  return e;
}

// The oracle for one kind; `sub` picks a padding kind.
Exact Oracle(char kind, int sub, const std::vector<Big>& x) {
  Reader in(x);
  switch (kind) {
    case 'J': {
      const auto p = in.Pairs(3);
      const Big Cp = in.Next();
      Exact e = FitJunction3(p, Cp);
      // Cp is appended so the answer lines up with the design's C0 phi gamma Cp.
      if (e.Exists()) e.values.push_back(Cp);
      return e;
    }
    case 'K': {
      const auto p = in.Pairs(2);
      const Big phi = in.Next(), Cp = in.Next();
      Exact e = FitJunction2(p, phi, Cp);
      if (e.Exists()) e.values.push_back(Cp);
      return e;
    }
    case 'c': {
      const OracleCurve c = in.Curve();
      return CurveAt(c, in.Next());
    }
    case 'v': {
      const OracleCurve c = in.Curve();
      return CurveVoltageFor(c, in.Next());
    }
    case 'b': {
      const OracleTank t = in.Tank();
      return TankAt(t, in.Next());
    }
    case 'q': {
      const OracleTank t = in.Tank();
      return TankVaricapFor(t, in.Next());
    }
    case 'a': {
      const OracleCurve c = in.Curve();
      const OracleTank t = in.Tank();
      return TunePointAt(c, t, in.Next());
    }
    case 'u': {
      const OracleCurve c = in.Curve();
      const OracleTank t = in.Tank();
      const Big V0 = in.Next(), V1 = in.Next();
      const int n = in.Int();
      Exact e;
      // V1 must exceed V0 and n must be at least 2, both strictly.
      e.margins.push_back({V1 - V0, false});
      e.margins.push_back({Big(n - 1), false});
      if (!e.Exists()) return e;
      std::vector<Big> volts, points;
      std::optional<Big> kmin, kmax;
      Big minF, maxF;
      for (int k = 0; k < n; ++k) {
        // Inner voltages are rounded to the nearest double, and the last is V1 itself; V0 0, V1 1
        // and n 4 give the doubles nearest 1/3 and 2/3.
        const Big V = k == n - 1 ? V1 : Big(Nearest(V0 + (V1 - V0) * Big(k) / Big(n - 1)));
        Exact p = TunePointAt(c, t, V);
        if (!p.Exists()) return p;
        const Big& kv = p.values[4];
        if (!kmin || kv < *kmin) kmin = kv;
        if (!kmax || kv > *kmax) kmax = kv;
        // minF and maxF are the frequencies at the first and the last voltage, not the extremes
        // over all points.
        if (k == 0) minF = p.values[3];
        if (k == n - 1) maxF = p.values[3];
        volts.push_back(V);
      }
      e.values = {Big(n), minF, maxF, *kmin, *kmax};
      // The ratio and the mean only where Kvco keeps one sign.
      if ((*kmin * *kmax).Sign() > 0) {
        e.values.insert(e.values.end(), {Big(1), *kmax / *kmin, Big(1), Sqrt(*kmin * *kmax)});
      } else {
        e.values.insert(e.values.end(), {Big(0), Big(0), Big(0), Big(0)});
      }
      e.values.insert(e.values.end(), volts.begin(), volts.end());
      return e;
    }
    case 'f': {
      const OracleCurve c = in.Curve();
      const OracleTank t = in.Tank();
      const Big f = in.Next(), V0 = in.Next(), V1 = in.Next();
      return TuneVoltageFor(c, t, f, V0, V1);
    }
    case 'P': {
      const Big fmin = in.Next(), fmax = in.Next(), Cmin = in.Next(), Cmax = in.Next(),
                Cs = in.Next();
      // Skips the hasL flag. The layouts mask after L is never read, because sub already names the
      // padding kind.
      in.Int();
      const Big L = in.Next();
      return PadSolve(sub, fmin, fmax, Cmin, Cmax, Cs, L);
    }
    case 'n': {
      const Big v = in.Next();
      const int series = in.Int();
      Exact e;
      // Accepts values from the double 1e-15 up to the double 1e15, both ends included, since
      // these margins allow zero. Snap runs on the input double itself.
      if (e.margins.push_back({v - Big(1e-15), true}), !e.Exists()) return e;
      if (e.margins.push_back({Big(1e15) - v, true}), !e.Exists()) return e;
      e.values = {Big(Snap(Nearest(v), series))};
      return e;
    }
    case 'W': {
      const OracleCurve c = in.Curve();
      const OracleTank t = in.Tank();
      const Big V0 = in.Next(), V1 = in.Next(), fmin = in.Next(), fmax = in.Next();
      // Tolerances arrive in percent: 5 scales everything at the low edge by 0.95 and at the high
      // edge by 1.05.
      const Big tL = in.Next() / Big(100), tC = in.Next() / Big(100), tV = in.Next() / Big(100);
      const Big one(1);
      Exact low = ScaledEdge(c, t, V0, one - tL, one - tC, one - tV);
      if (!low.Exists()) return low;
      Exact high = ScaledEdge(c, t, V1, one + tL, one + tC, one + tV);
      if (!high.Exists()) return high;
      Exact e;
      e.margins = low.margins;
      // Covered means the low edge reaches fmin or below and the high edge reaches fmax or above.
      const bool covered = low.values[0] <= fmin && high.values[0] >= fmax;
      e.values = {low.values[0], high.values[0], Big(covered ? 1 : 0),
                  // not results: how far each edge is from the wanted one
                  low.values[0] - fmin, high.values[0] - fmax};
      return e;
    }
    case 'T': {
      const OracleCurve c = in.Curve();
      const OracleTank t = in.Tank();
      const Big V0 = in.Next(), V1 = in.Next();
      const Big ppm = Big::Decimal("1e-6");  // exactly, not the double nearest
      const Big aL = in.Next() * ppm, aC = in.Next() * ppm, span = in.Next();
      const Big one(1);
      Exact e;
      for (const Big* V : {&V0, &V1}) {
        Exact nominal = ScaledEdge(c, t, *V, one, one, one);
        if (!nominal.Exists()) return nominal;
        // L moves by its own coefficient, and the fixed capacitors and the varicap alike move by
        // the C coefficient, times the span. 100 ppm over a span of 50 gives factors 1.005 and
        // 0.995.
        Exact hot = ScaledEdge(c, t, *V, one + aL * span, one + aC * span, one + aC * span);
        Exact cold = ScaledEdge(c, t, *V, one - aL * span, one - aC * span, one - aC * span);
        if (!hot.Exists()) return hot;
        if (!cold.Exists()) return cold;
        e.values.push_back(nominal.values[0]);
        // Hot and cold are kept as shifts from the nominal edge.
        e.values.push_back(hot.values[0] - nominal.values[0]);
        e.values.push_back(cold.values[0] - nominal.values[0]);
      }
      return e;
    }
    case 'M':
      return MeasureFit(x);
    default:
      break;
  }
  // Reached only by an unknown kind; as a logic_error it is caught by Guarded.
  throw std::logic_error(std::string("oracle: no kind ") + kind);
}

// An oracle that cannot judge a case (a bug of its own) says so loudly.
Exact Guarded(char kind, int sub, const std::vector<Big>& x) {
  try {
    return Oracle(kind, sub, x);
  } catch (const std::logic_error& e) {
    Exact broken;
    // A zero margin that allows no zero makes the answer not exist, and Judge and CheckPad report
    // broken before anything else.
    broken.margins.push_back({Big(0), false});
    broken.broken = e.what();
    return broken;
  }
}

// How many of the oracle's values are results (the rest only help judge).
std::size_t ResultCount(char kind, const Exact& e) {
  // For 'W' the two trailing distances only help Judge.
  return kind == 'W' ? 3 : e.values.size();
}

double Bound(char kind) {
  // Snap must match exactly; every other kind may be off by two ulps before any relaxing.
  return kind == 'n' ? 0 : 2;
}

std::string Number(double v) {
  char b[64];
  // 17 significant digits tell any two doubles apart, and %a shows the bits.
  std::snprintf(b, sizeof b, "%.17g (%a)", v, v);
  return b;
}

std::string Number(const Big& v) {
  char b[128];
  mpfr_snprintf(b, sizeof b, "%.25Rg", v.get());
  return b;
}

// The case as its kind and its inputs at 17 digits, so a mismatch line can be rerun.
std::string Inputs(char kind, std::span<const double> in) {
  std::string s(1, kind);
  for (double v : in) {
    char b[40];
    std::snprintf(b, sizeof b, " %.17g", v);
    s += b;
  }
  return s;
}

class Case {
 public:
  Case(char kind, int sub, std::span<const double> in, Tally& tally)
      : kind_(kind), sub_(sub), tally_(tally) {
    // Each double converts to Big exactly, and the oracle runs once, here.
    for (double v : in) x_.emplace_back(v);
    exact_ = Guarded(kind, sub, x_);
  }
  const Exact& exact() const { return exact_; }

  // The oracle at each input nudged by 2^-100 of itself.
  const std::vector<Exact>& Nudged() {
    if (nudged_.empty()) {
      // The nudge is relative, so an input of zero stays zero and adds nothing to Scale.
      const Big nudge = Big(1) + Pow2(-100);
      for (std::size_t i = 0; i < x_.size(); ++i) {
        std::vector<Big> y = x_;
        y[i] = y[i] * nudge;
        nudged_.push_back(Guarded(kind_, sub_, y));
      }
    }
    return nudged_;
  }

  // sum |x_i dR/dx_i| for the value (or margin) that `pick` selects.
  template <typename Pick>
  Big Scale(Pick pick) {
    // Summing |R(nudged) - R(x)| and multiplying by 2^100 undoes the nudge, which leaves about sum
    // |x_i dR/dx_i|. A nudged answer that lacks the picked value adds nothing.
    const auto& reference = pick(exact_);
    Big sum;
    for (const Exact& e : Nudged()) {
      if (const Big* v = pick(e)) sum = sum + Abs(*v - *reference);
    }
    return sum * Pow2(100);
  }

  // True when a margin lies within about 2^-51 of what its inputs contribute. At that distance,
  // double rounding could land on either side of zero.
  bool NearBoundary() {
    const auto& m = exact_.margins;
    const bool exists = exact_.Exists();
    for (std::size_t k = 0; k < m.size(); ++k) {
      const int s = m[k].value.Sign();
      const bool fails = s < 0 || (s == 0 && !m[k].zeroAllowed);
      // With a result, every margin is tested; without one, only the failing margins and the last.
      if (exists || fails || k + 1 == m.size()) {
        const Big tol = Scale([k](const Exact& e) -> const Big* {
                          return k < e.margins.size() ? &e.margins[k].value : nullptr;
                        }) *
                        Pow2(-51);
        if (Abs(m[k].value) <= tol) return true;
      }
    }
    return false;
  }

  // "" or why the values differ.
  std::string CompareValues(std::span<const double> got, bool& relaxed) {
    const std::size_t n = ResultCount(kind_, exact_);
    if (got.size() != n) {
      return "gives " + std::to_string(got.size()) + " results, the oracle " + std::to_string(n);
    }
    std::string why;
    for (std::size_t j = 0; j < n; ++j) {
      ++tally_.values;
      const double u = Ulps(got[j], exact_.values[j]);
      if (u <= Bound(kind_)) {
        tally_.worstUlps = std::max(tally_.worstUlps, u);
        continue;
      }
      const Big scale = Scale([j](const Exact& e) -> const Big* {
        return j < e.values.size() ? &e.values[j] : nullptr;
      });
      // A value past Bound is still accepted within 2^-60 of its input sensitivity, far below what
      // rounding one input can move it; such a value is tallied as relaxed.
      Big tol = scale * Pow2(-60);
      // In the 'M' layout, indices 13, 15 and so on are residual values, and x_[5 + (j - 13)] is
      // that reading's f: j 15 reads x_[7], the second f.
      if (kind_ == 'M' && j >= 13 && (j - 13) % 2 == 0) {
        // A residual is f less the line's f: within the fit's resolution of its reading.
        const Big floor = x_[5 + (j - 13)] * Big(1e6) * Pow2(-110);
        if (tol < floor) tol = floor;
      }
      if (std::isfinite(got[j]) && Abs(Big(got[j]) - exact_.values[j]) <= tol) {
        relaxed = true;
        ++tally_.relaxedValues;
        continue;
      }
      char b[96];
      // The bound is shown in ulps of the exact value; the added 2^-1074 keeps the division off
      // zero.
      std::snprintf(b, sizeof b, "result %zu is %.2f ulp off (relaxed bound %.3g ulp): ", j, u,
                    std::isfinite(got[j]) ? Nearest(tol / (Abs(exact_.values[j]) + Pow2(-1074))) /
                                                std::ldexp(1.0, -52)
                                          : 0.0);
      why += b + Number(got[j]) + " where the exact value is " + Number(exact_.values[j]) + "; ";
    }
    return why;
  }

 private:
  char kind_;
  int sub_;
  Tally& tally_;
  std::vector<Big> x_;
  Exact exact_;
  std::vector<Exact> nudged_;
};

// Inputs at the ends of the double range, where an overflow fault is the
// answer the design may give even where the exact result is a double.
bool AtRangeEnds(std::span<const double> inputs) {
  for (double v : inputs) {
    const double a = std::fabs(v);
    // True for any input beyond 2^1000, or nonzero and below 2^-1000.
    if (a > 0x1p1000 || (a > 0 && a < 0x1p-1000)) return true;
  }
  return false;
}

bool BeyondDoubles(const Exact& e) {
  for (const Big& v : e.values) {
    // An exact value that rounds to infinity has no double result, so an 'O' or 'D' fault there
    // agrees.
    if (std::isinf(Nearest(v))) return true;
  }
  return false;
}

// One outcome of one oracle kind: "" or why not.
std::string Judge(Case& c, char kind, std::span<const double> inputs, const Outcome& got,
                  std::span<const double> values, Tally& t, bool& relaxed, bool& hair) {
  // The checks run in this order: a broken oracle, the design's fault, a missing oracle result,
  // the two kinds whose flag may flip, and last the plain comparison.
  if (!c.exact().broken.empty()) return "the oracle fails: " + c.exact().broken;
  const bool exists = c.exact().Exists();
  if (got.fault != 0) {
    if (got.fault == '?') return "an unexpected exception: " + got.note;
    // At the range ends an overflow is accepted even where the oracle has a result.
    if (got.fault == 'O' && AtRangeEnds(inputs)) {
      ++t.rangeFaults;
      return "";
    }
    if (!exists) {
      ++t.faults;
      ++t.faultLetters[got.fault];
      return "";
    }
    if (BeyondDoubles(c.exact()) && (got.fault == 'O' || got.fault == 'D')) {
      ++t.faults;
      ++t.faultLetters[got.fault];
      return "";
    }
    // A fault beside an oracle result passes only as a boundary case.
    if (c.NearBoundary()) {
      hair = true;
      return "";
    }
    std::string why =
        std::string("faults (") + got.fault + ": " + got.note + ") where the oracle has";
    for (std::size_t j = 0; j < ResultCount(kind, c.exact()); ++j) {
      why += " " + Number(c.exact().values[j]);
    }
    return why;
  }
  if (!exists) {
    if (c.NearBoundary()) {
      hair = true;
      return "";
    }
    std::string why = "gives results where the oracle has none: margin";
    for (const Margin& m : c.exact().margins) why += " " + Number(m.value);
    return why;
  }
  if (kind == 'W') {
    // Whether the band is covered may go either way where an edge equals the
    // wanted end within a few units of the last place.
    const auto& v = c.exact().values;
    // When the covered flag differs and v[3] or v[4] puts an edge within 2^-50 of its wanted end,
    // the oracle's flag replaces the design's and both edges are still compared.
    if (values.size() == 3 && values[2] != Nearest(v[2]) &&
        (Abs(v[3]) <= Abs(v[0]) * Pow2(-50) || Abs(v[4]) <= Abs(v[1]) * Pow2(-50))) {
      hair = true;
      const double agreed[] = {values[0], values[1], Nearest(v[2])};
      return c.CompareValues(agreed, relaxed);
    }
  }
  if (kind == 'M') {
    // Whether there is a self-resonance may go either way where Cs is 0
    // within its rounding.
    const auto& v = c.exact().values;
    // values[2] is the srf flag. When it differs and Cs (v[1]) is zero within 2^-60 of its
    // sensitivity, the oracle's srf flag and value replace the design's.
    if (values.size() == v.size() && values[2] != Nearest(v[2])) {
      const Big tol = c.Scale([](const Exact& e) -> const Big* {
        return e.values.size() > 1 ? &e.values[1] : nullptr;
      }) * Pow2(-60);
      if (Abs(v[1]) <= tol) {
        hair = true;
        std::vector<double> agreed(values.begin(), values.end());
        agreed[2] = Nearest(v[2]);
        agreed[3] = Nearest(v[3]);
        return c.CompareValues(agreed, relaxed);
      }
    }
  }
  return c.CompareValues(values, relaxed);
}

std::string CheckElementary(char kind, std::span<const double> in, const Outcome& got, Tally& t) {
  // The hi lo pair, summed exactly at the oracle's precision.
  const Big x = Big(in[0]) + Big(in[1]);
  Big exact;
  bool exists = true;
  double extendedBound = 4;
  switch (kind) {
    case 'l':
      exists = x.Sign() > 0;
      if (exists) exact = Log(x);
      break;
    case 'p':
      exists = x > Big(-1);
      if (exists) exact = Log1p(x);
      break;
    case 'e':
      exact = Exp(x);
      break;
    default: {
      const Big y = Big(in[2]) + Big(in[3]);
      exists = x.Sign() > 0;
      if (exists) {
        // For Pow the bound grows by 2|y ln x|, so y ln x = 10 allows 24 units instead of 4.
        exact = Pow(x, y);
        // The rounding of y ln x, magnified by the exponential.
        extendedBound += 2 * Nearest(Abs(y * Log(x)));
      }
    }
  }
  if (got.fault != 0) {
    // A fault agrees where no result exists or where the exact value overflows a double.
    if (!exists || std::isinf(Nearest(exact))) {
      ++t.faults;
      ++t.faultLetters[got.fault];
      return "";
    }
    return std::string("faults (") + got.fault + ") where the exact value is " + Number(exact);
  }
  if (!exists) return "gives a result where none exists";
  if (got.values.size() != 2) return "not an extended result";
  t.values += 1;
  const double u = Ulps(got.values[0], exact);
  // ue measures hi + lo in units of the 64-bit place.
  const double ue = ExtendedUlps(Big(got.values[0]) + Big(got.values[1]), exact);
  // Below the normal doubles the pair no longer holds the extended value.
  const bool held = mpfr_get_exp(exact.get()) > -1020 || exact.Sign() == 0;
  if (u <= 1 && (ue <= extendedBound || !held)) {
    t.worstUlps = std::max(t.worstUlps, u);
    if (held) {
      t.worstExtended = std::max(t.worstExtended, ue);
      t.worstOfBound = std::max(t.worstOfBound, ue / extendedBound);
    }
    return "";
  }
  char b[160];
  std::snprintf(b, sizeof b, "%.3f ulp as a double, %.3f in the 64-bit place (bound %.3f): ", u, ue,
                extendedBound);
  return b + Number(got.values[0]) + " + " + Number(got.values[1]) + " where the exact value is " +
         Number(exact);
}

// Text: the characters must be the oracle's.
std::string CheckText(std::span<const double> in, const Outcome& got, Tally& t) {
  if (got.fault != 0) return std::string("faults: ") + got.fault + " " + got.note;
  ++t.values;
  // The oracle's SignificantText with 6 digits and the separator rebuilt from its character code.
  const std::string want = SignificantText(in[0], 6, static_cast<char>(in[1]));
  return got.text == want ? "" : "\"" + got.text + "\" where the digits are \"" + want + "\"";
}

// Padding: every kind asked for, present exactly where it exists.
std::string CheckPad(std::span<const double> in, const Outcome& got, Tally& t, bool& relaxed,
                     bool& hair) {
  // in[5] is hasL and in[7] is the layouts mask. With L the kinds are 0 and 1, picked by the mask
  // bits, and 0 picks both; without L they are always 2 and 3.
  const bool hasL = in[5] != 0;
  const int mask = static_cast<int>(in[7]);
  std::vector<int> kinds;
  if (hasL) {
    if (mask == 0 || (mask & 1)) kinds.push_back(0);
    if (mask == 0 || (mask & 2)) kinds.push_back(1);
  } else {
    kinds = {2, 3};
  }
  // kind -> its record (hasT T hasP P L), as design/ listed them
  std::map<int, std::vector<double>> listed;
  if (got.fault == 0) {
    // Six numbers per solution, the layout Call writes.
    if (got.values.size() % 6 != 0) return "a malformed solution list";
    for (std::size_t k = 0; k < got.values.size(); k += 6) {
      const int kind = static_cast<int>(got.values[k]);
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        return "lists a kind of solution not asked for: " + std::to_string(kind);
      }
      if (listed.count(kind)) return "lists one kind twice";
      listed[kind] = std::vector<double>(got.values.begin() + static_cast<long>(k) + 1,
                                         got.values.begin() + static_cast<long>(k) + 6);
    }
  } else if (got.fault == 'O' && AtRangeEnds(in)) {
    ++t.rangeFaults;
    return "";
  } else if (got.fault != 'D') {
    return std::string("faults with ") + got.fault + ": " + got.note;
  }
  std::string why;
  for (int kind : kinds) {
    Case c('P', kind, in, t);
    const Exact& e = c.exact();
    if (!e.broken.empty()) return "the oracle fails: " + e.broken;
    const auto it = listed.find(kind);
    const bool exists = e.Exists();
    // A nonzero fourth oracle value marks a solution that needs no padder.
    const bool infinite = exists && e.values[3].Sign() != 0;
    if (it == listed.end()) {
      if (!exists) continue;
      if (c.NearBoundary()) {
        hair = true;
        continue;
      }
      // A padder-only solution that needs no padder is the trimmer-only one.
      if (kind == 3 && infinite) continue;
      why += "kind " + std::to_string(kind) + " missing, the oracle has T " + Number(e.values[0]) +
             " P " + Number(e.values[1]) + " L " + Number(e.values[2]) + "; ";
      continue;
    }
    const auto& r = it->second;  // hasT T hasP P L
    if (!exists) {
      if (c.NearBoundary()) {
        hair = true;
        continue;
      }
      why += "kind " + std::to_string(kind) + " listed where none exists; ";
      continue;
    }
    // Kind 3 has no trimmer; kind 2 has no padder, and neither does a solution that needs no
    // padder.
    const bool wantT = kind != 3;
    const bool wantP = kind != 2 && !infinite;
    if ((r[0] != 0) != wantT || (r[2] != 0) != wantP) {
      if (!c.NearBoundary()) {
        why += "kind " + std::to_string(kind) + ": which parts it has differs; ";
        continue;
      }
      hair = true;
      continue;
    }
    // T, then P (0 where no padder is wanted), then L and the oracle's own infinite flag, compared
    // with the oracle's four values.
    std::vector<double> values = {r[1], wantP ? r[3] : 0.0, r[4], infinite ? 1.0 : 0.0};
    why += c.CompareValues(values, relaxed);
  }
  return why;
}

}  // namespace

std::string Checker::Check(char kind, std::span<const double> inputs, const Outcome& got) {
  // Tallies are kept per kind letter and created on first use.
  Tally& t = tallies_[kind];
  ++t.lines;
  std::string why;
  bool relaxed = false, hair = false;
  if (std::strchr("lpew", kind)) {
    why = CheckElementary(kind, inputs, got, t);
  } else if (kind == 's') {
    why = CheckText(inputs, got, t);
  } else if (kind == 'P') {
    why = CheckPad(inputs, got, t, relaxed, hair);
  } else if (kind == 'A' || kind == 'S') {
    why = CheckParts(kind, inputs, got, t, relaxed, hair);
  } else {
    Case c(kind, 0, inputs, t);
    why = Judge(c, kind, inputs, got, got.values, t, relaxed, hair);
  }
  // relaxed and hair count once per line, however many values set them.
  if (relaxed) ++t.relaxedLines;
  if (hair) ++t.hair;
  if (!why.empty()) {
    ++t.mismatches;
    // The inputs come first, so each mismatch line can be rerun on its own.
    why = Inputs(kind, inputs) + ": " + why;
  }
  return why;
}

std::string Checker::Summary() const {
  std::string s;
  Tally all;
  for (const auto& [kind, t] : tallies_) {
    char b[320];
    std::snprintf(b, sizeof b,
                  "  %c: %8ld cases, %8ld results, %6ld faults agreed, %5ld relaxed (%ld results), "
                  "%4ld at a boundary, %ld range-end overflows, %ld mismatches; worst %.3f ulp",
                  kind, t.lines, t.values, t.faults, t.relaxedLines, t.relaxedValues, t.hair,
                  t.rangeFaults, t.mismatches, t.worstUlps);
    s += b;
    // The 64-bit-place figures appear only where an elementary kind set them; the fault letters
    // and their counts follow.
    if (t.worstExtended > 0) {
      std::snprintf(b, sizeof b, ", %.3f in the 64-bit place (%.3f of its bound)", t.worstExtended,
                    t.worstOfBound);
      s += b;
    }
    for (const auto& [letter, n] : t.faultLetters) {
      std::snprintf(b, sizeof b, " %c:%ld", letter, n);
      s += b;
    }
    s += "\n";
    // The total line sums cases, results, relaxed, boundary and mismatch counts; agreed faults and
    // range-end overflows stay per kind.
    all.lines += t.lines;
    all.values += t.values;
    all.relaxedLines += t.relaxedLines;
    all.hair += t.hair;
    all.mismatches += t.mismatches;
  }
  char b[200];
  std::snprintf(b, sizeof b,
                "  all: %ld cases, %ld results, %ld relaxed, %ld at a boundary, %ld mismatches\n",
                all.lines, all.values, all.relaxedLines, all.hair, all.mismatches);
  return s + b;
}

}  // namespace design_oracle
