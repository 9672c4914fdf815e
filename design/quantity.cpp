#include "design/quantity.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

struct UnitOf {
  Quantity quantity;
  const char* symbol;   // lower case
  int workingExponent;  // the working unit's power of ten
};
constexpr UnitOf kUnits[] = {
    {Quantity::Frequency, "hz", 6},
    {Quantity::Inductance, "h", -6},
    {Quantity::Capacitance, "f", -12},
    {Quantity::Voltage, "v", 0},
};

const UnitOf& Unit(Quantity quantity) {
  for (const auto& unit : kUnits) {
    if (unit.quantity == quantity) return unit;
  }
  return kUnits[0];
}

struct Prefix {
  const char* text;
  int exponent;
};
// Longest first: the two micro signs are two bytes in UTF-8.
constexpr Prefix kPrefixes[] = {
    {"\xC2\xB5", -6}, {"\xCE\xBC", -6}, {"p", -12}, {"n", -9}, {"u", -6},
    {"m", -3},        {"k", 3},         {"M", 6},   {"G", 9},
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const auto tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
  }
  return true;
}

const Prefix* PrefixAt(std::string_view text, std::size_t at) {
  for (const auto& prefix : kPrefixes) {
    if (text.substr(at).starts_with(prefix.text)) return &prefix;
  }
  return nullptr;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

[[noreturn]] void NotA(std::string_view text, Quantity quantity) {
  throw DesignFault((text.empty() ? std::string("(nothing)") : Quoted(text)) + ": not " +
                    QuantityName(quantity));
}

// The number with its exponent moved by `shift` places, for ReadNumber to
// round once.
double ReadShifted(std::string number, int shift, char separator, std::string_view text,
                   Quantity quantity) {
  number = std::string(Trim(number));
  if (number.empty()) NotA(text, quantity);
  const auto e = number.find_first_of("eE");
  long exponent = 0;
  if (e != std::string::npos) {
    const std::string digits = number.substr(e + 1);
    std::size_t i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
    if (i == digits.size() || digits.size() - i > 4) NotA(text, quantity);
    for (; i < digits.size(); ++i) {
      if (!IsDigit(digits[i])) NotA(text, quantity);
      exponent = exponent * 10 + (digits[i] - '0');
    }
    if (negative) exponent = -exponent;
    number.resize(e);
  }
  // ReadNumber's own grammar, so the separator and sign rules are the window's.
  for (char c : number) {
    if (!(IsDigit(c) || c == separator || c == '+' || c == '-')) NotA(text, quantity);
  }
  number.append(1, 'e').append(std::to_string(exponent + shift));
  double value = 0;
  try {
    value = core::ReadNumber(number, separator);
  } catch (const core::Overflow&) {
    throw DesignFault(Quoted(text) + ": too large for " + QuantityName(quantity));
  } catch (const core::CalcError&) {
    NotA(text, quantity);
  }
  if (!std::isfinite(value)) NotA(text, quantity);
  return value;
}

}  // namespace

const char* QuantityName(Quantity quantity) {
  switch (quantity) {
    case Quantity::Inductance:
      return "an inductance";
    case Quantity::Capacitance:
      return "a capacitance";
    case Quantity::Frequency:
      return "a frequency";
    case Quantity::Voltage:
      return "a voltage";
  }
  return "a value";
}

const char* WorkingUnit(Quantity quantity) {
  switch (quantity) {
    case Quantity::Inductance:
      return "uH";
    case Quantity::Capacitance:
      return "pF";
    case Quantity::Frequency:
      return "MHz";
    case Quantity::Voltage:
      return "V";
  }
  return "";
}

