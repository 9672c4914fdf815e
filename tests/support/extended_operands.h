// Pairs of extended-precision operands where rounding is hardest, for
// checking the software extended type against the x87 and against MPFR: ties
// and near-ties at the 64th bit of a sum, a product, a quotient and a square
// root, cancellation, exact squares, values at the double's subnormal and
// overflow edges, huge and tiny exponents, and plain doubles.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace lctune::testing_support {

// (-1)^negative * significand * 2^exponent; the significand has bit 63 set,
// or is 0 with exponent 0 for a zero.
struct ExtendedParts {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
  friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

inline ExtendedParts Normalized(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return {negative, 0, 0};
  const int shift = std::countl_zero(significand);
  return {negative, significand << shift, exponent - shift};
}

inline std::string Show(const ExtendedParts& p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%c0x%016llx*2^%d", p.negative ? '-' : '+',
                static_cast<unsigned long long>(p.significand), p.exponent);
  return buffer;
}

// Leading-bit exponents stay within +-8000, so that no sum, difference,
// product or quotient of two operands leaves the x87's normal range
// (2^-16382 to 2^16384), where it would round differently.
inline constexpr int kWidestExponent = 8000;

// Bits: a callable giving a fresh 64-bit word, random or from a fuzzer.
template <typename Bits>
class ExtendedOperands {
 public:
  explicit ExtendedOperands(Bits bits) : bits_(std::move(bits)) {}

  std::pair<ExtendedParts, ExtendedParts> Next() {
    switch (Pick(0, 9)) {
      case 0:  // anything in the range
        return {Random(-kWidestExponent, kWidestExponent),
                Random(-kWidestExponent, kWidestExponent)};
      case 1:  // doubles, as the formulas take them
        return {FromDouble(AnyDouble()), FromDouble(AnyDouble())};
      case 2:  // the magnitudes a radio circuit has
        return {FromDouble(Typical()), FromDouble(Typical())};
      case 3:
        return SumNearTie();
      case 4:
        return Cancelling();
      case 5:
        return ProductNearTie();
      case 6:
        return QuotientNearTie();
      case 7:
        return {RootNearTie(), Random(-64, 64)};
      case 8:
        return DoubleEdge();
      default:
        return {Simple(), Simple()};
    }
  }

