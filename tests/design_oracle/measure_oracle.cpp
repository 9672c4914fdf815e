/*
 * Works out exact reference values of L and the stray C from resonance readings. It unpacks the
 * flat input span, appends margins one group at a time and returns as soon as Exists() fails, then
 * fits 1/f^2 against C and fills values in the header's order. Solve serves both the main fit and
 * Effect, which refits moved copies of the readings to get the instruments' bounds. Optional
 * always appends a flag and then a value, so every value keeps its position whether it exists or
 * not.
 */
#include "design_oracle/measure_oracle.h"

#include <cstddef>
#include <vector>

namespace design_oracle {
namespace {

struct Fit {
  // sumX and sumXX are kept for the standard errors, which need the inverse of the normal matrix.
  Big a, b, D, sumX, sumXX;  // 1/f^2 = a C + b; D the normal matrix's determinant
};

// Least squares by the normal equations, solved by Cramer's rule.
Fit Solve(const std::vector<Big>& f, const std::vector<Big>& C) {
  const Big n(static_cast<double>(f.size()));
  Big sx, sy, sxx, sxy;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const Big y = Big(1) / (f[i] * f[i]);
    sx = sx + C[i];
    sy = sy + y;
    sxx = sxx + C[i] * C[i];
    sxy = sxy + C[i] * y;
  }
  Fit fit;
  // D is zero when every C is equal, so MeasureFit checks hi - lo before it calls Solve.
  fit.D = n * sxx - sx * sx;
  fit.a = (n * sxy - sx * sy) / fit.D;
  fit.b = (sxx * sy - sx * sxy) / fit.D;
  fit.sumX = sx;
  fit.sumXX = sxx;
  return fit;
}

Big Microhenries(const Big& a) {
  // With f in MHz, C in pF and L in uH, 1/f^2 = 4 pi^2 L (C + Cs) / 10^6, so the slope a gives L =
  // a 10^6 / (4 pi^2).
  return a * Big(1e6) / (Big(4) * Pi() * Pi());
}

// L and Cs of the line through the readings.
std::pair<Big, Big> LAndCs(const std::vector<Big>& f, const std::vector<Big>& C) {
  const Fit fit = Solve(f, C);
  // The intercept is b = a Cs, so Cs = b / a; for the line (C + 3) / 84 this gives Cs = 3.
  return {Microhenries(fit.a), fit.b / fit.a};
}

Big Pow2(long k) {
  Big b(1);
  // Shifting the exponent of 1 gives 2^k exactly, with no rounding.
  mpfr_mul_2si(b.get(), b.get(), k, MPFR_RNDN);
  return b;
}

// d(L, Cs)/dv times dv for one input v, by a central difference of step
// h: small beside v's neighbours, so that the step's own error is below a
// double's, and not so small that the difference loses their digits.
std::pair<Big, Big> Effect(std::vector<Big> f, std::vector<Big> C, bool ofF, std::size_t i,
                           const Big& dv, const Big& h) {
  // f and C are copies, so moving v[i] leaves the caller's readings unchanged.
  std::vector<Big>& v = ofF ? f : C;
  const Big x = v[i];
  v[i] = x + h;
  const auto up = LAndCs(f, C);
  v[i] = x - h;
  const auto down = LAndCs(f, C);
  // Dividing by 2h turns the difference into a derivative, and multiplying by dv scales it to the
  // input's error.
  const Big scale = dv / (Big(2) * h);
  return {Abs((up.first - down.first) * scale), Abs((up.second - down.second) * scale)};
}

void Optional(std::vector<Big>& values, bool has, const Big& value) {
  values.push_back(Big(has ? 1 : 0));
  values.push_back(has ? value : Big(0));
}

}  // namespace

