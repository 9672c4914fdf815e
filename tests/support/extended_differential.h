// The software extended type against the x87's own long double: the same
// operations on the same operands, to the bit, including the conversion to a
// double and its overflow. Only where long double is the x87's format.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/soft_extended.h"
#include "support/extended_operands.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "needs the x87's long double");

namespace lctune::testing_support {

inline long double X87(const ExtendedParts& p) {
  const long double magnitude = std::ldexp(static_cast<long double>(p.significand), p.exponent);
  return p.negative ? -magnitude : magnitude;
}

inline core::SoftExtended Soft(const ExtendedParts& p) {
  return core::SoftExtended::FromParts(p.negative, p.significand, p.exponent);
}

// The parts of an x87 value; a subnormal, infinite or NaN one shows as such.
inline std::string ShowX87(long double v) {
  if (v == 0) return Show({std::signbit(v), 0, 0});
  if (!std::isnormal(v)) return std::isnan(v) ? "nan" : std::isinf(v) ? "inf" : "x87 subnormal";
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(v), &exponent);
  return Show(
      {std::signbit(v), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64});
}

inline std::string ShowSoft(core::SoftExtended x) {
  return Show({x.Negative(), x.Significand(), x.Significand() == 0 ? 0 : x.Exponent()});
}

// Runs every operation the formulas use on a and b both ways and appends
// each difference to differences; returns the number of results compared.
inline int CompareWithX87(const ExtendedParts& a, const ExtendedParts& b,
                          std::string& differences) {
  const long double ha = X87(a), hb = X87(b);
  const core::SoftExtended sa = Soft(a), sb = Soft(b);
  int compared = 0;
  const auto same = [&](const char* name, long double hardware, core::SoftExtended soft) {
    compared += 2;
    const std::string h = ShowX87(hardware), s = ShowSoft(soft);
    if (h != s) differences += std::string(name) + ": x87 " + h + ", soft " + s + "; ";
    const double hd = static_cast<double>(hardware), sd = static_cast<double>(soft);
    if (std::bit_cast<std::uint64_t>(hd) != std::bit_cast<std::uint64_t>(sd)) {
      char buffer[120];
      std::snprintf(buffer, sizeof buffer, "%s as a double: x87 %a, soft %a; ", name, hd, sd);
      differences += buffer;
    }
  };
  same("a", ha, sa);
  same("b", hb, sb);
  same("a + b", ha + hb, sa + sb);
  same("a - b", ha - hb, sa - sb);
  same("a * b", ha * hb, sa * sb);
  if (hb != 0) same("a / b", ha / hb, sa / sb);
  if (ha != 0) same("b / a", hb / ha, sb / sa);
  const long double ma = std::fabs(ha) == 0 ? ha : std::fabs(ha);  // -0 stays -0
  same("sqrt |a|", std::sqrt(ma), sqrt(ha < 0 ? core::SoftExtended{} - sa : sa));
  compared += 1;
  if ((ha < hb) != (sa < sb) || (ha <= hb) != (sa <= sb) || (ha == hb) != (sa == sb) ||
      (ha != hb) != (sa != sb) || (ha > hb) != (sa > sb) || (ha >= hb) != (sa >= sb) ||
      (hb == 0) != (sb == 0) || (ha < 0) != (sa < 0)) {
    differences += "comparison; ";
  }
  return compared;
}

}  // namespace lctune::testing_support
