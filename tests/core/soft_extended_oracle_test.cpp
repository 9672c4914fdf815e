// The software extended type against MPFR at 64 bits: every operation the
// formulas use, on the operands where rounding is hardest, to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/soft_extended.h"
#include "oracle/mpfr_oracle.h"
#include "support/extended_operands.h"
#include "support/random_values.h"

namespace lctune::core {
namespace {

using oracle::ExtendedOperation;
using testing_support::ExtendedParts;
using testing_support::Show;

SoftExtended Soft(const ExtendedParts& p) {
  return SoftExtended::FromParts(p.negative, p.significand, p.exponent);
}

ExtendedParts Parts(SoftExtended x) {
  return {x.Negative(), x.Significand(), x.Significand() == 0 ? 0 : x.Exponent()};
}

std::string Hex(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Compares every operation on one pair; returns what differed, or "".
std::string Compare(const ExtendedParts& a, const ExtendedParts& b) {
  const SoftExtended x = Soft(a), y = Soft(b);
  std::string differences;
  const auto check = [&](const char* name, SoftExtended got, ExtendedOperation operation,
                         const ExtendedParts& p, const ExtendedParts& q) {
    const ExtendedParts expected = oracle::Extended(operation, p, q);
    if (Parts(got) != expected) {
      differences +=
          std::string(name) + ": soft " + Show(Parts(got)) + ", MPFR " + Show(expected) + "; ";
    }
    const double held = static_cast<double>(got);
    const double reference = oracle::ExtendedToDouble(expected);
    if (!SameBits(held, reference)) {
      differences +=
          std::string(name) + " as a double: soft " + Hex(held) + ", MPFR " + Hex(reference) + "; ";
    }
  };
  check("a + b", x + y, ExtendedOperation::Sum, a, b);
  check("a - b", x - y, ExtendedOperation::Difference, a, b);
  check("a * b", x * y, ExtendedOperation::Product, a, b);
  if (b.significand != 0) check("a / b", x / y, ExtendedOperation::Quotient, a, b);
  if (a.significand != 0) check("b / a", y / x, ExtendedOperation::Quotient, b, a);
  ExtendedParts magnitude = a;
  magnitude.negative = magnitude.negative && a.significand == 0;  // keeps -0
  check("sqrt |a|", sqrt(Soft(magnitude)), ExtendedOperation::Root, magnitude, {});
  for (const auto& [name, p] : {std::pair{"a", a}, std::pair{"b", b}}) {
    const double got = static_cast<double>(Soft(p));
    const double reference = oracle::ExtendedToDouble(p);
    if (!SameBits(got, reference)) {
      differences +=
          std::string(name) + " as a double: soft " + Hex(got) + ", MPFR " + Hex(reference) + "; ";
    }
  }
  // Order: compare the difference's sign, which MPFR has just confirmed.
  const ExtendedParts difference = oracle::Extended(ExtendedOperation::Difference, a, b);
  const bool equal = difference.significand == 0;
  const bool less = !equal && difference.negative;
  if ((x == y) != equal || (x != y) == equal || (x < y) != less || (x >= y) == less ||
      (x > y) != (!equal && !less) || (x <= y) != (equal || less)) {
    differences += "comparison; ";
  }
  return differences;
}

TEST(SoftExtendedOracle, AgreesWithMpfrOnHardOperands) {
  const std::uint64_t seed = testing_support::Seed() + 30;
  testing_support::RandomValues random(seed);
  testing_support::ExtendedOperands operands([&] { return random.Bits(); });
  int failures = 0;
  const int cases = testing_support::Scaled(200000);
  for (int i = 0; i < cases && failures < 10; ++i) {
    const auto [a, b] = operands.Next();
    const std::string differences = Compare(a, b);
    if (!differences.empty()) {
      ADD_FAILURE() << "seed " << seed << " case " << i << " a " << Show(a) << " b " << Show(b)
                    << ": " << differences;
      ++failures;
    }
  }
}

// The edges named once, so that they are met on every run.
TEST(SoftExtendedOracle, AgreesWithMpfrAtTheEdges) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  struct Case {
    const char* name;
    ExtendedParts a, b;
  };
  const Case cases[] = {
      {"one plus half its last place ties to even", {false, kTop, -63}, {false, kTop, -127}},
      {"odd plus half its last place ties up", {false, kTop + 1, -63}, {false, kTop, -127}},
      {"a power of two less a quarter of its last place", {false, kTop, -63}, {true, kTop, -129}},
      {"a term far below only breaks the tie", {false, kTop, -63}, {false, kTop + 1, -127}},
      {"a term 2^200 below", {false, kTop + 1, -63}, {true, kTop, -263}},
      {"equal and opposite give +0", {false, kTop + 5, 100}, {true, kTop + 5, 100}},
      {"-0 and -0", {true, 0, 0}, {true, 0, 0}},
      {"-0 and +0", {true, 0, 0}, {false, 0, 0}},
      {"all ones squared", {false, kAllOnes, 0}, {false, kAllOnes, 0}},
      {"largest double plus a tie overflows", {false, 0xFFFFFFFFFFFFFC00, 960}, {false, kTop, 0}},
      {"just below the overflow tie", {false, 0xFFFFFFFFFFFFFBFF, 960}, {false, kTop, -63}},
      {"half the smallest subnormal rounds to 0", {false, kTop, -1138}, {false, kTop, -63}},
      {"a hair above it rounds up", {false, kTop + 1, -1138}, {true, kTop, -63}},
      {"a subnormal tie rounds to even", {false, 0xC000000000000000, -1137}, {false, kTop, -63}},
      {"the smallest normal from below", {false, 0xFFFFFFFFFFFFFC00, -1086}, {false, kTop, -63}},
      {"the widest exponents", {false, kAllOnes, 16320}, {true, kTop, -16445}},
      {"2 pi and 1000000", {false, 0xC90FDAA22168C235, -61}, {false, 0xF424000000000000, -44}},
  };
  for (const Case& c : cases) {
    const std::string differences = Compare(c.a, c.b);
    EXPECT_EQ(differences, "") << c.name;
  }
}

// Every double is a software extended value, and back.
TEST(SoftExtendedOracle, HoldsEveryDoubleExactly) {
  const std::uint64_t seed = testing_support::Seed() + 31;
  testing_support::RandomValues random(seed);
  const int cases = testing_support::Scaled(100000);
  for (int i = 0; i < cases; ++i) {
    double d = random.AnyFinite();
    if (i % 4 == 0) d = std::ldexp(static_cast<double>(random.Bits() >> 12), -1074);  // subnormal
    if (i % 4 == 1) d = random.Special();
    const SoftExtended x = d;
    ASSERT_TRUE(SameBits(static_cast<double>(x), d)) << "seed " << seed << " " << Hex(d);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(d), &exponent);
    const auto expected = testing_support::Normalized(
        std::signbit(d), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
    ASSERT_EQ(Show(Parts(x)), Show(expected)) << "seed " << seed << " " << Hex(d);
  }
}

TEST(SoftExtended, RefusesWhatTheFormulasNeverAsk) {
  EXPECT_THROW(SoftExtended{std::numeric_limits<double>::infinity()}, std::domain_error);
  EXPECT_THROW(SoftExtended{std::numeric_limits<double>::quiet_NaN()}, std::domain_error);
  EXPECT_THROW(SoftExtended{1.0} / SoftExtended{-0.0}, std::domain_error);
  EXPECT_THROW(sqrt(SoftExtended{-1e-300}), std::domain_error);
}

}  // namespace
}  // namespace lctune::core
