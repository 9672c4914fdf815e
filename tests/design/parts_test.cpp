// The parts search's inputs as typed, the members of a series it draws
// from, and the requests and setups it refuses, each with the text a front
// end shows. Its figures are judged by the oracle (tests/design_oracle/).
#include "design/parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "design/fault.h"
#include "design/parts_inputs.h"
#include "design/trimmers.h"

namespace lctune::design {
namespace {

// Runs the reader and returns the message of the core::CalcError it throws, or the word read when
// it returns normally. Any other exception passes through and fails the calling test.
std::string Refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const core::CalcError& e) {
    return e.what();
  }
  return "read";
}

// Ranges are in pF and margins in volts unless they end in %. A lone m is milli, so 300m is 0.3 V,
// and " 0.3 " shows that surrounding spaces are dropped.
TEST(PartsInputs, ReadWhatABuilderTypes) {
  const TrimmerRange t = ReadTrimmerRange("5p..30pF", '.');
  EXPECT_EQ(t.min, 5);
  EXPECT_EQ(t.max, 30);
  EXPECT_EQ(ReadTrimmerRange("0..2,5", ',').max, 2.5);
  // Those not named keep the defaults; named ones may be 0.
  const Tolerances tol = ReadPartTolerances("C=2%,varicap=0", '.');
  // L was not named in the text, so it keeps its default of 5 %.
  EXPECT_EQ(tol.L, 5);
  EXPECT_EQ(tol.C, 2);
  EXPECT_EQ(tol.varicap, 0);
  const struct {
    const char* text;
    double value;
    bool percent;
  } margins[] = {{"5%", 5, true}, {" 0.3 ", 0.3, false}, {"300m", 0.3, false},
                 {"0", 0, false}, {"0.5V", 0.5, false},  {"12.5%", 12.5, true}};
  for (const auto& m : margins) {
    const MarginSpec read = ReadMargin(m.text, '.');
    EXPECT_EQ(read.value, m.value) << m.text;
    EXPECT_EQ(read.percent, m.percent) << m.text;
  }
  EXPECT_EQ(ReadLAdjust("10%", '.'), 10);
  // ReadPadderParts takes no separator, since only a whole count of 1 or 2 is valid.
  EXPECT_EQ(ReadPadderParts(" 2 "), 2);
  EXPECT_EQ(ReadDesignCount("100", '.'), 100);
}

// Only the start of each message is compared, for as many characters as the expected text has. A
// reader that accepts its input returns read, which matches none of them.
TEST(PartsInputs, RefuseWithTheTextAFrontEndShows) {
  const struct {
    std::function<void()> read;
    std::string text;
  } cases[] = {
      {[] { ReadTrimmerRange("30..5", '.'); },
       "30..5: a trimmer's range must rise from 0 pF or more (min..max, 0 <= min < max)"},
      {[] { ReadTrimmerRange("-1..5", '.'); }, "-1..5: a trimmer's range must rise"},
      {[] { ReadTrimmerRange("5", '.'); }, "5: not a range"},
      {[] { ReadMargin("-1", '.'); }, "-1: a margin is 0 V or more, or a percentage of the range"},
      {[] { ReadMargin("50%", '.'); },
       "50%: a margin at each end must leave room: below 50 % of the range"},
      {[] { ReadMargin("5pF", '.'); },
       "5pF: not a margin: volts (0.3, 300m) or a percentage of the range (5%)"},
      {[] { ReadLAdjust("0", '.'); },
       "0: a slug moves L by more than 0 % and below 100 % either way"},
      {[] { ReadLAdjust("150%", '.'); }, "150%: a slug moves L by more than 0 %"},
      {[] { ReadPadderParts("3"); }, "3: one part or two (1 or 2)"},
      {[] { ReadDesignCount("101", '.'); }, "101: not a whole number from 1 to 100"},
      {[] { ReadDesignCount("x", '.'); }, "x: not a whole number from 1 to 100"},
      {[] { ReadPartTolerances("L=-1", '.'); }, "-1: a tolerance is 0 % or more"},
  };
  for (const auto& c : cases) {
    const std::string got = Refusal(c.read);
    // substr stops at the message's end when the message is shorter than the expected text, so a
    // short message fails the match instead of throwing.
    EXPECT_EQ(got.substr(0, c.text.size()), c.text);
  }
}

