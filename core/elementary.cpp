#include "core/elementary.h"

#include <array>
#include <cmath>
#include <cstring>

namespace lctune::core {
namespace {

// ln 2 split so that k * kLn2High is exact for |k| < 2^24; kLn2Low is the
// rest, rounded to 64 bits.
const Extended kLn2High = ExtendedFromParts(0xb17217f7d1, -40);
const Extended kLn2Low = ExtendedFromParts(0xcf79abc9e3b39804, -104);
const Extended kInverseLn2 = ExtendedFromParts(0xb8aa3b295c17f0bc, -63);

// Beyond this, e^x leaves what both types hold as normal numbers alike.
constexpr double kExpLimit = 11000;

// x = m * 2^e with m in [0.5, 1).
Extended SplitExponent(Extended x, int& e) {
#ifdef LCTUNE_X87_EXTENDED
  return std::frexp(x, &e);
#else
  e = x.Exponent() + 64;
  return SoftExtended::FromParts(x.Negative(), x.Significand(), -64);
#endif
}

// 1 / (2k + 1) for the series of atanh, each rounded once, as the x87's
// compiler folds them: the software type would divide 15 times a logarithm.
const std::array<Extended, 15>& OddReciprocals() {
  static const std::array<Extended, 15> table = [] {
    std::array<Extended, 15> t{};
    for (int k = 0; k < 15; ++k) t[k] = Extended{1} / (2 * k + 1);
    return t;
  }();
  return table;
}

// 2 atanh(s) = log((1 + s) / (1 - s)) for |s| <= 0.1716 (m in [1/sqrt 2, sqrt 2]).
Extended TwiceAtanh(Extended s) {
  const Extended z = s * s;
  // z <= 0.0295: z^14 / 29 lies below 2^-66.
  const auto& c = OddReciprocals();
  Extended sum = c.back();
  for (int k = 13; k >= 0; --k) sum = sum * z + c[k];
  return Scale(s * sum, 1);
}

// 1 / n! for the Taylor series of e^r, |r| <= 0.35; the 18th term,
// 0.35^18 / 18!, lies below 2^-78, far under the last place.
const std::array<Extended, 18>& InverseFactorials() {
  static const std::array<Extended, 18> table = [] {
    std::array<Extended, 18> t{};
    t[0] = 1;
    for (int n = 1; n < 18; ++n) t[n] = t[n - 1] / n;
    return t;
  }();
  return table;
}

}  // namespace

Extended Scale(Extended x, int k) {
#ifdef LCTUNE_X87_EXTENDED
  // 2^k written as an x87 value and multiplied: exact while both it and the
  // product are normal, and several times cheaper than ldexpl.
  if (k > -16382 && k < 16384) {
    const int biased = k + 16383;
    unsigned char bytes[sizeof(long double)] = {};
    bytes[7] = 0x80;  // the explicit integer bit of the significand
    bytes[8] = static_cast<unsigned char>(biased & 0xFF);
    bytes[9] = static_cast<unsigned char>(biased >> 8);
    long double power = 0;
    std::memcpy(&power, bytes, sizeof power);
    const long double product = x * power;
    if (std::isnormal(product) || x == 0) return product;
  }
  return std::ldexp(x, k);
#else
  if (x == 0) return x;
  return SoftExtended::FromParts(x.Negative(), x.Significand(), x.Exponent() + k);
#endif
}

Extended Negate(Extended x) {
#ifdef LCTUNE_X87_EXTENDED
  return -x;
#else
  return SoftExtended::FromParts(!x.Negative(), x.Significand(), x.Exponent());
#endif
}

Extended Abs(Extended x) {
  return x < 0 ? Negate(x) : x;
}

Extended Root(Extended radicand) {
  if (radicand < 0) throw InvalidOperation();
  using std::sqrt;  // or the software type's own
  return sqrt(radicand);
}

Extended Log(Extended x) {
  if (!(x > 0)) throw InvalidOperation();
  int e = 0;
  Extended m = SplitExponent(x, e);
  static const Extended kHalfRootTwo = ExtendedFromParts(0xb504f333f9de6484, -64);
  if (m < kHalfRootTwo) {
    m = Scale(m, 1);
    --e;
  }
  // m - 1 is exact here.
  const Extended series = TwiceAtanh((m - 1) / (m + 1));
  if (e == 0) return series;
  const Extended k = e;
  return k * kLn2High + (k * kLn2Low + series);
}

Extended Log1p(Extended x) {
  if (!(x > -1)) throw InvalidOperation();
  const Extended u = Extended{1} + x;
  if (u == 1) return x;
  // log(u) * x / (u - 1) cancels the rounding of 1 + x.
  return Log(u) * (x / (u - 1));
}

Extended Exp(Extended x) {
  if (x > kExpLimit) throw Overflow();
  if (x < -kExpLimit) return 0;
  const double k = std::nearbyint(static_cast<double>(x * kInverseLn2));
  const Extended K = k;
  const Extended r = (x - K * kLn2High) - K * kLn2Low;
  const auto& c = InverseFactorials();
  Extended sum = c.back();
  for (int n = static_cast<int>(c.size()) - 2; n >= 0; --n) sum = sum * r + c[n];
  return Scale(sum, static_cast<int>(k));
}

Extended Expm1(Extended x) {
  if (Abs(x) > Extended{0.34}) return Exp(x) - 1;
  const auto& c = InverseFactorials();
  Extended sum = c.back();
  for (int n = static_cast<int>(c.size()) - 2; n >= 1; --n) sum = sum * x + c[n];
  return sum * x;
}

Extended Pow(Extended base, Extended exponent) {
  if (!(base > 0)) throw InvalidOperation();
  if (base == 1 || exponent == 0) return 1;
  return Exp(exponent * Log(base));
}

}  // namespace lctune::core
