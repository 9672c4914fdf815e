/*
 * Checks the resonance functions three ways: against the calculator's printed decimal examples,
 * for negative results returned as plain values, and for faults thrown with exact message text.
 * Begins compares a double with a truncated decimal string, so each expectation holds only as many
 * digits as the source prints. The fault cases are a parameterized suite, with each FaultCase
 * becoming one test named after its name field. Every case checks the thrown what() text, not just
 * the exception type.
 */
#include "core/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace lctune::core {
namespace {

// The value's decimal expansion begins with the digits given: "7.765966"
// holds for 7.7659660 up to, not including, 7.7659670.
testing::AssertionResult Begins(double value, const std::string& digits) {
  // Counts the digits after the point: "7.765966" has size 8 and '.' at 1, giving 6 places.
  const auto places = static_cast<int>(digits.size() - digits.find('.') - 1);
  const double given = std::stod(digits);
  // The width of the truncation window, 1e-6 for six places.
  const double ulp = std::pow(10.0, -places);
  // Magnitudes are compared so that "-5.000270" uses the same window as positive digits; the 1e-12
  // slack absorbs stod rounding the given digits. With 7.7659663 against "7.765966", below is
  // about 3e-7, inside [-1e-12, 1e-6).
  const double below = std::fabs(value) - std::fabs(given);
  if (std::signbit(value) == std::signbit(given) && below >= -1e-12 && below < ulp) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << value << " does not begin " << digits;
}

// The calculator's own worked examples, to the digits given there.
TEST(Resonance, WorkedExamples) {
  // Arguments are L, StrayC, MaxC and MinC, in the same order as the oracle test's Frequencies
  // call.
  const FrequencyRange f = Frequencies(1, 5, 415, 10);
  EXPECT_TRUE(Begins(f.MinF, "7.765966"));
  EXPECT_TRUE(Begins(f.MaxF, "41.093629"));

  EXPECT_TRUE(Begins(StrayCapacitance(1, 10, 41.094), "4.999729"));

  const TuningRange c = TuningCapacitances(1, 5, 7.766, 41.094);
  EXPECT_TRUE(Begins(c.MinC, "9.999729"));
  EXPECT_TRUE(Begins(c.MaxC, "414.996325"));

  EXPECT_TRUE(Begins(Inductance(5, 10, 41.094), "0.999981"));

  // Dividing L by 1000 multiplies both frequencies by sqrt(1000), about 31.6228: 7.765966 times
  // that is about 245.58, and 41.093629 times it is about 1299.49; multiplying L by 1000 divides
  // them instead.
  const FrequencyRange nano = Frequencies(0.001, 5, 415, 10);
  EXPECT_TRUE(Begins(nano.MinF, "245.581408"));
  EXPECT_TRUE(Begins(nano.MaxF, "1299.494668"));
  const FrequencyRange milli = Frequencies(1000, 5, 415, 10);
  EXPECT_TRUE(Begins(milli.MinF, "0.245581"));
  EXPECT_TRUE(Begins(milli.MaxF, "1.299494"));
}

TEST(Resonance, NegativeResultsAreResults) {
  // 41.094 MHz asks for less total capacitance than MinC = 20 pF.
  EXPECT_TRUE(Begins(StrayCapacitance(1, 20, 41.094), "-5.000270"));
  // A negative total capacitance gives a negative inductance.
  EXPECT_LT(Inductance(-30, 10, 41.094), 0);
  // A negative frequency acts as its magnitude.
  EXPECT_EQ(StrayCapacitance(1, 10, -41.094), StrayCapacitance(1, 10, 41.094));
}

// name becomes the test's name suffix, run calls the function and discards its result, and message
// is the whole what() text expected.
struct FaultCase {
  const char* name;
  std::function<void()> run;
  std::string message;
};

// Lets gtest print a case by its name, since a std::function member has no printer of its own.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ResonanceFaults : public testing::TestWithParam<FaultCase> {};

// Reaching FAIL means nothing was thrown; only ArithmeticFault is caught, so any other exception
// escapes and gtest reports it as an error.
TEST_P(ResonanceFaults, ThrowTheirOwnText) {
  try {
    GetParam().run();
    FAIL() << "no fault";
  } catch (const ArithmeticFault& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The largest double and the smallest subnormal, used to push intermediate results past the double
// range.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
const std::string kDivide = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";
const std::string kOverflow = "Floating point overflow";

// The inputs make a named quantity exactly zero or negative: in FrequenciesZeroMaxTotal, StrayC 5
// plus MaxC -5 gives a total of 0. The last argument names each test after its case, so names must
// be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    All, ResonanceFaults,
    testing::Values(
        FaultCase{"FrequenciesZeroL", [] { Frequencies(0, 5, 415, 10); }, kDivide},
        FaultCase{"FrequenciesZeroMaxTotal", [] { Frequencies(1, 5, -5, 10); }, kDivide},
        FaultCase{"FrequenciesZeroMinTotal", [] { Frequencies(1, 5, 415, -5); }, kDivide},
        FaultCase{"FrequenciesNegativeRadicand", [] { Frequencies(1, 5, -10, 10); }, kInvalid},
        FaultCase{"FrequenciesNegativeL", [] { Frequencies(-1, 5, 415, 10); }, kInvalid},
        FaultCase{"FrequenciesOverflow", [] { Frequencies(kTiny, 0, kTiny, kTiny); }, kOverflow},
        FaultCase{"StrayZeroL", [] { StrayCapacitance(0, 10, 41.094); }, kDivide},
        FaultCase{"StrayZeroF", [] { StrayCapacitance(1, 10, 0); }, kDivide},
        FaultCase{"StrayHeldUnderflowThenDivide", [] { StrayCapacitance(kTiny, 10, kTiny); },
                  kDivide},
        FaultCase{"StrayHeldOverflow", [] { StrayCapacitance(kMax, 10, 2); }, kOverflow},
        FaultCase{"StrayDifferenceOverflow", [] { StrayCapacitance(2.5e-304, -kMax, 1); },
                  kOverflow},
        FaultCase{"CapsZeroMinF", [] { TuningCapacitances(1, 5, 0, 41.094); }, kDivide},
        FaultCase{"CapsZeroMaxF", [] { TuningCapacitances(1, 5, 7.766, 0); }, kDivide},
        FaultCase{"CapsZeroL", [] { TuningCapacitances(0, 5, 7.766, 41.094); }, kDivide},
        FaultCase{"CapsOverflow", [] { TuningCapacitances(kMax, 5, 7.766, 41.094); }, kOverflow},
        FaultCase{"InductanceZeroF", [] { Inductance(5, 10, 0); }, kDivide},
        FaultCase{"InductanceZeroTotal", [] { Inductance(5, -5, 41.094); }, kDivide},
        FaultCase{"InductanceOverflow", [] { Inductance(1e-300, 0, 1e-10); }, kOverflow},
        FaultCase{"ToMicrohenriesOverflow", [] { ToMicrohenries(1e306, 1000); }, kOverflow},
        FaultCase{"FromMicrohenriesOverflow", [] { FromMicrohenries(1e306, 0.001); }, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lctune::core