Exact MeasureFit(std::span<const Big> x) {
  const bool hasErrors = x[0].Sign() != 0;
  const Big ppm = x[1] * Big::Decimal("1e-6");
  const bool percent = x[2].Sign() != 0;
  const Big tolerance = x[3];
  const long n = mpfr_get_si(x[4].get(), MPFR_RNDN);
  std::vector<Big> f, C;
  for (long k = 0; k < n; ++k) {
    f.push_back(x[5 + 2 * static_cast<std::size_t>(k)]);
    C.push_back(x[6 + 2 * static_cast<std::size_t>(k)]);
  }
  Exact e;
  // Needs at least two readings: the margin is n - 2.
  e.margins.push_back({Big(static_cast<double>(n - 2)), true});
  if (!e.Exists()) return e;
  for (long k = 0; k < n; ++k) {
    e.margins.push_back({f[static_cast<std::size_t>(k)], false});
    e.margins.push_back({C[static_cast<std::size_t>(k)], false});
  }
  if (!e.Exists()) return e;
  Big lo = C[0], hi = C[0];
  for (const Big& c : C) {
    if (c < lo) lo = c;
    if (c > hi) hi = c;
  }
  // C must span less than 10^12 to 1.
  e.margins.push_back({lo * Big(1e12) - hi, true});
  Big flo = f[0], fhi = f[0];
  for (const Big& v : f) {
    if (v < flo) flo = v;
    if (v > fhi) fhi = v;
  }
  // f must span less than 10^6 to 1.
  e.margins.push_back({flo * Big(1e6) - fhi, true});
  e.margins.push_back({hi - lo, false});
  if (!e.Exists()) return e;
  const Fit fit = Solve(f, C);
  e.margins.push_back({fit.a, false});
  if (!e.Exists()) return e;
  const Big L = Microhenries(fit.a), Cs = fit.b / fit.a;
  if (n > 2) {
    // Every C + Cs must be positive, or the square root in resonance has no real value.
    for (const Big& c : C) e.margins.push_back({c + Cs, false});
    if (!e.Exists()) return e;
  }
  const auto resonance = [&](const Big& Ctotal) {
    return Big(1000) / (Big(2) * Pi() * Sqrt(L * Ctotal));
  };
  e.values = {L, Cs};
  // The self-resonance uses Cs alone: for L = 10^6 / (84 (2 pi)^2) and Cs = 3 it gives sqrt(28)
  // MHz.
  Optional(e.values, Cs.Sign() > 0, Cs.Sign() > 0 ? resonance(Cs) : Big(0));
  const bool spread = n > 2;
  Big Lsd, Cssd;
  if (spread) {
    Big squares;
    for (long k = 0; k < n; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const Big r = Big(1) / (f[i] * f[i]) - fit.a * C[i] - fit.b;
      squares = squares + r * r;
    }
    // The residual variance has n - 2 degrees of freedom, and the fit's two parameters use up the
    // other two.
    const Big s2 = squares / Big(static_cast<double>(n - 2));
    const Big varA = Big(static_cast<double>(n)) * s2 / fit.D;
    const Big varB = fit.sumXX * s2 / fit.D;
    const Big cov = -(fit.sumX * s2 / fit.D);
    const Big a = fit.a, b = fit.b;
    Lsd = Microhenries(Sqrt(varA));
    // Delta method for b / a, with partial derivatives 1/a and -b/a^2.
    Cssd = Sqrt(varB / (a * a) - Big(2) * b * cov / (a * a * a) + b * b * varA / (a * a * a * a));
  }
  Optional(e.values, spread, Lsd);
  Optional(e.values, spread, Cssd);
  Big Lbound, Csbound;
  if (hasErrors) {
    // f moves 1/f^2 by its own share; a C moves the line by its share of the largest.
    for (std::size_t i = 0; i < f.size(); ++i) {
      // The step is v 2^-90, so it stays relative to the size of each reading.
      const auto byF = Effect(f, C, true, i, f[i] * ppm, f[i] * Pow2(-90));
      // When percent is set, the tolerance is a percentage of each C; otherwise it is in pF.
      const Big t = percent ? C[i] * tolerance / Big(100) : tolerance;
      const auto byC = Effect(f, C, false, i, t, hi * Pow2(-90));
      Lbound = Lbound + byF.first + byC.first;
      Csbound = Csbound + byF.second + byC.second;
    }
  }
  Optional(e.values, hasErrors, Lbound);
  Optional(e.values, hasErrors, Csbound);
  for (std::size_t i = 0; i < f.size(); ++i) {
    // f is in MHz, so the residual times 10^6 is in Hz.
    Optional(e.values, spread, spread ? (f[i] - resonance(C[i] + Cs)) * Big(1e6) : Big(0));
  }
  return e;
}

}  // namespace design_oracle
