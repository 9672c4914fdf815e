/*
 * Holds the preferred-number tables and snaps a value to the nearest member of a series. Snap
 * finds the decade and the two members the value lies between, then decides between them against
 * their geometric mean. That test is done exactly with Natural, a small arbitrary-size integer, so
 * a value lying on an edge always snaps the same way. The result is the double nearest to the
 * decimal member, read through ReadNumber.
 */
#include "design/preferred.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/elementary.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

using core::Extended;

// IEC 60063, one decade each, in units of the series' last digit.
constexpr std::array<int, 6> kE6 = {10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> kE12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<int, 48> kE48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                      178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                      316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                      562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> kE192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct Table {
  Series series;
  std::span<const int> decade;
  // The two-digit series run from 10 to 99, and the three-digit ones from 100 to 999.
  int top;  // the decade's end: 100 or 1000
};
const Table kTables[] = {
    {Series::E6, kE6, 100},    {Series::E12, kE12, 100},  {Series::E24, kE24, 100},
    {Series::E48, kE48, 1000}, {Series::E96, kE96, 1000}, {Series::E192, kE192, 1000},
};

const Table& TableOf(Series series) {
  for (const auto& table : kTables) {
    if (table.series == series) return table;
  }
  // A series missing from the list falls back to the second table, E12.
  return kTables[1];
}

// 10^|k|, exact for |k| <= 27, where 5^k still fits 64 bits.
Extended PowerOfTen(int k) {
  Extended p = 1;
  const Extended ten = 10;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) p = p * ten;
  return p;
}

// value / 10^k with one rounding: where to look in the table.
Extended Shifted(double value, int k) {
  // For negative k the value is multiplied by 10^|k|, otherwise divided, so either direction costs
  // a single rounding.
  return k < 0 ? Extended{value} * PowerOfTen(k) : Extended{value} / PowerOfTen(k);
}

// A natural number in base 2^32, least significant limb first: enough to
// decide an edge exactly, where the working precision could not.
class Natural {
 public:
  explicit Natural(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {}

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      // This cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 is at most (2^32 - 1) 2^32,
      // which is below 2^64.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // this * (high 2^32 + low)
  void Multiply(std::uint64_t factor) {
    // The 64-bit factor is split: the high half times this, moved up one limb by the zero inserted
    // at the bottom, is added to the low half times this.
    Natural high = *this;
    high.Multiply(static_cast<std::uint32_t>(factor >> 32));
    high.limbs_.insert(high.limbs_.begin(), 0);
    Multiply(static_cast<std::uint32_t>(factor));
    Add(high);
  }

  void MultiplyByPower(std::uint32_t base, int count) {
    for (int i = 0; i < count; ++i) Multiply(base);
  }

  void ShiftLeft(int bits) {
    // Shifts by multiplying, 16 bits at a time, so each factor fits the 32-bit Multiply.
    for (; bits >= 16; bits -= 16) Multiply(std::uint32_t{1} << 16);
    if (bits > 0) Multiply(std::uint32_t{1} << bits);
  }

  friend bool operator<(const Natural& a, const Natural& b) {
    const std::size_t n = std::max(a.limbs_.size(), b.limbs_.size());
    // Compares from the most significant limb down, and a missing limb counts as zero.
    for (std::size_t i = n; i-- > 0;) {
      const std::uint32_t x = i < a.limbs_.size() ? a.limbs_[i] : 0;
      const std::uint32_t y = i < b.limbs_.size() ? b.limbs_[i] : 0;
      if (x != y) return x < y;
    }
    return false;
  }

 private:
  void Add(const Natural& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum =
          std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  std::vector<std::uint32_t> limbs_;
};

// value >= sqrt(a b) 10^k, decided exactly: value^2 against a b 10^(2k).
bool AtOrAboveEdge(double value, int a, int b, int k) {
  int exponent = 0;
  // frexp gives a fraction in [0.5, 1) times 2^exponent; scaling it by 2^53 makes a whole 53-bit
  // significand, exact for the normal doubles Snap passes in.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &exponent), 53));
  exponent -= 53;  // value = significand 2^exponent
  Natural left(significand);
  left.Multiply(significand);
  // The largest a b is 988 * 1000, well within 64 bits. Comparing value^2 with a b avoids taking
  // the square root.
  Natural right(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
  // left 2^(2 exponent) against right 2^(2k) 5^(2k): each power moved to the
  // side where it multiplies.
  if (k >= 0) {
    right.MultiplyByPower(5, 2 * k);
  } else {
    left.MultiplyByPower(5, -2 * k);
  }
  // 10^(2k) is 5^(2k) 2^(2k), and the powers of two on both sides are netted into one shift of
  // whichever side is smaller.
  const int twos = 2 * exponent - 2 * k;
  if (twos >= 0) {
    left.ShiftLeft(twos);
  } else {
    right.ShiftLeft(-twos);
  }
  // A tie counts as at or above, so a value exactly on the geometric mean snaps up to b.
  return !(left < right);
}

// member 10^k as the double nearest to it.
double Member(int member, int k) {
  return core::ReadNumber(std::to_string(member) + "e" + std::to_string(k), '.');
}

}  // namespace

const char* SeriesName(Series series) {
  return NameOf(kSeriesNames, series).data();
}

std::optional<Series> SeriesNamed(std::string_view name) {
  return Named(kSeriesNames, name);
}

std::span<const int> SeriesDecade(Series series) {
  return TableOf(series).decade;
}

double Snap(double value, Series series) {
  // The negated comparisons also reject NaN.
  if (!std::isfinite(value) || !(value >= 1e-15) || !(value <= 1e15)) {
    throw DesignFault(Figure(value) + " has no preferred value: it must lie from 1e-15 to 1e15");
  }
  const Table& table = TableOf(series);
  // digits is the width of a member: 2 for E6 to E24 and 3 for E48 and up.
  const int digits = table.top == 100 ? 2 : 3;
  // value = m * 10^(k - digits + 1) with m in [10^(digits-1), 10^digits).
  int k = static_cast<int>(std::floor(std::log10(value)));
  // For example, in E12, 4.7e-12 gives k = -12, a shift of -13 and m = 47.
  Extended m = Shifted(value, k - digits + 1);
  // log10 may be off by one next to a power of ten.
  if (m < table.decade.front()) {
    --k;
  } else if (!(m < table.top)) {
    ++k;
  }
  m = Shifted(value, k - digits + 1);
  const auto d = table.decade;
  std::size_t i = 0;
  while (i + 1 < d.size() && !(m < d[i + 1])) ++i;
  const int a = d[i];
  // Above the last member, the upper neighbour is the next decade's first, written as top at the
  // same shift: 100e-13 is 10e-12.
  const int b = i + 1 < d.size() ? d[i + 1] : table.top;
  const int shift = k - digits + 1;
  // The edge is the geometric midpoint: with a = 47 and b = 56 it is sqrt(2632) ≈ 51.3, so 51
  // snaps to 47 and 52 snaps to 56.
  return Member(AtOrAboveEdge(value, a, b, shift) ? b : a, shift);
}

}  // namespace lctune::design
