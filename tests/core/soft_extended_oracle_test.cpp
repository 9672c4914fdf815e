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

// Builds a SoftExtended whose value is significand times 2^exponent, with the sign given
// separately.
SoftExtended Soft(const ExtendedParts& p) {
  return SoftExtended::FromParts(p.negative, p.significand, p.exponent);
}

// Any zero reports exponent 0, so a zero compares equal to the oracle's zero whatever exponent it
// holds; the sign is kept, so -0 stays distinct.
ExtendedParts Parts(SoftExtended x) {
  return {x.Negative(), x.Significand(), x.Significand() == 0 ? 0 : x.Exponent()};
}

std::string Hex(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

// Bit equality, so +0 and -0 differ and a rounding error of one place shows.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Compares every operation on one pair; returns what differed, or "".
std::string Compare(const ExtendedParts& a, const ExtendedParts& b) {
  const SoftExtended x = Soft(a), y = Soft(b);
  std::string differences;
  // Checks each soft result twice. First its parts are compared with MPFR's 64-bit result. Then
  // its conversion to double is compared with MPFR's conversion of the expected parts, so a fault
  // in rounding to double shows even when the parts agree.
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
  // A zero divisor makes SoftExtended throw domain_error, as the last test shows, so each quotient
  // runs only when its divisor is nonzero.
  if (b.significand != 0) check("a / b", x / y, ExtendedOperation::Quotient, a, b);
  if (a.significand != 0) check("b / a", y / x, ExtendedOperation::Quotient, b, a);
  ExtendedParts magnitude = a;
  // The root takes |a|: the sign is cleared unless a is a zero, so sqrt(-0) is still checked,
  // while a negative nonzero operand, which would throw, never reaches sqrt.
  magnitude.negative = magnitude.negative && a.significand == 0;  // keeps -0
  check("sqrt |a|", sqrt(Soft(magnitude)), ExtendedOperation::Root, magnitude, {});
  // Each operand is also converted to double on its own, checking the plain conversion apart from
  // any arithmetic.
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
  // The two facts the six operators must agree with: equal when the exact difference is zero, less
  // when it is nonzero and negative.
  const bool equal = difference.significand == 0;
  const bool less = !equal && difference.negative;
  if ((x == y) != equal || (x != y) == equal || (x < y) != less || (x >= y) == less ||
      (x > y) != (!equal && !less) || (x <= y) != (equal || less)) {
    differences += "comparison; ";
  }
  return differences;
}

TEST(SoftExtendedOracle, AgreesWithMpfrOnHardOperands) {
  // The +30 offset keeps this stream apart from other tests that draw on the same Seed().
  const std::uint64_t seed = testing_support::Seed() + 30;
  testing_support::RandomValues random(seed);
  // The operand generator takes random.Bits() as its only source of bits, so a reported seed
  // repeats the same pairs.
  testing_support::ExtendedOperands operands([&] { return random.Bits(); });
  int failures = 0;
  const int cases = testing_support::Scaled(200000);
  // Stops after ten failing cases; the report names the seed and case to replay.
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

// kTop is the significand with only its top bit set, so kTop at exponent -63 is exactly 1.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// A pair of operands for Compare, named for what it is there for.
struct Case {
  const char* name;
  ExtendedParts a, b;
};

// The edges named once, so that they are met on every run.
TEST(SoftExtendedOracle, AgreesWithMpfrAtTheEdges) {
  // {false, kTop, -63} is 1 and {false, kTop, -127} is 2^-64, which is half the last place of a
  // 64-bit significand at 1, so their sum is an exact tie.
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
  // Each pair's name is printed with its differences, so a failure says which edge it hit.
  for (const Case& c : cases) {
    const std::string differences = Compare(c.a, c.b);
    EXPECT_EQ(differences, "") << c.name;
  }
}

// Where the arithmetic on two 64-bit words changes course: a carry out of the
// high word, the low bits of the smaller term falling off the low word
// (distance 64 to 66), a whole word cancelled, products of 127 and of 128
// bits, quotients scaled either way, and roots beside a power of two or just
// below a half. Compare runs every operation on each pair, a square root on
// the first.
TEST(SoftExtendedOracle, AgreesWithMpfrAtTiesAndPowersOfTwo) {
  // Worked tie: {kTop + 1, -63} is 1 + 2^-63, and adding 1 gives 2 + 2^-63. That carries into a
  // 65th bit, and at exponent -62 the dropped 2^-63 is half a place, leaving significand kTop,
  // which is even and kept. With kTop + 3, the sum lies halfway between kTop + 1 and kTop + 2, so
  // it rounds up to the even kTop + 2.
  const Case cases[] = {
      {"a carry out onto a tie, kept even", {false, kTop + 1, -63}, {false, kTop, -63}},
      {"a carry out onto a tie, rounded up", {false, kTop + 3, -63}, {false, kTop, -63}},
      {"a carry out one place apart", {false, kAllOnes, -63}, {false, kAllOnes, -64}},
      {"all ones and half its last place carry to a power",
       {false, kAllOnes, 0},
       {false, kTop, -64}},
      {"all ones and just over half its last place", {false, kAllOnes, 0}, {false, kTop + 1, -64}},
      {"a power of two less half its last place", {false, kTop, 0}, {true, kTop, -64}},
      {"a power of two less a quarter, 65 apart, ties to even",
       {false, kTop, 0},
       {true, kTop, -65}},
      {"a power of two less just over a quarter", {false, kTop, 0}, {true, kTop + 1, -65}},
      {"a power of two less just under half", {false, kTop, 0}, {true, kAllOnes, -65}},
      {"less just under half, the last bit fallen off",
       {false, kTop + 1, 0},
       {true, kAllOnes, -65}},
      {"less just under half, no bit fallen off", {false, kTop + 1, 0}, {true, kAllOnes - 1, -65}},
      {"a power of two less an eighth, 66 apart", {false, kTop, 0}, {true, kTop, -66}},
      {"a power of two less just under a quarter, 66 apart",
       {false, kTop, 0},
       {true, kAllOnes, -66}},
      {"a whole word cancelled", {false, kTop, 0}, {true, kAllOnes, -1}},
      {"all but the last bit cancelled", {false, kTop + 1, 0}, {true, kTop, 0}},
      {"a 127-bit product on a tie, rounded up",
       {false, 0xC000000000000000, 0},
       {false, kTop + 1, 0}},
      {"a 127-bit product on a tie, kept even",
       {false, 0xC000000000000000, 0},
       {false, kTop + 3, 0}},
      {"a 128-bit product on a tie, kept even",
       {false, 0xC000000000000000, 0},
       {false, kAllOnes - 1, 0}},
      {"a 128-bit product on a tie, rounded up",
       {false, 0xC000000000000000, 0},
       {false, kAllOnes - 5, 0}},
      {"the largest product", {true, kAllOnes, 7}, {false, kAllOnes, -9}},
      {"equal significands divide exactly", {false, kAllOnes, 5}, {true, kAllOnes, -5}},
      {"a quotient just under 2", {false, kAllOnes, 0}, {false, kTop, 0}},
      {"a quotient just under 1", {false, kAllOnes - 1, 0}, {false, kAllOnes, 0}},
      {"thirds", {false, kTop, 0}, {false, 0xC000000000000000, 0}},
      {"a root just under 2, below a half", {false, kAllOnes, -62}, {false, kTop, -63}},
      {"a root just under 1, below a half", {false, kAllOnes, -64}, {false, kTop, -63}},
      {"a root just over 1, below a half", {false, kTop + 1, -63}, {false, kTop, -63}},
      {"a root just under 1 plus its last place", {false, kTop + 2, -63}, {false, kTop, -63}},
      {"a root just under 1 plus one and a half places",
       {false, kTop + 3, -63},
       {false, kTop, -63}},
      {"an exact root, 3", {false, 0x9000000000000000, -60}, {false, kTop, -63}},
      {"a root of all ones at an odd exponent", {false, kAllOnes, -63}, {false, kTop, -63}},
  };
  for (const Case& c : cases) {
    const std::string differences = Compare(c.a, c.b);
    EXPECT_EQ(differences, "") << c.name;
  }
}

// The doubles at the ends of the subnormal and the normal range, each held
// exactly (as frexp splits it) and given back to the bit.
TEST(SoftExtendedOracle, HoldsTheEndsOfTheDoublesExactly) {
  // kTiny is 2^-1074, the smallest subnormal, and kNormal is 2^-1022, the smallest normal double.
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  constexpr double kNormal = std::numeric_limits<double>::min();
  const double values[] = {kTiny,
                           -kTiny,
                           2 * kTiny,
                           3 * kTiny,
                           kNormal - kTiny,
                           -(kNormal - kTiny),
                           kNormal / 2 + kTiny,
                           kNormal,
                           kNormal + kTiny,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::nextafter(1.0, 2.0),
                           std::nextafter(1.0, 0.0),
                           0.0,
                           -0.0};
  for (const double d : values) {
    const SoftExtended x = d;
    int exponent = 0;
    // The expected parts are built without SoftExtended. frexp splits d into fraction times
    // 2^exponent with the fraction in [0.5, 1), and scaling it by 2^64 makes a whole number that
    // holds every double's bits. For 1.0, frexp gives 0.5 and 1, so the result is kTop at exponent
    // -63.
    const double fraction = std::frexp(std::fabs(d), &exponent);
    const auto expected = testing_support::Normalized(
        std::signbit(d), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
    EXPECT_EQ(Show(Parts(x)), Show(expected)) << Hex(d);
    // Both the soft conversion and MPFR's conversion of the same parts must give d back bit for
    // bit.
    EXPECT_TRUE(SameBits(static_cast<double>(x), d)) << Hex(d);
    EXPECT_TRUE(SameBits(oracle::ExtendedToDouble(Parts(x)), d)) << Hex(d);
  }
}

// The ends of the exponent range: a result whose Exponent() is +-2^28 is
// held, and right; one a place beyond throws std::overflow_error.
TEST(SoftExtendedOracle, ThrowsOnlyBeyondItsExponentRange) {
  // The bound on Exponent() that the header comment names: 2^28.
  constexpr int kLimit = 1 << 28;
  struct Bound {
    const char* name;
    ExtendedOperation operation;
    ExtendedParts a, b;
    bool beyond;
  };
  using enum ExtendedOperation;
  // First case: kTop·2^(kLimit/2) times kTop·2^(kLimit/2-63) is 2^(63+kLimit), which is kTop at
  // Exponent() kLimit, exactly the top. The next case raises one exponent by 1, one place beyond.
  const Bound cases[] = {
      {"a product at the top",
       Product,
       {false, kTop, kLimit / 2},
       {false, kTop, kLimit / 2 - 63},
       false},
      {"a product a place above",
       Product,
       {false, kTop, kLimit / 2},
       {false, kTop, kLimit / 2 - 62},
       true},
      {"a product at the bottom",
       Product,
       {false, kTop, -kLimit / 2},
       {true, kTop, -kLimit / 2 - 63},
       false},
      {"a product a place below",
       Product,
       {false, kTop, -kLimit / 2},
       {true, kTop, -kLimit / 2 - 64},
       true},
      {"a quotient at the top",
       Quotient,
       {true, kTop, kLimit / 2 + 63},
       {false, kTop, -kLimit / 2},
       false},
      {"a quotient a place above",
       Quotient,
       {true, kTop, kLimit / 2 + 64},
       {false, kTop, -kLimit / 2},
       true},
      {"a quotient at the bottom",
       Quotient,
       {false, kTop, -kLimit / 2},
       {false, kAllOnes, kLimit / 2 - 64},
       false},
      {"a quotient a place below",
       Quotient,
       {false, kTop, -kLimit / 2},
       {false, kAllOnes, kLimit / 2 - 63},
       true},
      {"a sum at the top", Sum, {false, kTop, kLimit}, {false, kTop, kLimit - 10}, false},
      {"a sum carried a place above",
       Sum,
       {true, kAllOnes, kLimit},
       {true, kAllOnes, kLimit},
       true},
      {"a difference cancelled to the bottom",
       Difference,
       {false, kTop + 1, -kLimit + 63},
       {false, kTop, -kLimit + 63},
       false},
      {"a difference cancelled a place below",
       Difference,
       {false, kTop + 1, -kLimit + 62},
       {false, kTop, -kLimit + 62},
       true},
  };
  for (const Bound& c : cases) {
    const SoftExtended x = Soft(c.a), y = Soft(c.b);
    // Root leaves the switch and falls to sqrt(x), so every path returns a SoftExtended and the
    // lambda has one return type.
    const auto run = [&] {
      switch (c.operation) {
        case Sum:
          return x + y;
        case Difference:
          return x - y;
        case Product:
          return x * y;
        case Quotient:
          return x / y;
        case Root:
          break;
      }
      return sqrt(x);
    };
    // Cases beyond the range must throw overflow_error, and those at the bound must match MPFR's
    // parts exactly.
    if (c.beyond) {
      EXPECT_THROW(run(), std::overflow_error) << c.name;
    } else {
      EXPECT_EQ(Show(Parts(run())), Show(oracle::Extended(c.operation, c.a, c.b))) << c.name;
    }
  }
}

// Every double is a software extended value, and back.
TEST(SoftExtendedOracle, HoldsEveryDoubleExactly) {
  // The +31 offset keeps this stream apart from the +30 one above.
  const std::uint64_t seed = testing_support::Seed() + 31;
  testing_support::RandomValues random(seed);
  const int cases = testing_support::Scaled(100000);
  for (int i = 0; i < cases; ++i) {
    double d = random.AnyFinite();
    // Bits() >> 12 is a 52-bit whole number, and times 2^-1074 it stays below 2^-1022, so the
    // result is an exact subnormal or zero.
    if (i % 4 == 0) d = std::ldexp(static_cast<double>(random.Bits() >> 12), -1074);  // subnormal
    if (i % 4 == 1) d = random.Special();
    const SoftExtended x = d;
    // ASSERT stops at the first mismatch, printing the seed and the double in %a.
    ASSERT_TRUE(SameBits(static_cast<double>(x), d)) << "seed " << seed << " " << Hex(d);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(d), &exponent);
    const auto expected = testing_support::Normalized(
        std::signbit(d), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
    ASSERT_EQ(Show(Parts(x)), Show(expected)) << "seed " << seed << " " << Hex(d);
  }
}

// Infinities, NaNs, a zero divisor and the root of a negative number throw domain_error rather
// than giving a value.
TEST(SoftExtended, RefusesWhatTheFormulasNeverAsk) {
  EXPECT_THROW(SoftExtended{std::numeric_limits<double>::infinity()}, std::domain_error);
  EXPECT_THROW(SoftExtended{std::numeric_limits<double>::quiet_NaN()}, std::domain_error);
  EXPECT_THROW(SoftExtended{1.0} / SoftExtended{-0.0}, std::domain_error);
  EXPECT_THROW(sqrt(SoftExtended{-1e-300}), std::domain_error);
}

}  // namespace
}  // namespace lctune::core
