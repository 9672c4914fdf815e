#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/errors.h"

namespace lctune::core {
namespace {

constexpr long kExponentCutOff = 500;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal digits of the smallest number that no longer rounds to a finite
// extended value: halfway between the largest one, (2^64 - 1) * 2^16320, and
// 2^16384, i.e. (2^65 - 1) * 2^16319. Built once, on first need.
const std::string& ExtendedOverflowDigits() {
  static const std::string digits = [] {
    constexpr std::uint32_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs{1};  // little-endian, base 1e9
    auto multiply = [&](std::uint32_t factor) {
      std::uint64_t carry = 0;
      for (auto& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kBase);
        carry = product / kBase;
      }
      while (carry != 0) {
        limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
        carry /= kBase;
      }
    };
    for (int i = 0; i < 65; ++i) multiply(2);
    limbs[0] -= 1;  // 2^65 ends in 2, so no borrow
    int bits = 16319;
    for (; bits >= 16; bits -= 16) multiply(1u << 16);
    for (; bits > 0; --bits) multiply(2);
    std::string text = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
      const std::string part = std::to_string(*it);
      text.append(9 - part.size(), '0').append(part);
    }
    return text;
  }();
  return digits;
}

// Significant digits (no leading or trailing zeros) and the number of places
// before the decimal point: value = 0.digits * 10^places.
struct Decimal {
  std::string digits;
  long long places = 0;
};

bool BeyondExtendedRange(const Decimal& number) {
  const std::string& limit = ExtendedOverflowDigits();
  const auto limitPlaces = static_cast<long long>(limit.size());
  if (number.places != limitPlaces) return number.places > limitPlaces;
  std::string_view limitDigits = limit;
  limitDigits = limitDigits.substr(0, limitDigits.find_last_not_of('0') + 1);
  return std::string_view(number.digits) >= limitDigits;
}

}  // namespace

double ReadNumber(std::string_view text, char separator) {
  const auto reject = [&]() -> ConversionError { return ConversionError(std::string(text)); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  Decimal number;
  bool mantissaSeen = false;
  bool afterSeparator = false;
  long long integerDigits = 0;         // digits before the separator, leading zeros excluded
  long long leadingFractionZeros = 0;  // zeros after the separator before the first digit
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      mantissaSeen = true;
      if (number.digits.empty() && c == '0') {
        if (afterSeparator) ++leadingFractionZeros;
        continue;
      }
      number.digits.push_back(c);
      if (!afterSeparator) ++integerDigits;
    } else if (c == separator && !afterSeparator) {
      mantissaSeen = true;
      afterSeparator = true;
    } else {
      break;
    }
  }
  if (!mantissaSeen) throw reject();

  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kExponentCutOff) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw reject();

  const auto lastDigit = number.digits.find_last_not_of('0');
  if (lastDigit == std::string::npos) return negative ? -0.0 : 0.0;
  number.digits.resize(lastDigit + 1);
  number.places = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;

  // from_chars rounds correctly and ignores the locale.
  std::string scientific = "0." + number.digits + "e" + std::to_string(number.places);
  double value = 0;
  const auto [end, error] =
      std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (number.places <= 0) return negative ? -0.0 : 0.0;  // underflow is silent
    if (BeyondExtendedRange(number)) throw reject();
    throw Overflow();
  }
  if (error != std::errc() || end != scientific.data() + scientific.size()) {
    throw std::logic_error("ReadNumber built an unreadable number: " + scientific);
  }
  return negative ? -value : value;
}

std::string ResultText(double value, char separator) {
  if (!std::isfinite(value)) throw std::domain_error("ResultText needs a finite value");

  // d.ddddddddddddddddde+X: eighteen significant digits of the exact value.
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, 17);
  if (error != std::errc()) throw std::logic_error("ResultText: to_chars failed");
  std::string digits;
  digits.push_back(buffer[0]);
  digits.append(buffer + 2, buffer + 19);
  int sciExponent = 0;
  std::from_chars(buffer + 20 + (buffer[20] == '+'), end, sciExponent);

  if (digits[0] == '0') return std::string("0") + separator + "000";

  // value = 0.digits * 10^places; keep down to the 7th digit or the 3rd decimal.
  const int places = sciExponent + 1;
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
