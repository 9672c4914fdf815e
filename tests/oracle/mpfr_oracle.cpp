/*
 * Replays each formula in MPFR: unheld steps run at 64 bits in MPFR's default exponent range, and
 * every held value is rounded to a double with subnormals. A division by zero, a root that gives
 * NaN, or a hold past the double range throws a Fail, which Guard turns into an Outcome carrying
 * that fault. ReadNumber matches a text against one regex per separator, rebuilds it as a plain
 * decimal and rounds it twice: to 64 bits to detect Conversion, then to a double to detect
 * Overflow. ResultText expands a double exactly with GMP integers and rounds it in two stages.
 * RoundToDouble and ReadNumber change MPFR's global exponent range and put it back before
 * returning.
 */
#include "oracle/mpfr_oracle.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <stdexcept>

#include "oracle/gmp_integer.h"

namespace oracle {
namespace {

// 64 bits is the significand width of an extended value; 53 is a double's.
constexpr mpfr_prec_t kExtended = 64;
constexpr mpfr_prec_t kDouble = 53;

// Thrown from inside a formula so that the first fault ends the whole replay; Guard catches it.
struct Fail {
  Fault fault;
};

// An mpfr_t that cleans up after itself.
class Real {
 public:
  // mpfr_init2 leaves the value NaN until something sets it, so a default Ext starts as NaN.
  explicit Real(mpfr_prec_t precision = kExtended) { mpfr_init2(x_, precision); }
  // Copying is deleted so that each mpfr_t is cleared exactly once.
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  ~Real() { mpfr_clear(x_); }
  mpfr_ptr get() { return x_; }

 private:
  mpfr_t x_;
};

// Extended-precision arithmetic with MPFR's huge default exponent range: no
// step of these formulas can overflow or underflow there, as on the x87.
class Ext {
 public:
  Ext() = default;
  // Exact, because a double's 53 bits fit in 64.
  explicit Ext(double d) { mpfr_set_d(r_.get(), d, MPFR_RNDN); }
  // The decimal text is rounded once, to nearest, at 64 bits.
  static Ext Parse(const char* text) {
    Ext e;
    mpfr_set_str(e.r_.get(), text, 10, MPFR_RNDN);
    return e;
  }
  // Copies into a fresh 64-bit Real; both sides have the same precision, so the copy is exact.
  Ext(const Ext& other) { mpfr_set(r_.get(), other.r_.get(), MPFR_RNDN); }
  Ext& operator=(const Ext& other) {
    mpfr_set(r_.get(), other.r_.get(), MPFR_RNDN);
    return *this;
  }
  friend Ext operator+(const Ext& a, const Ext& b) {
    Ext r;
    mpfr_add(r.r_.get(), a.p(), b.p(), MPFR_RNDN);
    return r;
  }
  friend Ext operator-(const Ext& a, const Ext& b) {
    Ext r;
    mpfr_sub(r.r_.get(), a.p(), b.p(), MPFR_RNDN);
    return r;
  }
  friend Ext operator*(const Ext& a, const Ext& b) {
    Ext r;
    mpfr_mul(r.r_.get(), a.p(), b.p(), MPFR_RNDN);
    return r;
  }
  friend Ext operator/(const Ext& a, const Ext& b) {
    Ext r;
    // The flag is cleared first so that one left over from an earlier step is not counted.
    // finite/0 sets the flag and 0/0 gives NaN, and both become DivisionByZero.
    mpfr_clear_divby0();
    mpfr_div(r.r_.get(), a.p(), b.p(), MPFR_RNDN);
    if (mpfr_divby0_p() || mpfr_nan_p(r.p())) throw Fail{Fault::DivisionByZero};
    return r;
  }
  // The root of a negative number is NaN and becomes InvalidOperation; the root of -0 is -0 and
  // raises no fault.
  Ext Sqrt() const {
    Ext r;
    mpfr_sqrt(r.r_.get(), p(), MPFR_RNDN);
    if (mpfr_nan_p(r.p())) throw Fail{Fault::InvalidOperation};
    return r;
  }
  mpfr_ptr p() const { return r_.get(); }

