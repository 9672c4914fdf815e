// The x87 extended format in software, for processors whose long double is
// something else: a 64-bit significand, every result rounded to nearest with
// ties to even, and an exponent range far wider than the x87's, so that none
// of the formulas' unheld steps can overflow or underflow. Only what the
// formulas use: sum, difference, product, quotient, square root, comparison,
// exact conversion from a double and correctly rounded conversion to one.
// Zeros are signed as in IEEE arithmetic; there are no infinities or NaNs,
// because the callers check every divisor and radicand first, and a result
// whose Exponent() lies beyond +-2^28, far from anything the formulas reach,
// throws std::overflow_error.
#pragma once

#include <bit>  // countl_zero
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace lctune::core {

// std::bit_cast, which the libc++ of Debian's WebAssembly toolchain lacks.
template <typename To, typename From>
constexpr To BitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  // Exact, so implicit like the promotion of a double to a long double.
  constexpr SoftExtended(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) throw std::domain_error("SoftExtended needs a finite value");
    if (biased == 0) {
      *this = FromParts(negative_, fraction, -1074);  // zero or subnormal
    } else {
      significand_ = (fraction | std::uint64_t{1} << 52) << 11;
      exponent_ = biased - 1075 - 11;
    }
  }

  // (-1)^negative * significand * 2^exponent, exactly.
  static constexpr SoftExtended FromParts(bool negative, std::uint64_t significand, int exponent) {
    SoftExtended x;
    x.negative_ = negative;
    if (significand != 0) {
      const int shift = std::countl_zero(significand);
      x.significand_ = significand << shift;
      x.exponent_ = exponent - shift;
    }
    return x;
  }

  // Rounded to nearest, ties to even, with subnormals; a value beyond the
  // range of a double gives an infinity.
  explicit operator double() const;

  bool Negative() const { return negative_; }
  // Bit 63 set, or 0 for a zero; the value is Significand() * 2^Exponent().
  std::uint64_t Significand() const { return significand_; }
  int Exponent() const { return exponent_; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  // The divisor must not be zero.
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  // The radicand must not be below zero; the root of -0 is -0.
  friend SoftExtended sqrt(SoftExtended a);

  // -0 equals +0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::weak_ordering operator<=>(SoftExtended a, SoftExtended b);

 private:
  // significand (bit 63 set) * 2^exponent, as it is.
  constexpr SoftExtended(bool negative, std::uint64_t significand, int exponent)
      : significand_(significand), exponent_(exponent), negative_(negative) {}
  // (-1)^negative * (high + (low + f) / 2^64) * 2^exponent rounded to 64
  // bits, where high has bit 63 set and f, strictly between 0 and 1 when
  // sticky and else 0, lies below low's last bit.
  static SoftExtended Rounded(bool negative, std::uint64_t high, std::uint64_t low, int exponent,
                              bool sticky);
  // a + (-1)^bNegative * |b|
  static SoftExtended Sum(SoftExtended a, SoftExtended b, bool bNegative);

  // In this order the type is 16 bytes, passed and returned in two registers.
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
  bool negative_ = false;
};

}  // namespace lctune::core
