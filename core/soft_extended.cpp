#include "core/soft_extended.h"

#include <utility>

namespace lctune::core {
namespace {

__extension__ typedef unsigned __int128 Wide;

// Far beyond the x87's 2^16384 and the formulas' 2^3300 or so, and far enough
// inside an int that no sum or difference of two exponents overflows.
constexpr int kExponentLimit = 1 << 28;

bool IsZero(SoftExtended x) {
  return x.Significand() == 0;
}

int BitWidth(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// Rounds (-1)^negative * (bits + f) * 2^exponent to 64 bits, nearest, ties to
// even, where bits is not zero and f is a fraction strictly between 0 and 1
// when sticky, else 0. A sticky value must be wider than 64 bits, so that f
// lies wholly below the rounding point.
SoftExtended Round(bool negative, Wide bits, int exponent, bool sticky) {
  const int drop = BitWidth(bits) - 64;
  Wide kept = bits;
  if (drop > 0) {
    kept = bits >> drop;
    const Wide rest = bits - (kept << drop);
    const Wide half = Wide{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++kept;
    exponent += drop;
    if ((kept >> 64) != 0) {  // rounded up to 2^64
      kept >>= 1;
      ++exponent;
    }
  }
  if (exponent > kExponentLimit || exponent < -kExponentLimit) {
    throw std::overflow_error("SoftExtended: beyond its exponent range");
  }
  return SoftExtended::FromParts(negative, static_cast<std::uint64_t>(kept), exponent);
}

// |a| < |b|
bool MagnitudeBelow(SoftExtended a, SoftExtended b) {
  if (IsZero(b)) return false;
  if (IsZero(a)) return true;
  if (a.Exponent() != b.Exponent()) return a.Exponent() < b.Exponent();
  return a.Significand() < b.Significand();
}

// a + (-1)^bNegative * |b|
SoftExtended Sum(SoftExtended a, SoftExtended b, bool bNegative) {
  if (IsZero(a) && IsZero(b)) return SoftExtended::FromParts(a.Negative() && bNegative, 0, 0);
  if (IsZero(b)) return a;
  if (IsZero(a)) return SoftExtended::FromParts(bNegative, b.Significand(), b.Exponent());

  bool negative = a.Negative();
  bool smallNegative = bNegative;
  if (MagnitudeBelow(a, b)) {
    std::swap(a, b);
    std::swap(negative, smallNegative);
  }
  // 62 spare bits below both significands: terms up to 62 places apart are
  // aligned exactly, and the difference of terms further apart still has
  // more than 124 bits, so a lost tail stays below the rounding point.
  const Wide big = Wide{a.Significand()} << 62;
  const Wide small = Wide{b.Significand()} << 62;
  const int distance = a.Exponent() - b.Exponent();
  Wide aligned = 0;
  bool sticky = true;
  if (distance < 128) {
    aligned = small >> distance;
    sticky = (aligned << distance) != small;
  }
  const int exponent = a.Exponent() - 62;
  if (negative == smallNegative) return Round(negative, big + aligned, exponent, sticky);
  if (big == aligned && !sticky) return SoftExtended{};  // x - x is +0
  // big - (aligned + f) = (big - aligned - 1) + (1 - f)
  return Round(negative, big - aligned - (sticky ? 1 : 0), exponent, sticky);
}

}  // namespace

SoftExtended::operator double() const {
  const std::uint64_t sign = negative_ ? std::uint64_t{1} << 63 : 0;
  if (significand_ == 0) return BitCast<double>(sign);
  const int top = exponent_ + 63;  // the exponent of the leading bit
  // The significand's bits below a double's last place: 11 for a normal
  // double, more for a subnormal one.
  const int drop = top >= -1022 ? 11 : 11 + (-1022 - top);
  if (drop > 64) return BitCast<double>(sign);  // below half the smallest subnormal
  const Wide bits = significand_;
  Wide kept = bits >> drop;
  const Wide rest = bits - (kept << drop);
  const Wide half = Wide{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  // A subnormal that rounded up to 2^52 is the smallest normal: same bits.
  if (top < -1022) return BitCast<double>(sign | static_cast<std::uint64_t>(kept));
  int biased = top + 1023;
  if ((kept >> 53) != 0) {
    kept >>= 1;
    ++biased;
  }
  if (biased >= 0x7FF) return BitCast<double>(sign | std::uint64_t{0x7FF} << 52);
  const std::uint64_t fraction = static_cast<std::uint64_t>(kept) & ((std::uint64_t{1} << 52) - 1);
  return BitCast<double>(sign | static_cast<std::uint64_t>(biased) << 52 | fraction);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return Sum(a, b, b.negative_);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return Sum(a, b, !b.negative_);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (IsZero(a) || IsZero(b)) return SoftExtended::FromParts(negative, 0, 0);
  return Round(negative, Wide{a.significand_} * b.significand_, a.exponent_ + b.exponent_, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (IsZero(b)) throw std::domain_error("SoftExtended: division by zero");
  const bool negative = a.negative_ != b.negative_;
  if (IsZero(a)) return SoftExtended::FromParts(negative, 0, 0);
  const Wide dividend = Wide{a.significand_} << 64;
  Wide quotient = dividend / b.significand_;
  Wide remainder = dividend - quotient * b.significand_;
  // One more bit, so that the quotient (65 or 66 bits) holds the rounding
  // point and the remainder only says whether anything lies below it.
  quotient <<= 1;
  remainder <<= 1;
  if (remainder >= b.significand_) {
    remainder -= b.significand_;
    quotient |= 1;
  }
  return Round(negative, quotient, a.exponent_ - b.exponent_ - 65, remainder != 0);
}

SoftExtended sqrt(SoftExtended a) {
  if (IsZero(a)) return a;
  if (a.negative_) throw std::domain_error("SoftExtended: square root of a negative number");
  // radicand * 2^exponent with an even exponent and a radicand of 127 or 128
  // bits, whose integer root has 64.
  const bool odd = (a.exponent_ & 1) != 0;
  const Wide radicand = Wide{a.significand_} << (odd ? 63 : 64);
  const int exponent = a.exponent_ - (odd ? 63 : 64);
  std::uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t candidate = root | std::uint64_t{1} << bit;
    if (Wide{candidate} * candidate <= radicand) root = candidate;
  }
  // One more bit: the root of 4 * radicand is 2 * root + 1 exactly when
  // (2 * root + 1)^2 <= 4 * radicand, that is when the remainder exceeds root.
  const Wide remainder = radicand - Wide{root} * root;
  Wide rootTwice = Wide{root} << 1;
  Wide remainderTwice = remainder << 2;
  if (remainder > root) {
    remainderTwice -= (rootTwice << 1) + 1;
    rootTwice |= 1;
  }
  return Round(false, rootTwice, exponent / 2 - 1, remainderTwice != 0);
}

bool operator==(SoftExtended a, SoftExtended b) {
  if (IsZero(a) && IsZero(b)) return true;
  return a.negative_ == b.negative_ && a.significand_ == b.significand_ &&
         a.exponent_ == b.exponent_;
}

std::weak_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a == b) return std::weak_ordering::equivalent;
  if (a.negative_ != b.negative_) {
    return a.negative_ ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  return MagnitudeBelow(a, b) != a.negative_ ? std::weak_ordering::less
                                             : std::weak_ordering::greater;
}

}  // namespace lctune::core
