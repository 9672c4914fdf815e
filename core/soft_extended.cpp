#include "core/soft_extended.h"

#include <cmath>
#include <utility>

namespace lctune::core {
namespace {

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Far beyond the x87's 2^16384 and the formulas' 2^3300 or so, and far enough
// inside an int that no sum or difference of two exponents overflows.
constexpr int kExponentLimit = 1 << 28;

bool IsZero(SoftExtended x) {
  return x.Significand() == 0;
}

int Signum(SoftExtended x) {
  return IsZero(x) ? 0 : x.Negative() ? -1 : 1;
}

// Out of line, so that the operations carry no more than a compare for it.
[[noreturn]] __attribute__((noinline)) void ThrowBeyondRange() {
  throw std::overflow_error("SoftExtended: beyond its exponent range");
}

void CheckRange(int exponent) {
  if (exponent > kExponentLimit || exponent < -kExponentLimit) ThrowBeyondRange();
}

}  // namespace

// The direction of a rounding is as good as random, so every step that
// depends on the bits is done without a branch.
SoftExtended SoftExtended::Rounded(bool negative, std::uint64_t high, std::uint64_t low,
                                   int exponent, bool sticky) {
  const std::uint64_t above = low > kTop;
  const std::uint64_t half = low == kTop;
  high += above | (half & (static_cast<std::uint64_t>(sticky) | high));
  if (high == 0) {  // all ones rounded up to 2^64
    high = kTop;
    ++exponent;
  }
  CheckRange(exponent);
  return SoftExtended(negative, high, exponent);
}

namespace {

// A sum's significand before rounding: the high word, the places below it,
// and whether a bit fell off below those.
struct Unrounded {
  std::uint64_t high, low;
  int exponent;
  bool sticky;
};

// x * 2^exponent + y * 2^(exponent - distance), x >= y: x as the high word,
// y aligned to it across both words.
inline Unrounded AddAligned(std::uint64_t x, std::uint64_t y, int exponent, int distance) {
  // Below half of x's last place, y leaves x as it is.
  if (distance > 64) return {x, 0, exponent, false};
  const Wide aligned = (Wide{y} << 64) >> distance;
  std::uint64_t high = x + static_cast<std::uint64_t>(aligned >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(aligned);
  // A carry out moves everything a place to the right, exactly: it takes
  // a distance below 64, where the low word's last bit is 0.
  const std::uint64_t carry = high < x;
  low = low >> carry | (high & carry) << 63;
  high = high >> carry | carry << 63;
  return {high, low, exponent + static_cast<int>(carry), false};
}

// The same with y subtracted; a high word of 0 for an exact zero.
inline Unrounded SubtractAligned(std::uint64_t x, std::uint64_t y, int exponent, int distance) {
  // Below a quarter of x's last place, y leaves x as it is, even where x is
  // a power of two and the places below it are half as wide.
  if (distance > 65) return {x, 0, exponent, false};
  // At distance 65 one bit of y falls off the low word.
  const bool sticky = distance == 65 && (y & 1) != 0;
  // x - (y + f) = (x - y - 1) + (1 - f)
  const Wide difference =
      (Wide{x} << 64) - ((Wide{y} << 64) >> distance) - static_cast<std::uint64_t>(sticky);
  if (difference == 0) return {0, 0, 0, false};
  auto high = static_cast<std::uint64_t>(difference >> 64);
  auto low = static_cast<std::uint64_t>(difference);
  if (high == 0) {  // 64 bits or more cancelled, only where the difference is exact
    const int shift = std::countl_zero(low);
    return {low << shift, 0, exponent - 64 - shift, false};
  }
  // A sticky difference loses at most a place, so that f stays below the
  // zeros shifted in, which only break a tie.
  const int shift = std::countl_zero(high);
  return {high << shift | (low >> 1) >> (63 - shift), low << shift, exponent - shift, sticky};
}

}  // namespace

SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b, bool bNegative) {
  if (IsZero(b)) {
    if (IsZero(a)) return FromParts(a.negative_ && bNegative, 0, 0);
    return a;
  }
  if (IsZero(a)) return SoftExtended(bNegative, b.significand_, b.exponent_);

  bool negative = a.negative_;
  bool smallNegative = bNegative;
  if (a.exponent_ < b.exponent_ ||
      (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
    std::swap(a, b);
    std::swap(negative, smallNegative);
  }
  const int distance = a.exponent_ - b.exponent_;
  const Unrounded sum =
      negative == smallNegative
          ? AddAligned(a.significand_, b.significand_, a.exponent_, distance)
          : SubtractAligned(a.significand_, b.significand_, a.exponent_, distance);
  if (sum.high == 0) return SoftExtended{};  // x - x is +0
  return Rounded(negative, sum.high, sum.low, sum.exponent, sum.sticky);
}

SoftExtended::operator double() const {
  const std::uint64_t sign = negative_ ? kTop : 0;
  if (significand_ == 0) return BitCast<double>(sign);
  const int top = exponent_ + 63;  // the exponent of the leading bit
  if (top >= -1022 && top <= 1023) {
    // The 53 bits kept with their leading one, which adds the one missing
    // from the biased exponent; a rounding that carries out of them adds
    // another, and beyond the largest double gives the infinity's bits.
    const std::uint64_t kept = significand_ >> 11;
    const std::uint64_t rest = significand_ & 0x7FF;
    const std::uint64_t up = (rest > 0x400) | ((rest == 0x400) & kept);
    return BitCast<double>(sign | ((static_cast<std::uint64_t>(top + 1022) << 52) + kept + up));
  }
  if (top > 1023) return BitCast<double>(sign | std::uint64_t{0x7FF} << 52);
  // A subnormal double: more bits below its last place, up to all of them.
  const int drop = 11 + (-1022 - top);
  if (drop > 64) return BitCast<double>(sign);  // below half the smallest subnormal
  const Wide bits = significand_;
  Wide kept = bits >> drop;
  const Wide rest = bits - (kept << drop);
  const Wide half = Wide{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  // One that rounded up to 2^52 is the smallest normal: the same bits.
  return BitCast<double>(sign | static_cast<std::uint64_t>(kept));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return SoftExtended::Sum(a, b, b.negative_);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return SoftExtended::Sum(a, b, !b.negative_);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (IsZero(a) || IsZero(b)) return SoftExtended::FromParts(negative, 0, 0);
  // Two significands with bit 63 set: a product of 127 or 128 bits.
  const Wide product = Wide{a.significand_} * b.significand_;
  auto high = static_cast<std::uint64_t>(product >> 64);
  auto low = static_cast<std::uint64_t>(product);
  const std::uint64_t shift = (high >> 63) ^ 1;
  high = high << shift | (low >> 63 & shift);
  low <<= shift;
  return SoftExtended::Rounded(negative, high, low,
                               a.exponent_ + b.exponent_ + 64 - static_cast<int>(shift), false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (IsZero(b)) throw std::domain_error("SoftExtended: division by zero");
  const bool negative = a.negative_ != b.negative_;
  if (IsZero(a)) return SoftExtended::FromParts(negative, 0, 0);
  const std::uint64_t divisor = b.significand_;
  // The dividend scaled so that the quotient has exactly 64 bits, which one
  // 128-by-64-bit division gives; the remainder then rounds it.
  Wide dividend = Wide{a.significand_} << 64;
  int exponent = a.exponent_ - b.exponent_ - 64;
  if (a.significand_ >= divisor) {
    dividend >>= 1;
    ++exponent;
  }
#if defined(__x86_64__)
  // The processor's own 128-by-64-bit division, which the compiler leaves
  // to a library call: the quotient fits, as the high word is below the
  // divisor.
  std::uint64_t quotient = 0, remainder = 0;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "r"(divisor), "a"(static_cast<std::uint64_t>(dividend)),
        "d"(static_cast<std::uint64_t>(dividend >> 64)));
#else
  std::uint64_t quotient = static_cast<std::uint64_t>(dividend / divisor);
  // Below the divisor, so its low 64 bits are all of it.
  const std::uint64_t remainder = static_cast<std::uint64_t>(dividend) - quotient * divisor;
#endif
  // Up where the remainder is above half the divisor, or half and the
  // quotient odd; without a branch, as in Rounded.
  const std::uint64_t rest = divisor - remainder;
  const std::uint64_t above = remainder > rest;
  const std::uint64_t half = remainder == rest;
  quotient += above | (half & quotient);
  if (quotient == 0) {  // all ones rounded up to 2^64
    quotient = kTop;
    ++exponent;
  }
  CheckRange(exponent);
  return SoftExtended(negative, quotient, exponent);
}

SoftExtended sqrt(SoftExtended a) {
  if (IsZero(a)) return a;
  if (a.negative_) throw std::domain_error("SoftExtended: square root of a negative number");
  // radicand * 2^exponent with an even exponent and a radicand of 127 or 128
  // bits, whose integer root has 64.
  const bool odd = (a.exponent_ & 1) != 0;
  const Wide radicand = Wide{a.significand_} << (odd ? 63 : 64);
  const int exponent = a.exponent_ - (odd ? 63 : 64);
  // A double's root is within about 2^12 of the integer root, and one
  // Newton step in doubles from it within a unit or two; exact steps in
  // integers then find it.
  const double estimate = std::sqrt(static_cast<double>(a.significand_) * (odd ? 0x1p63 : 0x1p64));
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  std::uint64_t root = estimate >= 0x1p64 ? kMax : static_cast<std::uint64_t>(estimate);
  // radicand - root^2, below 2^80 in magnitude: its top bits as a double.
  const auto error = static_cast<SignedWide>(radicand - Wide{root} * root);
  const double step =
      static_cast<double>(static_cast<std::int64_t>(error >> 16)) * 0x1p16 / (2 * estimate);
  if (step >= 0) {
    const auto up = static_cast<std::uint64_t>(step);
    root = up > kMax - root ? kMax : root + up;
  } else {
    root -= static_cast<std::uint64_t>(-step);
  }
  while (Wide{root} * root > radicand) --root;
  Wide remainder = radicand - Wide{root} * root;
  while (remainder > Wide{root} << 1) {  // (root + 1)^2 <= radicand
    remainder -= (Wide{root} << 1) + 1;
    ++root;
  }
  // The root of 4 * radicand is 2 * root + 1 or more exactly when the
  // remainder exceeds root, and never lands on a half: 4 * radicand is even.
  // That never carries out of 64 bits, which would take a radicand above
  // 2^128 - 2^64.
  root += remainder > root;
  return SoftExtended(false, root, exponent / 2);
}

bool operator==(SoftExtended a, SoftExtended b) {
  if (IsZero(a)) return IsZero(b);
  return a.significand_ == b.significand_ && a.exponent_ == b.exponent_ &&
         a.negative_ == b.negative_;
}

std::weak_ordering operator<=>(SoftExtended a, SoftExtended b) {
  const int aSign = Signum(a), bSign = Signum(b);
  if (aSign != bSign) return aSign < bSign ? std::weak_ordering::less : std::weak_ordering::greater;
  // Zeros too: their significands and exponents are 0.
  if (a.significand_ == b.significand_ && a.exponent_ == b.exponent_) {
    return std::weak_ordering::equivalent;
  }
  const bool magnitudeBelow =
      a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_ : a.significand_ < b.significand_;
  return magnitudeBelow != a.negative_ ? std::weak_ordering::less : std::weak_ordering::greater;
}

}  // namespace lctune::core