 private:
  // Mutable so that p() can hand a const Ext's value to MPFR as an mpfr_ptr.
  mutable Real r_;
};

// Rounds to a double the IEEE way, subnormals included: 53 bits within the
// double's exponent range, then subnormalised. An infinity beyond it.
double RoundToDouble(mpfr_srcptr x) {
  // Saved so it can be restored; every other step runs in the default range.
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  // MPFR writes a value as m·2^e with 0.5 ≤ m < 1, so the smallest subnormal, 2^-1074, has e =
  // -1073, and the largest double has e = 1024.
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  Real d(kDouble);
  int inexact = mpfr_set(d.get(), x, MPFR_RNDN);
  // Turns an exponent outside the range into an infinity or zero and corrects the ternary value
  // that subnormalize needs.
  inexact = mpfr_check_range(d.get(), inexact, MPFR_RNDN);
  // Rounds again to fewer bits below 2^-1022, using the ternary value so that the result is
  // rounded only once in effect.
  mpfr_subnormalize(d.get(), inexact, MPFR_RNDN);
  const double value = mpfr_get_d(d.get(), MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return value;
}

// A held value: rounded to a double, and an infinity there is the Overflow fault. A value that
// underflows to zero or a subnormal raises no fault.
double Hold(const Ext& x) {
  const double value = RoundToDouble(x.p());
  if (std::isinf(value)) throw Fail{Fault::Overflow};
  return value;
}

// 2π to 19 significant digits, rounded to 64 bits once, on first use.
const Ext& TwoPi() {
  static const Ext twoPi = Ext::Parse("6.283185307179586477");
  return twoPi;
}

// Returns the formula's values with no fault, or the fault of the first Fail with no values.
template <typename F>
Outcome Guard(F f) {
  try {
    return Outcome{Fault::None, f()};
  } catch (const Fail& fail) {
    return Outcome{fail.fault, {}};
  }
}

static_assert(sizeof(unsigned long) == 8, "the oracle sets 64-bit significands as unsigned long");

// Sets ±significand·2^exponent exactly, since 64 bits hold the significand. A zero keeps its sign.
void SetParts(Real& x, const ExtendedParts& parts) {
  if (parts.significand == 0) {
    mpfr_set_zero(x.get(), parts.negative ? -1 : 1);
    return;
  }
  mpfr_set_ui_2exp(x.get(), parts.significand, parts.exponent, MPFR_RNDN);  // exact
  if (parts.negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
}

// mpfr_get_z_2exp returns all 64 bits of the significand as an integer, so 1 comes back as
// significand 2^63 and exponent -63. The sign is read from signbit so that -0 stays negative.
ExtendedParts GetParts(Real& x) {
  ExtendedParts parts;
  parts.negative = mpfr_signbit(x.get()) != 0;
  if (mpfr_zero_p(x.get())) return parts;
  Integer significand;
  const mpfr_exp_t exponent = mpfr_get_z_2exp(significand.get(), x.get());
  // z carries x's sign; it is already recorded in parts.negative.
  mpz_abs(significand.get(), significand.get());
  parts.significand = mpz_get_ui(significand.get());
  parts.exponent = static_cast<int>(exponent);
  return parts;
}

}  // namespace

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::None:
      return "none";
    case Fault::DivisionByZero:
      return "division by zero";
    case Fault::InvalidOperation:
      return "invalid operation";
    case Fault::Overflow:
      return "overflow";
    case Fault::Conversion:
      return "conversion";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// f = 1000 / (√((C + StrayC)·L)·2π), with the sum, product, root and division all unheld and only
// the result held. MaxC therefore gives the lower frequency.
Outcome Frequencies(double L, double StrayC, double MaxC, double MinC) {
  return Guard([&] {
    const Ext thousand(1000.0);
    const double minF = Hold(thousand / (((Ext(MaxC) + Ext(StrayC)) * Ext(L)).Sqrt() * TwoPi()));
    const double maxF = Hold(thousand / (((Ext(MinC) + Ext(StrayC)) * Ext(L)).Sqrt() * TwoPi()));
    return std::vector<double>{minF, maxF};
  });
}

// w and total are held, so their roundings to a double feed the next step: total =
// 1e6/(2π·w·MaxF), and the stray is total minus MinC.
Outcome StrayCapacitance(double L, double MinC, double MaxF) {
  return Guard([&] {
    const double w = Hold(TwoPi() * Ext(MaxF) * Ext(L));
    const double total = Hold(Ext(1e6) / (TwoPi() * Ext(w) * Ext(MaxF)));
    return std::vector<double>{Hold(Ext(total) - Ext(MinC))};
  });
}

// Two passes of the same shape: MaxF yields the smaller capacitance and MinF the larger, each held
// at w, at the total and at the difference.
Outcome TuningCapacitances(double L, double StrayC, double MinF, double MaxF) {
  return Guard([&] {
    const double wMin = Hold(TwoPi() * Ext(MinF) * Ext(L));
    const double wMax = Hold(TwoPi() * Ext(MaxF) * Ext(L));
    const double minTotal = Hold(Ext(1e6) / (TwoPi() * Ext(wMax) * Ext(MaxF)));
    const double minC = Hold(Ext(minTotal) - Ext(StrayC));
    const double maxTotal = Hold(Ext(1e6) / (TwoPi() * Ext(wMin) * Ext(MinF)));
    const double maxC = Hold(Ext(maxTotal) - Ext(StrayC));
    return std::vector<double>{minC, maxC};
  });
}

// v = 2π·MaxF·(MinC + StrayC) is held before L = 1e6/(2π·v·MaxF).
Outcome Inductance(double StrayC, double MinC, double MaxF) {
  return Guard([&] {
    const double v = Hold(TwoPi() * Ext(MaxF) * (Ext(MinC) + Ext(StrayC)));
    return std::vector<double>{Hold(Ext(1e6) / (TwoPi() * Ext(v) * Ext(MaxF)))};
  });
}

// One rounding of the product to a double; a result past the double range is Overflow.
Outcome ToMicrohenries(double number, double InductanceFactor) {
  return Guard([&] { return std::vector<double>{Hold(Ext(number) * Ext(InductanceFactor))}; });
}

// A zero factor gives DivisionByZero from the Ext division.
Outcome FromMicrohenries(double L, double InductanceFactor) {
  return Guard([&] { return std::vector<double>{Hold(Ext(L) / Ext(InductanceFactor))}; });
}

Outcome ReadNumber(const std::string& text, char separator) {
  // With a digit as the separator the grammar would be ambiguous. It is refused with an exception,
  // not as a Fault.
  if (separator >= '0' && separator <= '9') throw std::invalid_argument("digit separator");
  // One compiled grammar per separator.
  static std::map<char, std::regex> grammars;
  // The map keeps each compiled regex for the rest of the process.
  auto found = grammars.find(separator);
  if (found == grammars.end()) {
    // Escaped so that a separator such as '.' matches only itself.
    const std::string sep = std::string("\\") + separator;
    found = grammars
                .emplace(separator, std::regex("^ *([+-]?)([0-9]*)(" + sep +
                                               "([0-9]*))?(([eE])([+-]?)([0-9]*))? *$"))
                .first;
  }
  // Groups: 1 the sign, 2 the integer digits, 4 the fraction digits after separator 3, 7 the
  // exponent's sign and 8 its digits. Spaces may surround the number, and the exponent digits may
  // be empty, so "1e" reads as 1.
  const std::regex& grammar = found->second;
  std::smatch m;
  if (!std::regex_match(text, m, grammar)) return {Fault::Conversion, {}};
  // Needs integer digits or a separator: "-" and "e5" are Conversion, while ",5" reads as 0.5.
  if (m[2].length() == 0 && !m[3].matched) return {Fault::Conversion, {}};
  // Exponent digits are taken only while the exponent is below 500.
  const std::string expDigits = m[8].str();
  long exponent = 0;
  std::size_t taken = 0;
  // For "1e5000" the loop reaches 500 with a '0' still unread, so the text is Conversion. Leading
  // zeros add nothing, and the cap keeps exponent from overflowing.
  while (taken < expDigits.size() && exponent < 500) {
    exponent = exponent * 10 + (expDigits[taken++] - '0');
  }
  if (taken < expDigits.size()) return {Fault::Conversion, {}};

  // The added zeros make empty groups valid: ",5" becomes "0.50e0", and "-12,5e-3" becomes
  // "-012.50e-3".
  const std::string number = m[1].str() + "0" + m[2].str() + "." + m[4].str() + "0e" +
                             (m[7].str() == "-" ? "-" : "") + std::to_string(exponent);
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  // Beyond the extended range: 64 bits, largest finite value below 2^16384.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  Real ext(kExtended);
  int inexact = mpfr_strtofr(ext.get(), number.c_str(), nullptr, 10, MPFR_RNDN);
  // Only the overflow to infinity matters here, so the value is not subnormalised.
  mpfr_check_range(ext.get(), inexact, MPFR_RNDN);
  const bool beyondExtended = mpfr_inf_p(ext.get()) != 0;

  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  Real d(kDouble);
  // Rounds from the decimal text straight to 53 bits, not from the 64-bit value, so the number is
  // rounded only once.
  inexact = mpfr_strtofr(d.get(), number.c_str(), nullptr, 10, MPFR_RNDN);
  inexact = mpfr_check_range(d.get(), inexact, MPFR_RNDN);
  mpfr_subnormalize(d.get(), inexact, MPFR_RNDN);
  const bool beyondDouble = mpfr_inf_p(d.get()) != 0;
  const double value = mpfr_get_d(d.get(), MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);

  // "1e5000" is past both ranges and is Conversion; "1e400" fits the extended range but not a
  // double and is Overflow.
  if (beyondExtended) return {Fault::Conversion, {}};
  if (beyondDouble) return {Fault::Overflow, {}};
  return {Fault::None, {value}};
}

std::string ResultText(double value, char separator) {
  if (!std::isfinite(value)) throw std::invalid_argument("ResultText oracle: not finite");
  // |value| = N * 10^-scale exactly.
  int binaryExponent = 0;
  // frexp gives a mantissa in [0.5, 1), so m is an integer and |value| = m·2^e.
  const double mantissa = std::frexp(std::fabs(value), &binaryExponent);
  const auto m = static_cast<unsigned long>(std::ldexp(mantissa, 53));
  long e = binaryExponent - 53;
  Integer n;
  mpz_set_ui(n.get(), m);
  long scale = 0;
  // For e < 0, m·2^e = m·5^-e·10^e. For 0.5: m = 2^52 and e = -53, so N = 2^52·5^53 = 5·10^52 and
  // scale = 53.
  if (e >= 0) {
    mpz_mul_2exp(n.get(), n.get(), static_cast<mp_bitcnt_t>(e));
  } else {
    Integer five;
    mpz_ui_pow_ui(five.get(), 5, static_cast<unsigned long>(-e));
    mpz_mul(n.get(), n.get(), five.get());
    scale = -e;
  }
  // A zero of either sign prints as "0" + separator + "000", with no minus.
  if (mpz_sgn(n.get()) == 0) return std::string("0") + separator + "000";

  // Eighteen significant digits, half to even: q * 10^(places - 18).
  const long length = static_cast<long>(n.Text().size());
  // places counts the integer digits and is 0 or less below 1. For 0.5: length 53, places 0, q =
  // 5·10^17.
  long places = length - scale;
  Integer q;
  if (length <= 18) {
    Integer p;
    mpz_ui_pow_ui(p.get(), 10, static_cast<unsigned long>(18 - length));
    mpz_mul(q.get(), n.get(), p.get());
  } else {
    Integer p, r, twice;
    mpz_ui_pow_ui(p.get(), 10, static_cast<unsigned long>(length - 18));
    mpz_fdiv_qr(q.get(), r.get(), n.get(), p.get());
    mpz_mul_2exp(twice.get(), r.get(), 1);
    const int c = mpz_cmp(twice.get(), p.get());
    // Half to even: twice the remainder is compared with the divisor.
    if (c > 0 || (c == 0 && mpz_odd_p(q.get()))) mpz_add_ui(q.get(), q.get(), 1);
    // A carry such as 999…9 + 1 makes 19 digits; one is dropped and places grows by one.
    if (q.Text().size() > 18) {
      mpz_fdiv_q_ui(q.get(), q.get(), 10);
      ++places;
    }
  }

  // The last place kept: the 7th significant digit or 10^-3, whichever is
  // coarser; rounded half up on the 18 digits.
  const long last = std::max(-3L, places - 7);
  // Negative when q has finer digits than last. Adding half of 10^-shift before the floor division
  // rounds half up. For 0.5: shift = -15, k = 500.
  const long shift = (places - 18) - last;
  Integer k;
  if (shift >= 0) {
    Integer p;
    mpz_ui_pow_ui(p.get(), 10, static_cast<unsigned long>(shift));
    mpz_mul(k.get(), q.get(), p.get());
  } else {
    Integer p, half;
    mpz_ui_pow_ui(p.get(), 10, static_cast<unsigned long>(-shift));
    mpz_fdiv_q_ui(half.get(), p.get(), 2);
    mpz_add(k.get(), q.get(), half.get());
    mpz_fdiv_q(k.get(), k.get(), p.get());
  }
  // A value that rounds to nothing at its last place, such as 0.0004, prints as zero with no sign.
  if (mpz_sgn(k.get()) == 0) return std::string("0") + separator + "000";

  std::string out = value < 0 ? "-" : "";
  const std::string kText = k.Text();
  const long magnitude = static_cast<long>(kText.size()) + last;  // integer digits
  // Past seven integer digits the form is a single leading digit, the separator, then the rest
  // without trailing zeros: 123456789 gives k = 1234568, magnitude 9, "1,234568E8".
  if (magnitude > 7) {
    std::string digits = kText;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out += digits[0];
    if (digits.size() > 1) out += separator + digits.substr(1);
    return out + "E" + std::to_string(magnitude - 1);
  }
  // k is scaled to thousandths and padded to at least four digits so that an integer digit shows:
  // for 0.5, "500" becomes "0500" and then "0,500".
  std::string thousandths = kText + std::string(static_cast<std::size_t>(last + 3), '0');
  if (thousandths.size() < 4) thousandths.insert(0, 4 - thousandths.size(), '0');
  return out + thousandths.substr(0, thousandths.size() - 3) + separator +
         thousandths.substr(thousandths.size() - 3);
}

// Both operands are set exactly and one MPFR operation is rounded to 64 bits in the default range.
// A zero divisor, or a radicand below zero (not -0), throws invalid_argument. For Root, b is still
// converted but not used.
ExtendedParts Extended(ExtendedOperation operation, const ExtendedParts& a,
                       const ExtendedParts& b) {
  Real x, y, r;
  SetParts(x, a);
  SetParts(y, b);
  switch (operation) {
    case ExtendedOperation::Sum:
      mpfr_add(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case ExtendedOperation::Difference:
      mpfr_sub(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case ExtendedOperation::Product:
      mpfr_mul(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case ExtendedOperation::Quotient:
      if (mpfr_zero_p(y.get())) throw std::invalid_argument("extended quotient by zero");
      mpfr_div(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case ExtendedOperation::Root:
      if (a.negative && a.significand != 0) throw std::invalid_argument("extended root below 0");
      mpfr_sqrt(r.get(), x.get(), MPFR_RNDN);
      break;
  }
  return GetParts(r);
}

// Rounds the way a hold does, but returns the infinity instead of faulting.
double ExtendedToDouble(const ExtendedParts& value) {
  Real x;
  SetParts(x, value);
  return RoundToDouble(x.get());
}

}  // namespace oracle
