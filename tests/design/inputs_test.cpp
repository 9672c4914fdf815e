// The designer's inputs as typed: the header's worked examples, and the text
// each refusal gives, which every front end shows after the input's name.
#include "design/inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "design/fault.h"

namespace lctune::design {
namespace {

// Returns the refusal text of the CalcError thrown, or "read" when the input was accepted, so an
// accepted input fails the comparison visibly; other exception types escape the test.
std::string Refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const core::CalcError& e) {
    return e.what();
  }
  return "read";
}

TEST(Inputs, ReadWhatABuilderTypes) {
  // The last argument is the decimal separator the input was typed with.
  const Range volts = ReadRisingRange("0.5..10", Quantity::Voltage, '.');
  EXPECT_EQ(volts.from, 0.5);
  EXPECT_EQ(volts.to, 10);
  // The M suffix on the upper end still gives the band as 7 and 7.2.
  const Band band = ReadBand("7..7.2M", '.');
  EXPECT_EQ(band.fmin, 7);
  EXPECT_EQ(band.fmax, 7.2);
  EXPECT_EQ(ReadLayout("Series"), Layout::Series);
  EXPECT_EQ(ReadLayout("ACROSS"), Layout::Across);
  EXPECT_EQ(ReadCurveModel("Junction"), CurveModel::Junction);
  const Tolerances t = ReadTolerances("L=5%,C=5%,varicap=10%", '.');
  EXPECT_EQ(t.L, 5);
  EXPECT_EQ(t.C, 5);
  EXPECT_EQ(t.varicap, 10);
  // A decimal comma stays in its value; the items split at ';' or ','.
  EXPECT_EQ(ReadTolerances("L=2,5%;C=1", ',').L, 2.5);
  const TempCo drift = ReadTempCo("L=50,C=-30,span=25", '.');
  EXPECT_EQ(drift.L, 50);
  EXPECT_EQ(drift.C, -30);
  EXPECT_EQ(drift.span, 25);
  const std::vector<double> steps = ReadStepVoltages("0.5", 0.5, 10, '.');
  // From 0.5 to 10 in 0.5 V steps is 19 intervals plus the start, giving 20 voltages that end
  // exactly on 10.
  ASSERT_EQ(steps.size(), 20u);
  EXPECT_EQ(steps.back(), 10);
  // The bound holds exactly at its rows: 9.5 V in 0.0475 V steps.
  EXPECT_EQ(ReadStepVoltages("0.0475", 0.5, 10, '.', 201).size(), 201u);
  // 10 / 0.05 is also 200 intervals, so a range starting at 0 meets the bound the same way.
  EXPECT_EQ(ReadStepVoltages("0.05", 0, 10, '.', 201).size(), 201u);
  EXPECT_EQ(ReadCount("20", '.'), 20);
  EXPECT_EQ(ListItems("1,2,3", '.'), (std::vector<std::string>{"1", "2", "3"}));
  // With ',' as the separator, ListItems splits only at ';', so "1,5" stays one item.
  EXPECT_EQ(ListItems("1,5;2", ','), (std::vector<std::string>{"1,5", "2"}));
}

TEST(Inputs, RefuseWithTheTextAFrontEndShows) {
  // Each case holds a name for the report, the read that must refuse, and the exact text it must
  // give.
  const struct {
    const char* name;
    std::function<void()> read;
    std::string text;
  } cases[] = {
      {"FallingRange", [] { ReadRisingRange("10..1", Quantity::Voltage, '.'); },
       "10..1: the range must rise (V0..V1, V0 < V1)"},
      {"EmptyRange", [] { ReadRisingRange("5..5", Quantity::Voltage, '.'); },
       "5..5: the range must rise (V0..V1, V0 < V1)"},
      {"BandFromZero", [] { ReadBand("0..7", '.'); },
       "0..7: the band must rise from above 0 (fmin..fmax, 0 < fmin < fmax)"},
      {"Layout", [] { ReadLayout("both"); }, "both: not across or series"},
      {"Model", [] { ReadCurveModel("spline"); }, "spline: not auto, junction or interpolated"},
      {"ToleranceName", [] { ReadTolerances("R=5%", '.'); }, "r: not L, C or varicap"},
      {"NegativeTolerance", [] { ReadTolerances("L=-5", '.'); }, "-5: a tolerance is 0 % or more"},
      {"NotNamed", [] { ReadTolerances("5%", '.'); }, "5%: not NAME=VALUE"},
      {"DoubleSign", [] { ReadTempCo("L=--5,span=1", '.'); }, "--5: not a figure"},
      {"NoSpan", [] { ReadTempCo("L=50", '.'); },
       "needs span=DEGREES, above 0 (the range either side)"},
      {"TempCoName", [] { ReadTempCo("Q=1,span=1", '.'); }, "q: not L, C or span"},
      {"ZeroStep", [] { ReadStepVoltages("0", 0, 10, '.'); },
       "0: not a step above 0 that gives 1000001 points or fewer"},
      {"TinyStep", [] { ReadStepVoltages("1e-9", 0, 10, '.'); },
       "1e-9: not a step above 0 that gives 1000001 points or fewer"},
      // A bounded table names the step of 1, 2 or 5 times a power of ten
      // that fits; a step below the unbounded limit is refused the same way.
      {"StepPastTheRows", [] { ReadStepVoltages("0.00001", 0.5, 10, '.', 201); },
       "0.00001: over 201 rows; a step of 0.05 V fits"},
      {"StepJustPast", [] { ReadStepVoltages("0.047", 0.5, 10, '.', 201); },
       "0.047: over 201 rows; a step of 0.05 V fits"},
      {"StepPastTenRows", [] { ReadStepVoltages("1", 0, 30, '.', 10); },
       "1: over 10 rows; a step of 5 V fits"},
      {"StepFarPast", [] { ReadStepVoltages("1e-9", 0, 10, '.', 201); },
       "1e-9: over 201 rows; a step of 0.05 V fits"},
      {"OneCount", [] { ReadCount("1", '.'); }, "1: not a whole number from 2 to 1000001"},
      {"HalfCount", [] { ReadCount("2.5", '.'); }, "2.5: not a whole number from 2 to 1000001"},
      {"ControlCharacter", [] { ReadLayout(std::string("a\x01", 2)); },
       "a\\x01: not across or series"},
  };
  // Each case's name follows its failure, so a mismatch says which input was refused wrongly.
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.read), c.text) << c.name;
}

}  // namespace
}  // namespace lctune::design
