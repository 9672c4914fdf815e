/*
 * Checks the tuning figures. At gives the frequency, total C and Kvco of a tank at one varicap
 * voltage. Tune runs over a list of voltages and sums up the spread of Kvco, and VoltageFor
 * inverts the curve to find the voltage for a frequency. Each test runs over three fixtures built
 * from sample junction curves: a varicap alone, with an across padder, and with a series padder.
 * EvenVoltages and StepVoltages build the voltage lists and refuse lists that are too short, too
 * long, reversed or not finite.
 */
#include "design/tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/fault.h"

namespace lctune::design {
namespace {

// A named pairing of a sample curve with the tank it tunes. Fixtures builds a fresh set on each
// call.
struct Fixture {
  const char* name;
  Curve curve;
  Tank tank;
};

std::vector<Fixture> Fixtures() {
  return {
      {"BB135 alone", SampleCurve(*FindSample("BB135")), {1, 5}},
      {"BB148 across", SampleCurve(*FindSample("BB148")), {2.2, 3, Layout::Across, 10, 330}},
      {"BB200 series", SampleCurve(*FindSample("BB200")), {0.5, 3, Layout::Series, 10, 68}},
  };
}

// Kvco is the slope of the curve: the central difference of f agrees.
TEST(Tune, KvcoIsTheSlopeOfF) {
  // The structured binding unpacks each fixture by position, so name, curve and tank must stay in
  // that order.
  for (const auto& [name, curve, tank] : Fixtures()) {
    for (double V : {0.6, 1.0, 2.5, 5.5, 9.5}) {
      // With h = 1e-5 V, V − h at 0.6 V and V + h at 9.5 V both stay within 0.5 V to 10 V.
      const double h = 1e-5;
      const double difference = (At(curve, tank, V + h).f - At(curve, tank, V - h).f) / (2 * h);
      EXPECT_NEAR(At(curve, tank, V).kvco, difference, 1e-6 * std::fabs(difference))
          << name << " at " << V;
    }
  }
}

TEST(Tune, FiguresOfTheCurve) {
  for (const auto& [name, curve, tank] : Fixtures()) {
    // 39 even voltages from 0.5 V to 10 V step by (10 − 0.5) / 38 = 0.25 V, and both ends are
    // included exactly.
    const TuneResult r = Tune(curve, tank, EvenVoltages(0.5, 10, 39));
    ASSERT_EQ(r.points.size(), 39u);
    EXPECT_EQ(r.points.front().V, 0.5);
    EXPECT_EQ(r.points.back().V, 10);
    // minF and maxF are expected at the first and last voltages, so f must rise with V in every
    // fixture.
    EXPECT_EQ(r.minF, r.points.front().f) << name;
    EXPECT_EQ(r.maxF, r.points.back().f) << name;
    double low = INFINITY, high = 0;
    for (const TunePoint& p : r.points) {
      // The same tank, from the varicap's C held to a double.
      EXPECT_DOUBLE_EQ(p.f, tank.Frequency(p.C)) << name << " at " << p.V;
      EXPECT_DOUBLE_EQ(p.Ctotal, tank.Total(p.C));
      low = std::min(low, p.kvco);
      high = std::max(high, p.kvco);
    }
    EXPECT_EQ(r.kvcoMin, low);
    EXPECT_EQ(r.kvcoMax, high);
    // The ratio and geometric mean are given only when every Kvco is above 0; a lowest value of 0
    // would make high / low infinite.
    if (low > 0) {
      ASSERT_TRUE(r.kvcoRatio && r.kvcoGeomean) << name;
      EXPECT_DOUBLE_EQ(*r.kvcoRatio, high / low);
      EXPECT_DOUBLE_EQ(*r.kvcoGeomean, std::sqrt(high * low));
    } else {
      // BB200's interpolated curve is flat at 10 V: Kvco reaches 0, no ratio.
      EXPECT_EQ(std::string(name), "BB200 series");
      EXPECT_EQ(low, 0);
      // signbit rules out a Kvco of -0.0, which EXPECT_EQ alone would accept as 0.
      EXPECT_FALSE(std::signbit(low));
      EXPECT_FALSE(r.kvcoRatio || r.kvcoGeomean);
    }
  }
}

TEST(Tune, VoltagesBySteps) {
  // 1 V to 8 V in 0.5 V steps is 15 points. With an end of 8.2 V, the end itself follows the last
  // full step at 8 V, for 16 points.
  EXPECT_EQ(StepVoltages(1, 8, 0.5).size(), 15u);
  EXPECT_EQ(StepVoltages(1, 8, 0.5).back(), 8);
  EXPECT_EQ(StepVoltages(1, 8.2, 0.5).size(), 16u);  // ... 7.5, 8, then 8.2
  const auto tenths = StepVoltages(1, 8, 0.1);
  EXPECT_EQ(tenths.size(), 71u);  // no 7.9999999 beside the 8
  EXPECT_EQ(EvenVoltages(0, 1, 3), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(EvenVoltages(0.5, 10, kMaxPoints).size(), static_cast<std::size_t>(kMaxPoints));
  // EvenVoltages needs at least two points and at most kMaxPoints, over a rising range.
  // StepVoltages refuses a zero step, a step of 1e-9 V, and an end that is not a number.
  EXPECT_THROW(EvenVoltages(1, 8, 1), DesignFault);
  EXPECT_THROW(EvenVoltages(1, 8, kMaxPoints + 1), DesignFault);
  EXPECT_THROW(EvenVoltages(8, 1, 5), DesignFault);
  EXPECT_THROW(StepVoltages(1, 8, 0), DesignFault);
  EXPECT_THROW(StepVoltages(1, 8, 1e-9), DesignFault);
  EXPECT_THROW(StepVoltages(1, NAN, 1), DesignFault);
}

TEST(Tune, VoltageForAFrequencyIsSolved) {
  for (const auto& [name, curve, tank] : Fixtures()) {
    for (double V : {0.5, 0.9, 4.2, 7.77, 10.0}) {
      const TunePoint p = At(curve, tank, V);
      // The search is bounded to 0.5 V to 10 V, the same range the test voltages come from.
      const double solved = VoltageFor(curve, tank, p.f, 0.5, 10);
      EXPECT_NEAR(At(curve, tank, solved).f, p.f, 1e-13 * p.f) << name << " at " << V;
      // Where the curve is flat (BB200 at 10 V) the voltage is ill-conditioned.
      if (p.kvco > 0.01) {
        EXPECT_NEAR(solved, V, 1e-11) << name;
      }
    }
  }
  const auto fixtures = Fixtures();
  // fixtures is held in a variable so the bindings refer to a live vector, not a temporary that is
  // already destroyed.
  const auto& [name, curve, tank] = fixtures[0];
  try {
    VoltageFor(curve, tank, 60, 0.5, 10);
    ADD_FAILURE();
  } catch (const DesignFault& fault) {
    // The voltage it names is where the curve, beyond the range, reaches 60 MHz.
    const std::string text = fault.what();
    const std::string head = "60.0000 MHz is reached at ";
    const std::string tail = " V, outside 0.500000 V to 10.0000 V";
    ASSERT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
    // The number between the fixed head and tail is cut out and read back. It must lie above 10 V
    // and give 60 MHz within 1e-3 MHz, that is 1 kHz.
    const double V = std::stod(text.substr(head.size(), text.size() - head.size() - tail.size()));
    EXPECT_GT(V, 10);
    EXPECT_NEAR(At(curve, tank, V).f, 60, 1e-3);
  }
  // 1000 MHz and 0 MHz are refused as well; only the type of the fault is checked here.
  EXPECT_THROW(VoltageFor(curve, tank, 1000, 0.5, 10), DesignFault);
  EXPECT_THROW(VoltageFor(curve, tank, 0, 0.5, 10), DesignFault);
}

}  // namespace
}  // namespace lctune::design
