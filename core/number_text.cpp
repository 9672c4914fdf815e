#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <fast_float/fast_float.h>

#include "core/errors.h"

namespace lctune::core {
namespace {

constexpr long kExponentCutOff = 500;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A natural number in base 10^9, least significant limb first: enough for the
// exact decimal expansion of any double, and of the end of the extended range.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // this = this * factor + addend
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  void MultiplyByPowerOfTwo(int count) { MultiplyByPower(2, 31, count); }
  void MultiplyByPowerOfFive(int count) { MultiplyByPower(5, 13, count); }

  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::string part = std::to_string(*it);
      text.append(9 - part.size(), '0').append(part);
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;

  // In factors of base^chunk, which must stay below 2^32.
  void MultiplyByPower(std::uint32_t base, int chunk, int count) {
    for (; count > 0; count -= chunk) {
      std::uint32_t factor = 1;
      for (int k = 0; k < std::min(chunk, count); ++k) factor *= base;
      MultiplyAdd(factor);
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// Significant digits (no leading or trailing zeros) and the number of places
// before the decimal point: value = 0.digits * 10^places.
struct Decimal {
  std::string digits;
  long long places = 0;
};

// The decimal form of n * 10^-decimals.
Decimal ToDecimal(const Natural& n, long long decimals) {
  Decimal d{n.Digits(), 0};
  d.places = static_cast<long long>(d.digits.size()) - decimals;
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
  return d;
}

// The smallest number that no longer rounds to a finite extended value:
// halfway between the largest one, (2^64 - 1) * 2^16320, and 2^16384, i.e.
// (2^65 - 1) * 2^16319. Built once, on first need.
const Decimal& ExtendedOverflow() {
  static const Decimal limit = [] {
    Natural n(~std::uint64_t{0});
    n.MultiplyAdd(2, 1);
    n.MultiplyByPowerOfTwo(16319);
    return ToDecimal(n, 0);
  }();
  return limit;
}

// Every digit of a finite, nonzero magnitude.
Decimal ExactDecimal(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  Natural n(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
  exponent -= 53;  // magnitude = n * 2^exponent
  if (exponent >= 0) {
    n.MultiplyByPowerOfTwo(exponent);
    return ToDecimal(n, 0);
  }
  n.MultiplyByPowerOfFive(-exponent);  // n * 2^-k = n * 5^k * 10^-k
  return ToDecimal(n, -exponent);
}

// Rounds to exactly count significant digits, to nearest, an exact half to
// the even digit.
void RoundToDigits(Decimal& number, std::size_t count) {
  std::string& digits = number.digits;
  if (digits.size() <= count) {
    digits.append(count - digits.size(), '0');
    return;
  }
  const char next = digits[count];
  const bool exactHalf = next == '5' && digits.size() == count + 1;  // no trailing zeros
  digits.resize(count);
  if (next < '5' || (exactHalf && (digits.back() - '0') % 2 == 0)) return;
  std::size_t k = count;
  while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
  if (k == 0) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++number.places;
  } else {
    ++digits[k - 1];
  }
}

bool BeyondExtendedRange(const Decimal& number) {
  const Decimal& limit = ExtendedOverflow();
  if (number.places != limit.places) return number.places > limit.places;
  return number.digits >= limit.digits;
}

}  // namespace

namespace {

// The digits read from `i` on, without leading zeros, and where the point
// falls; false where there is neither a digit nor a separator.
struct Mantissa {
  Decimal number;
  long long integerDigits = 0;         // before the separator, leading zeros excluded
  long long leadingFractionZeros = 0;  // after the separator, before the first digit
};
bool ReadMantissa(std::string_view text, std::size_t& i, char separator, Mantissa& m) {
  bool seen = false, afterSeparator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      seen = true;
      if (m.number.digits.empty() && c == '0') {
        if (afterSeparator) ++m.leadingFractionZeros;
        continue;
      }
      m.number.digits.push_back(c);
      if (!afterSeparator) ++m.integerDigits;
    } else if (c == separator && !afterSeparator) {
      seen = afterSeparator = true;
    } else {
      break;
    }
  }
  return seen;
}

// "E" or "e", a sign, digits: the exponent's value, cut off where it can
// only overflow or underflow; 0 where none is written.
long ReadExponent(std::string_view text, std::size_t& i) {
  const std::size_t n = text.size();
  if (i >= n || (text[i] != 'E' && text[i] != 'e')) return 0;
  ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long exponent = 0;
  while (i < n && IsDigit(text[i]) && exponent < kExponentCutOff) {
    exponent = exponent * 10 + (text[i++] - '0');
  }
  return negative ? -exponent : exponent;
}

// fast_float rounds correctly, subnormals included, and ignores the locale.
// Too small a number reads as zero or a subnormal, too large a one as an
// infinity (with result_out_of_range in later versions).
double Nearest(const Decimal& number) {
  const std::string scientific = "0." + number.digits + "e" + std::to_string(number.places);
  const char* const last = scientific.data() + scientific.size();
  double value = 0;
  const auto [end, error] = fast_float::from_chars(scientific.data(), last, value);
  if ((error != std::errc() && error != std::errc::result_out_of_range) || end != last) {
    throw std::logic_error("ReadNumber built an unreadable number: " + scientific);
  }
  return value;
}

}  // namespace

double ReadNumber(std::string_view text, char separator) {
  const auto reject = [&]() -> ConversionError { return ConversionError(std::string(text)); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  Mantissa m;
  if (!ReadMantissa(text, i, separator, m)) throw reject();
  const long exponent = ReadExponent(text, i);
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw reject();

  Decimal& number = m.number;
  const auto lastDigit = number.digits.find_last_not_of('0');
  if (lastDigit == std::string::npos) return negative ? -0.0 : 0.0;
  number.digits.resize(lastDigit + 1);
  number.places = (m.integerDigits > 0 ? m.integerDigits : -m.leadingFractionZeros) + exponent;

  const double value = Nearest(number);
  if (std::isinf(value)) {
    if (BeyondExtendedRange(number)) throw reject();
    throw Overflow();
  }
  return negative ? -value : value;
}

std::string ResultText(double value, char separator) {
  if (!std::isfinite(value)) throw std::domain_error("ResultText needs a finite value");

  if (value == 0) return std::string("0") + separator + "000";
  Decimal number = ExactDecimal(std::fabs(value));
  RoundToDigits(number, 18);
  const std::string& digits = number.digits;

  // value = 0.digits * 10^places; keep down to the 7th digit or the 3rd decimal.
  const int places = static_cast<int>(number.places);
  const int keep = std::min(7, places + 3);
  if (keep < 0) return std::string("0") + separator + "000";
  std::uint64_t kept = 0;
  for (int k = 0; k < keep; ++k) kept = kept * 10 + static_cast<unsigned>(digits[k] - '0');
  if (digits[keep] >= '5') ++kept;
  if (kept == 0) return std::string("0") + separator + "000";

  // Now |value| = kept * 10^scale, with scale >= -3.
  const int scale = places - keep;
  const std::string keptText = std::to_string(kept);
  const int integerPlaces = static_cast<int>(keptText.size()) + scale;

  std::string out = value < 0 ? "-" : "";
  if (integerPlaces > 7) {
    out += keptText[0];
    const auto last = keptText.find_last_not_of('0');
    if (last > 0) out.append(1, separator).append(keptText, 1, last);
    out += 'E';
    out += std::to_string(integerPlaces - 1);
    return out;
  }
  std::uint64_t thousandths = kept;
  for (int k = scale; k > -3; --k) thousandths *= 10;
  out += std::to_string(thousandths / 1000);
  out += separator;
  const std::string fraction = std::to_string(thousandths % 1000);
  out.append(3 - fraction.size(), '0').append(fraction);
  return out;
}

}  // namespace lctune::core

namespace lctune::core {

std::string SignificantText(double value, int digits, char separator) {
  if (!std::isfinite(value)) throw std::domain_error("SignificantText needs a finite value");
  if (digits < 1 || digits > 17) throw std::invalid_argument("SignificantText: 1 to 17 digits");
  const auto count = static_cast<std::size_t>(digits);
  std::string out = std::signbit(value) ? "-" : "";
  if (value == 0) {
    out += '0';
    if (count > 1) out.append(1, separator).append(count - 1, '0');
    return out;
  }
  Decimal number = ExactDecimal(std::fabs(value));
  RoundToDigits(number, count);
  const long long exponent = number.places - 1;  // of the first digit
  const std::string& d = number.digits;
  if (exponent >= -4 && exponent < digits) {
    if (exponent < 0) {
      out.append(1, '0').append(1, separator).append(static_cast<std::size_t>(-exponent - 1), '0');
      out += d;
    } else {
      const auto whole = static_cast<std::size_t>(exponent + 1);
      out += d.substr(0, whole);
      if (whole < count) out.append(1, separator).append(d.substr(whole));
    }
    return out;
  }
  out += d[0];
  if (count > 1) out.append(1, separator).append(d.substr(1));
  const long long magnitude = exponent < 0 ? -exponent : exponent;
  out += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

}  // namespace lctune::core