// Members are listed from the low end to the high end, both ends included, across decades. E12
// gives 10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82, then 100: thirteen values, with 39 at
// index 7.
TEST(SeriesMembers, AreTheSeriesValuesInTheRangeAsSnapGivesThem) {
  const std::vector<double> e12 = SeriesMembers(Series::E12, 10, 100);
  ASSERT_EQ(e12.size(), 13u);  // 10 .. 82, and 100
  EXPECT_EQ(e12.front(), 10);
  EXPECT_EQ(e12[7], 39);
  EXPECT_EQ(e12.back(), 100);
  // Every E96 member from 0.001 to 1e6 must come back unchanged from Snap, so the list and Snap
  // agree on the exact double for each member.
  for (const double m : SeriesMembers(Series::E96, 0.001, 1e6)) {
    EXPECT_EQ(Snap(m, Series::E96), m) << m;
  }
  EXPECT_EQ(SeriesMembers(Series::E6, 0.47, 0.47), (std::vector<double>{0.47}));
  // 48 to 67 lies between the E6 members 47 and 68, so the list is empty. A reversed range also
  // gives an empty list, not a fault.
  EXPECT_TRUE(SeriesMembers(Series::E6, 48, 67).empty());
  EXPECT_TRUE(SeriesMembers(Series::E24, 5, 1).empty());
}

// Each case copies base and spoils one field. The refusal must then begin with the message for
// that field.
TEST(PartsSearch, RefusesARequestItCannotSearch) {
  const Curve curve = SampleCurve(*FindSample("BB135"));
  PartsRequest base;
  base.setup.band = {7, 7.2};
  base.setup.Cs = 5;
  base.setup.V0 = 1;
  base.setup.V1 = 8;
  const struct {
    std::function<void(PartsRequest&)> spoil;
    std::string text;
  } cases[] = {
      {[](PartsRequest& q) { q.count = 0; }, "the number of designs must be 1 to 100"},
      {[](PartsRequest& q) { q.padderParts = 3; }, "a padder is one part or two in parallel"},
      {[](PartsRequest& q) { q.layouts = {Layout::None}; },
       "a padder's layout is across or series"},
      {[](PartsRequest& q) { q.L = 0; }, "L must be above 0 uH"},
      {[](PartsRequest& q) {
         q.trimmer = TrimmerRange{5, 5};
       },
       "a trimmer's range must rise from 0 pF or more"},
      {[](PartsRequest& q) {
         // A margin of 3.5 V at each end takes 7 V, the whole of the 1 V to 8 V range, so no room
         // is left.
         q.setup.margin = {3.5, false};
       },
       "a margin of 3.50000 V at each end leaves no room in 1.00000 V to 8.00000 V"},
      {[](PartsRequest& q) { q.setup.tolerances.varicap = 100; },
       "the tolerance of the varicap must be 0 % to below 100 %"},
      {[](PartsRequest& q) { q.setup.V1 = 20000; }, "the junction curve knows 0 V to 10000 V only"},
      {[](PartsRequest& q) { q.setup.lAdjust = -1; }, "a slug moves L by 0 % to below 100 %"},
      {[](PartsRequest& q) {
         // 1e6 ppm is far outside the 100000 ppm that the message allows.
         q.setup.tempco = TempCo{1e6, 0, 10};
       },
       "a temperature coefficient must lie within 100000 ppm"},
  };
  for (const auto& c : cases) {
    PartsRequest q = base;
    c.spoil(q);
    // The lambda captures q by reference, so the search sees the spoiled copy, not base.
    const std::string got = Refusal([&] { SearchParts(curve, q); });
    EXPECT_EQ(got.substr(0, c.text.size()), c.text);
  }
}

}  // namespace
}  // namespace lctune::design
