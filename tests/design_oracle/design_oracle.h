// An independent reference for the designer's computations, written from the
// mathematics alone: every formula at 256 bits in MPFR, roots by safeguarded
// Newton steps, the preferred series tabulated here and their bin edges
// decided in exact rationals, decimal digits from MPFR's correctly rounded
// conversion.
#pragma once

#include <mpfr.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace design_oracle {

inline constexpr mpfr_prec_t kBits = 256;

// An mpfr_t at kBits, as a value.
class Big {
 public:
  Big() {
    mpfr_init2(x_, kBits);
    mpfr_set_zero(x_, 1);
  }
  Big(double d) {  // exact
    mpfr_init2(x_, kBits);
    mpfr_set_d(x_, d, MPFR_RNDN);
  }
  Big(const Big& o) {
    mpfr_init2(x_, kBits);
    mpfr_set(x_, o.x_, MPFR_RNDN);
  }
  Big& operator=(const Big& o) {
    mpfr_set(x_, o.x_, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(x_); }
  static Big Decimal(const char* text);

  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }
  int Sign() const { return mpfr_sgn(x_); }
  bool Finite() const { return mpfr_number_p(x_) != 0; }

  friend Big operator+(const Big& a, const Big& b);
  friend Big operator-(const Big& a, const Big& b);
  friend Big operator*(const Big& a, const Big& b);
  friend Big operator/(const Big& a, const Big& b);
  friend Big operator-(const Big& a);
  friend bool operator<(const Big& a, const Big& b) { return mpfr_less_p(a.x_, b.x_); }
  friend bool operator>(const Big& a, const Big& b) { return mpfr_greater_p(a.x_, b.x_); }
  friend bool operator<=(const Big& a, const Big& b) { return mpfr_lessequal_p(a.x_, b.x_); }
  friend bool operator>=(const Big& a, const Big& b) { return mpfr_greaterequal_p(a.x_, b.x_); }
  friend bool operator==(const Big& a, const Big& b) { return mpfr_equal_p(a.x_, b.x_); }

 private:
  mpfr_t x_;
};

Big Log(const Big& x);
Big Log1p(const Big& x);
Big Exp(const Big& x);
Big Expm1(const Big& x);
Big Pow(const Big& base, const Big& exponent);
Big Sqrt(const Big& x);
Big Abs(const Big& x);
Big Pi();

// Rounded to a double as IEEE rounds, subnormals included; an infinity beyond.
double Nearest(const Big& x);
// |got - exact| in units of the last place of a double at exact (2^-1074 at
// zero); infinite for a non-finite got.
double Ulps(double got, const Big& exact);
// The same in units of a 64-bit significand's last place.
double ExtendedUlps(const Big& got, const Big& exact);

// What exists and what it is. A result exists where every margin is above
// zero (or at zero, where allowed); a margin is the signed distance from the
// boundary of one condition, so that a case near it can be told apart.
struct Margin {
  Big value;
  bool zeroAllowed;
};
struct Exact {
  std::vector<Margin> margins;  // up to the first one that fails
  std::vector<Big> values;      // where all hold
  std::string broken;           // where the oracle itself failed
  bool Exists() const;
};

// ---- the formulas; x holds the inputs as the case file lists them --------

// A varicap's junction curve through three points (V, C) and Cp: C0, phi,
// gamma; phi by Newton steps from a double estimate, within 1e-6 to 1e6 V.
Exact FitJunction3(std::span<const Big> points, const Big& Cp);
// Through two points with phi given: C0, phi, gamma.
Exact FitJunction2(std::span<const Big> points, const Big& phi, const Big& Cp);

struct JunctionCurve {
  Big C0, phi, gamma, Cp;
};
struct InterpolatedCurve {
  std::vector<Big> V, lnC, d;  // by rising V; d: PCHIP derivatives of ln C
};
struct OracleCurve {
  bool junction = true;
  JunctionCurve j;
  InterpolatedCurve i;
  std::vector<Margin> margins;  // the points' own conditions
};
// (V, C) pairs, any order: distinct voltages, C > 0, at least two.
OracleCurve MakeInterpolated(std::span<const Big> pairs);

// C(V) and dC/dV; margins: V within what the curve knows (0 to 1e4 V for a
// junction curve, the points' span for an interpolated one).
Exact CurveAt(const OracleCurve& curve, const Big& V);
// V with C(V) = C; margins: C within what the curve reaches there.
Exact CurveVoltageFor(const OracleCurve& curve, const Big& C);

struct OracleTank {
  Big L, Cs;
  int layout = 0;  // 0 none, 1 across, 2 series
  bool hasT = false, hasP = false;
  Big T, P;
};
Big Branch(const OracleTank& t, const Big& Cv);
Big BranchSlope(const OracleTank& t, const Big& Cv);
Big Frequency(const Big& L, const Big& Ctotal);
// Branch, total, f for a varicap C.
Exact TankAt(const OracleTank& t, const Big& Cv);
// The varicap C that gives f (> 0).
Exact TankVaricapFor(const OracleTank& t, const Big& f);
// V, C, Ctotal, f, Kvco.
Exact TunePointAt(const OracleCurve& curve, const OracleTank& t, const Big& V);
// The V within V0..V1 where the tank resonates at f.
Exact TuneVoltageFor(const OracleCurve& curve, const OracleTank& t, const Big& f, const Big& V0,
                     const Big& V1);

// Padding: kind 0 across, 1 series (L given), 2 trimmer only, 3 padder only
// (L free). Values: trimmer, padder, L, with an infinite padder as 0 and
// absent parts as 0 (a flag the caller knows); extra value: 1 where the
// padder is infinite (or absent), else 0.
Exact PadSolve(int kind, const Big& fmin, const Big& fmax, const Big& Cmin, const Big& Cmax,
               const Big& Cs, const Big& L);

// IEC 60063: series 0..5 = E6, E12, E24, E48, E96, E192; one decade as 100..999.
const std::vector<int>& Decade(int series);
// The double nearest the preferred value for value > 0 (no range rule here).
double Snap(double value, int series);

// value with `digits` significant digits, correctly rounded (ties to even),
// as core::SignificantText writes it.
std::string SignificantText(double value, int digits, char separator);

}  // namespace design_oracle
