// Both conversions against the independent reference: ReadNumber against a
// regular-expression recogniser and MPFR's correctly rounded reading;
// ResultText against the exact decimal expansion in GMP integers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "oracle/mpfr_oracle.h"
#include "support/random_values.h"

namespace lctune::core {
namespace {

using oracle::Fault;
using testing_support::RandomValues;

// %a prints the exact binary value in hex, so a failure message shows which bits differ.
std::string Hex(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

// ---- ReadNumber --------------------------------------------------------

std::string Digits(RandomValues& r, int max) {
  std::string s;
  const int n = r.Int(0, max);
  for (int k = 0; k < n; ++k) s += static_cast<char>('0' + r.Int(0, 9));
  return s;
}

// Mostly well-formed texts, some with one character spoiled.
std::string RandomText(RandomValues& r, char separator) {
  // The blank count is Int(0, 2) times Chance's result, so it is zero whenever the chance fails.
  std::string s(static_cast<std::size_t>(r.Int(0, 2) * r.Chance(0.3)), ' ');
  if (r.Chance(0.4)) s += r.Chance(0.5) ? '-' : '+';
  // Runs of up to 30 digits sometimes go past the digits a double holds, which exercises rounding
  // of long mantissas.
  s += Digits(r, r.Chance(0.2) ? 30 : 6);
  if (r.Chance(0.6)) s += separator + Digits(r, r.Chance(0.2) ? 30 : 6);
  if (r.Chance(0.4)) {
    s += r.Chance(0.5) ? 'e' : 'E';
    if (r.Chance(0.5)) s += r.Chance(0.5) ? '-' : '+';
    // The leading zero with up to five more digits gives long exponents such as "e-0500", which
    // the grammar must still read.
    s += r.Chance(0.1) ? "0" + Digits(r, 5) : Digits(r, 3);
  }
  s.append(static_cast<std::size_t>(r.Int(0, 2) * r.Chance(0.3)), ' ');
  if (r.Chance(0.3)) {
    // The characters offered to Spoil are the grammar's own plus x and p, so spoiled texts stay
    // close to valid ones.
    r.Spoil(s, " +-.,eE0123456789xp");
  }
  return s;
}

// Exactly halfway between two neighbouring doubles, or a hair above.
std::string HalfwayText(RandomValues& r) {
  const double a = std::pow(10.0, r.Uniform(-20, 20));
  const double b = std::nextafter(a, 2 * a);
  // a and b differ in their last bit; their sum and half fit a 64-bit mantissa, so mid is their
  // exact midpoint.
  const long double mid = (static_cast<long double>(a) + b) / 2;  // exact in 64 bits
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.120Le", mid);
  std::string s = buffer;
  // Inserting "1" before the exponent adds a trailing digit, so the text lies just above the
  // midpoint and must round up rather than to even.
  if (r.Chance(0.5)) s.insert(s.find('e'), "1");
  return s;
}

// Texts around the edges of the double's and the extended range.
std::string EdgeText(RandomValues& r) {
  struct Edge {
    const char* mantissa;
    int exponent;
  };
  // The mantissas straddle the largest double, half the smallest subnormal, the smallest
  // subnormal, the smallest normal and the largest extended value, so each side of each limit gets
  // tested.
  static constexpr Edge kEdges[] = {{"1.7976931348623157", 308},
                                    {"1.7976931348623158", 308},
                                    {"1.79769313486231580793728971405301", 308},
                                    {"1.7976931348623159", 308},
                                    {"2.4703282292062327", -324},
                                    {"2.4703282292062328", -324},
                                    {"4.9406564584124654", -324},
                                    {"2.2250738585072011", -308},
                                    {"2.2250738585072014", -308},
                                    {"1.18973149535723176505351158982948866", 4932},
                                    {"1.18973149535723176505351158982948867", 4932},
                                    {"1.18973149535723176502", 4932},
                                    {"1.1897314953572317651", 4932}};
  const Edge& edge = kEdges[r.Int(0, static_cast<int>(std::size(kEdges)) - 1)];
  return std::string(r.Chance(0.5) ? "-" : "") + edge.mantissa + "e" +
         std::to_string(edge.exponent);
}

void CompareRead(const std::string& text, char separator, std::uint64_t seed, int i,
                 int& failures) {
  const oracle::Outcome expected = oracle::ReadNumber(text, separator);
  oracle::Outcome got;
  std::string message;
  try {
    // Each exception type is mapped to the fault the oracle reports; any other exception escapes
    // and fails the test.
    got = {Fault::None, {ReadNumber(text, separator)}};
  } catch (const ConversionError& e) {
    got = {Fault::Conversion, {}};
    message = e.what();
  } catch (const Overflow&) {
    got = {Fault::Overflow, {}};
  }
  bool same = got.fault == expected.fault;
  if (same && got.fault == Fault::None) {
    // The values are compared by their bits, so a zero with the wrong sign counts as a
    // disagreement.
    same = std::bit_cast<std::uint64_t>(got.values[0]) ==
           std::bit_cast<std::uint64_t>(expected.values[0]);
  }
  if (same && got.fault == Fault::Conversion) {
    // A rejection must also carry the exact message that quotes the whole text.
    same = message == "'" + text + "' is not a valid floating point value";
  }
  if (!same) {
    // The seed and case index are enough to rerun exactly this text.
    ADD_FAILURE() << "seed " << seed << " case " << i << " text \"" << text << "\" separator '"
                  << separator << "': core " << oracle::FaultName(got.fault) << " "
                  << (got.values.empty() ? message : Hex(got.values[0])) << ", oracle "
                  << oracle::FaultName(expected.fault) << " "
                  << (expected.values.empty() ? "" : Hex(expected.values[0]));
    ++failures;
  }
}

TEST(NumberTextOracle, ReadNumberAgreesOnRandomTexts) {
  const std::uint64_t seed = testing_support::Seed();
  RandomValues r(seed);
  int failures = 0;
  // Stopping after ten failures keeps the output short when one fault repeats on many random
  // texts.
  for (int i = 0; i < testing_support::Scaled(100000) && failures < 10; ++i) {
    const char separator = r.Chance(0.8) ? '.' : ',';
    CompareRead(RandomText(r, separator), separator, seed, i, failures);
  }
}

TEST(NumberTextOracle, ReadNumberRoundsHalfwaysAndEdgesLikeTheReference) {
  // Each test adds its own offset to the base seed, so each draws its own sequence and can be
  // rerun alone.
  const std::uint64_t seed = testing_support::Seed() + 10;
  RandomValues r(seed);
  int failures = 0;
  for (int i = 0; i < testing_support::Scaled(20000) && failures < 10; ++i) {
    CompareRead(r.Chance(0.5) ? HalfwayText(r) : EdgeText(r), '.', seed, i, failures);
  }
}

TEST(NumberTextOracle, ReadNumberReadsEveryDoubleBack) {
  const std::uint64_t seed = testing_support::Seed() + 11;
  RandomValues r(seed);
  for (int i = 0; i < testing_support::Scaled(20000); ++i) {
    const double v = r.AnyFinite();
    char buffer[40];
    // Seventeen significant digits are enough to identify any double, so reading them back must
    // return the same bits.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadNumber(buffer, '.')),
              std::bit_cast<std::uint64_t>(v))
        << "seed " << seed << " " << buffer;
  }
}

// ---- ResultText --------------------------------------------------------

// Values at the places where the rules turn: halves at the cut, carries into
// an eighth integer digit, the zero threshold, 18-digit ties.
double BoundaryValue(RandomValues& r) {
  switch (r.Int(0, 5)) {
    case 0: {  // a half at the third decimal
      // A floor of a power of ten plus (k + 0.5)/1000 puts a decimal half at the third decimal;
      // nextafter then moves it one double toward zero in a third of the cases and upward
      // otherwise.
      const double v = std::floor(std::pow(10.0, r.Uniform(-1, 4))) + (r.Int(0, 999) + 0.5) / 1000;
      return std::nextafter(v, r.Int(0, 2) == 0 ? 0.0 : v * 2 + (r.Chance(0.5) ? 1 : 0));
    }
    case 1: {  // a half at the seventh significant digit
      const int exponent = r.Int(4, 20);
      // For example, exponent 4 and integer 1234567 give 1234.5675, a half just past the seventh
      // significant digit.
      const double v = (r.Int(1000000, 9999999) + 0.5) * std::pow(10.0, exponent - 7);
      return r.Chance(0.5) ? v : std::nextafter(v, r.Chance(0.5) ? 0.0 : 2 * v);
    }
    case 2: {  // 9999999.5 and friends
      static constexpr double kCarries[] = {
          9999999.5, 9999999.4999999999, 99999995,    0.9995, 0.00049999999999999999,
          0.0005,    999.9995,           9999999.9995};
      return kCarries[r.Int(0, static_cast<int>(std::size(kCarries)) - 1)];
    }
    case 3:  // 2^-k: exact values with ties at the 18th digit
      return std::ldexp(1.0, -r.Int(1, 1074));
    case 4:
      // Integers up to 2^20 divided by a power of two have decimal expansions that end, so exact
      // ties at the cut occur.
      return std::ldexp(static_cast<double>(r.Int(1, 1 << 20)), -r.Int(0, 80));
    default:
      return r.Special();
  }
}

TEST(NumberTextOracle, ResultTextMatchesTheExactExpansion) {
  const std::uint64_t seed = testing_support::Seed() + 20;
  RandomValues r(seed);
  int failures = 0;
  for (int i = 0; i < testing_support::Scaled(200000) && failures < 10; ++i) {
    double v = r.Chance(0.5) ? BoundaryValue(r) : r.Mixed();
    // Negating a fifth of the values covers the sign in both fixed and scientific forms.
    if (r.Chance(0.2)) v = -v;
    const char separator = r.Chance(0.9) ? '.' : ',';
    const std::string got = ResultText(v, separator);
    // The two texts are compared whole, so the digits, the separator and the choice of form must
    // all match.
    const std::string expected = oracle::ResultText(v, separator);
    if (got != expected) {
      ADD_FAILURE() << "seed " << seed << " case " << i << " value " << Hex(v) << ": core \"" << got
                    << "\", oracle \"" << expected << '"';
      ++failures;
    }
  }
}

// What a box shows reads back within half a unit of its last place.
TEST(NumberTextOracle, ResultTextReadsBackWithinHalfItsLastPlace) {
  const std::uint64_t seed = testing_support::Seed() + 21;
  RandomValues r(seed);
  for (int i = 0; i < testing_support::Scaled(50000); ++i) {
    const double v = r.Chance(0.5) ? r.Typical() : r.AnyFinite();
    const std::string text = ResultText(v, '.');
    const double back = ReadNumber(text, '.');
    const double magnitude = std::fabs(v);
    // Last place shown: 10^-3, or the seventh significant digit if coarser.
    const double place =
        magnitude == 0 ? 1e-3
                       : std::max(1e-3, std::pow(10.0, std::floor(std::log10(magnitude)) - 6));
    // The factor a little above one half absorbs rounding in pow and in the read-back.
    ASSERT_LE(std::fabs(back - v), place * 0.5000001)
        << "seed " << seed << " " << Hex(v) << " " << text;
  }
}

}  // namespace
}  // namespace lctune::core