namespace {

// "." is read too where the separator is ",", unless both stand in it.
std::string WithSeparator(std::string_view trimmed, char separator) {
  std::string rest(trimmed);
  if (separator != '.' && rest.find('.') != std::string::npos &&
      rest.find(separator) == std::string::npos) {
    for (char& c : rest) {
      if (c == '.') c = separator;
    }
  }
  return rest;
}

// Takes the unit off the end of `rest`; whether there was one.
bool TakeUnit(std::string& rest, Quantity quantity, std::string_view trimmed) {
  for (const auto& unit : kUnits) {
    if (!EndsWithNoCase(rest, unit.symbol)) continue;
    // A unit follows a number: "inf" is no femtofarad.
    if (rest.find_first_of("0123456789") == std::string::npos) continue;
    // "f" and "h" end "hz" too, and a bare prefix is never a unit.
    if (unit.quantity == Quantity::Inductance && EndsWithNoCase(rest, "hz")) continue;
    if (unit.quantity != quantity) {
      throw DesignFault(Quoted(trimmed) + ": " + QuantityName(unit.quantity) + ", where " +
                        QuantityName(quantity) + " is wanted");
    }
    rest.resize(rest.size() - std::string_view(unit.symbol).size());
    return true;
  }
  return false;
}

// Takes a prefix at the end, or in place of the decimal point ("4u7"), out
// of `rest`; its power of ten, or `none` where there is none.
int TakePrefix(std::string& rest, char separator, int none) {
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const Prefix* prefix = PrefixAt(rest, at);
    if (prefix == nullptr) continue;
    const std::size_t after = at + std::string_view(prefix->text).size();
    const bool atEnd = after == rest.size();
    const bool asPoint = at > 0 && IsDigit(rest[at - 1]) && after < rest.size() &&
                         rest.find(separator) == std::string::npos &&
                         rest.find_first_not_of("0123456789", after) == std::string::npos;
    if (!atEnd && !asPoint) continue;
    std::string number = rest.substr(0, at);
    if (asPoint) number.append(1, separator).append(rest, after, std::string::npos);
    rest = number;
    return prefix->exponent;
  }
  return none;
}

}  // namespace

double ReadQuantity(std::string_view text, Quantity quantity, char separator) {
  const std::string_view trimmed = Trim(text);
  std::string rest = WithSeparator(trimmed, separator);
  const bool hasUnit = TakeUnit(rest, quantity, trimmed);
  const int working = Unit(quantity).workingExponent;
  // Without a prefix, a number with its unit is in the unit itself, one
  // without in the working unit.
  const int exponent = TakePrefix(rest, separator, hasUnit ? 0 : working);
  return ReadShifted(rest, exponent - working, separator, trimmed, quantity);
}

Range ReadRange(std::string_view text, Quantity quantity, char separator) {
  const auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    throw DesignFault(Quoted(text) + ": not a range A..B of " + QuantityName(quantity) + "s");
  }
  std::string from(Trim(text.substr(0, dots)));
  const std::string to(Trim(text.substr(dots + 2)));
  // "7..7.2M": B's prefix and unit serve A when A is a bare number.
  const bool bare =
      !from.empty() && from.find_first_not_of("0123456789+-.,eE") == std::string::npos;
  if (bare) {
    std::size_t end = to.size();
    while (end > 0 && !IsDigit(to[end - 1]) && to[end - 1] != '.' && to[end - 1] != ',') --end;
    from += to.substr(end);
  }
  return {ReadQuantity(from, quantity, separator), ReadQuantity(to, quantity, separator)};
}

double ReadPercent(std::string_view text, char separator) {
  std::string_view number = Trim(text);
  if (number.ends_with('%')) {
    number.remove_suffix(1);
  } else if (EndsWithNoCase(number, "ppm")) {
    number.remove_suffix(3);
  }
  std::string rest(Trim(number));
  if (separator != '.' && rest.find(separator) == std::string::npos) {
    for (char& c : rest) {
      if (c == '.') c = separator;
    }
  }
  double value = 0;
  try {
    value = core::ReadNumber(rest.empty() ? std::string("x") : rest, separator);
  } catch (const core::CalcError&) {
    throw DesignFault(Quoted(Trim(text)) + ": not a percentage");
  }
  if (!std::isfinite(value)) throw DesignFault(Quoted(Trim(text)) + ": not a percentage");
  return value;
}

std::vector<std::string> PairItems(std::string_view text, char separator) {
  std::vector<std::string> items(1);
  for (const char c : text) {
    if (c == ';' || (c == ',' && separator != ',')) {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  return items;
}

}  // namespace lctune::design