 private:
  std::uint64_t Word() { return bits_(); }
  int Pick(int lo, int hi) {
    return lo + static_cast<int>(Word() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Coin() { return (Word() & 1) != 0; }

  // A significand with bit 63 set and its leading bit at 2^top.
  ExtendedParts WithTop(bool negative, std::uint64_t significand, int top) {
    return {negative, significand | std::uint64_t{1} << 63, top - 63};
  }
  ExtendedParts Random(int lo, int hi) { return WithTop(Coin(), Word(), Pick(lo, hi)); }

  static ExtendedParts FromDouble(double d) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(d), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return Normalized(std::signbit(d), significand, exponent - 64);
  }
  double AnyDouble() {
    for (;;) {
      const double d = std::bit_cast<double>(Word());
      if (std::isfinite(d)) return d;
    }
  }
  double Typical() {
    const double d = std::pow(10.0, Pick(-4000, 5000) / 1000.0 + 1e-4 * Pick(0, 9));
    return Pick(0, 9) == 0 ? -d : d;
  }

  // b lies about half a unit of a's last place below a's last bit:
  // exactly half when its significand is 2^63 and distance is 0.
  std::pair<ExtendedParts, ExtendedParts> SumNearTie() {
    ExtendedParts a = Random(-4000, 4000);
    if (Pick(0, 3) == 0) a.significand = std::uint64_t{1} << 63;  // a power of two
    static constexpr std::uint64_t kHalves[] = {std::uint64_t{1} << 63,
                                                (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0},
                                                (std::uint64_t{3} << 62)};
    const std::uint64_t significand = Coin() ? kHalves[Pick(0, 3)] : Word();
    const int distance = Pick(0, 7) == 0 ? Pick(-1, 140) : Pick(0, 2);
    return {a, WithTop(Coin(), significand, a.exponent + 63 - 64 - distance)};
  }

  // b within a few units of a's last place of a, or of 2a or a/2.
  std::pair<ExtendedParts, ExtendedParts> Cancelling() {
    const ExtendedParts a = Random(-4000, 4000);
    ExtendedParts b = a;
    b.negative = Coin();
    b.significand = a.significand + static_cast<std::uint64_t>(Pick(-4, 4));
    if ((b.significand >> 63) == 0) b.significand = a.significand;
    b.exponent += Pick(-1, 1);
    return {a, b};
  }

  // x * y with x and y odd and their product 64 to 66 bits wide: exact, an
  // exact half, or a quarter either side of one.
  std::pair<ExtendedParts, ExtendedParts> ProductNearTie() {
    const int width = Pick(65, 66);
    const int wx = Pick(2, 63);
    const int wy = width - wx;
    const std::uint64_t x = OddOfWidth(wx), y = OddOfWidth(wy);
    return {Normalized(Coin(), x, Pick(-4000, 4000)), Normalized(Coin(), y, Pick(-4000, 4000))};
  }
  std::uint64_t OddOfWidth(int width) {
    if (width >= 64) return Word() | std::uint64_t{1} << 63 | 1;
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    return ((Word() & (top - 1)) | top | 1);
  }

  // a / b just off a midpoint: a is the leading 64 bits of m * y for an odd,
  // 65-bit m, and b is y.
  std::pair<ExtendedParts, ExtendedParts> QuotientNearTie() {
    __extension__ typedef unsigned __int128 Wide;
    const std::uint64_t y = OddOfWidth(Pick(1, 32));
    const Wide m = (Wide{1} << 64) | Word() | 1;
    const Wide product = m * y;
    int shift = 0;
    while ((product >> shift) >> 64 != 0) ++shift;
    std::uint64_t significand = static_cast<std::uint64_t>(product >> shift);
    significand += static_cast<std::uint64_t>(Pick(-1, 1));
    return {Normalized(Coin(), significand, Pick(-4000, 4000)),
            Normalized(Coin(), y, Pick(-4000, 4000))};
  }

  // s^2 + d for s just below 2^32: an exact square for d = 0, otherwise a
  // root within a hair of a midpoint.
  ExtendedParts RootNearTie() {
    const std::uint64_t s =
        Coin() ? (std::uint64_t{1} << 32) - static_cast<std::uint64_t>(Pick(1, 1 << Pick(1, 20)))
               : static_cast<std::uint64_t>(Pick(1, 1230000000)) + 3037000499u;
    const std::uint64_t square = s * s + static_cast<std::uint64_t>(Pick(-2, 2));
    return Normalized(false, square, Pick(-4000, 4000));
  }

  // A value near the double's subnormal range or its overflow, whose bits
  // below the double's last place are a tie, a hair either side, zero or all
  // ones; paired with a value near 1 so that products and quotients land
  // there too.
  std::pair<ExtendedParts, ExtendedParts> DoubleEdge() {
    const int top = Coin() ? Pick(-1090, -1015) : Pick(1015, 1023);
    const int drop = top >= -1022 ? 11 : 11 - 1022 - top;
    std::uint64_t significand = Pick(0, 3) == 0 ? ~std::uint64_t{0} : Word();
    if (drop <= 64) {
      const std::uint64_t below = drop == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << drop) - 1;
      const std::uint64_t half = std::uint64_t{1} << (drop - 1);
      static constexpr int kPatterns = 5;
      const std::uint64_t tails[kPatterns] = {half, half - 1, half + 1, 0, below};
      significand = (significand & ~below) | tails[Pick(0, kPatterns - 1)];
    }
    ExtendedParts near1 = WithTop(Coin(), Pick(0, 1) == 0 ? 0 : Word() >> Pick(1, 63), Pick(-1, 0));
    return {WithTop(Coin(), significand, top), near1};
  }

  ExtendedParts Simple() {
    switch (Pick(0, 5)) {
      case 0:
        return {Coin(), 0, 0};  // +0 or -0
      case 1:
        return WithTop(false, 0, 0);  // 1
      case 2:
        return WithTop(false, 0xC90FDAA22168C235, 2);  // 2 pi
      case 3:
        return FromDouble(Coin() ? 1000.0 : 1000000.0);
      case 4:
        return FromDouble(static_cast<double>(Pick(-10, 10)));
      default:
        return FromDouble(std::ldexp(1.0, Pick(-1074, 1023)));
    }
  }

  Bits bits_;
};

}  // namespace lctune::testing_support
