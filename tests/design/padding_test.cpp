#include "design/padding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "design/fault.h"
#include "design/pad_design.h"

namespace lctune::design {
namespace {

struct PadCase {
  const char* name;
  Band band;
  double Cmin, Cmax, Cs;
  std::optional<double> L;
};

const PadCase kSolvable[] = {
    {"40 m band on 3 uH", {7, 7.2}, 5.5, 16.7, 5, 3},
    {"wide VHF on 0.1 uH", {88, 108}, 4.5, 19, 3, 0.1},
    {"80 m, trimmer and padder free of L", {3.5, 3.8}, 9, 47, 8, std::nullopt},
    {"broadcast band, no stray", {0.53, 1.7}, 12, 500, 0, std::nullopt},
    {"wide swing on 60 uH", {2, 3}, 20, 120, 10, 60},
};

// Every solution puts the band's ends where they are wanted: fmin with the
// varicap at Cmax, fmax at Cmin, with positive parts.
TEST(Pad, SolutionsReachTheBand) {
  for (const PadCase& c : kSolvable) {
    const PadResult result = Pad(c.band, c.Cmin, c.Cmax, c.Cs, c.L);
    ASSERT_EQ(result.solutions.size(), 2u) << c.name << ": " << result.reason;
    for (const PadSolution& s : result.solutions) {
      const std::string what = std::string(c.name) + ", " + PadKindName(s.kind);
      if (s.trimmer) {
        EXPECT_GE(*s.trimmer, 0) << what;
      }
      if (s.padder) {
        EXPECT_GT(*s.padder, 0) << what;
      }
      if (c.L) {
        EXPECT_EQ(s.L, *c.L) << what;
      }
      const Tank tank = s.TankWith(c.Cs);
      EXPECT_NEAR(tank.Frequency(c.Cmax), c.band.fmin, 1e-12 * c.band.fmin) << what;
      EXPECT_NEAR(tank.Frequency(c.Cmin), c.band.fmax, 1e-12 * c.band.fmax) << what;
    }
    const PadKind first = c.L ? PadKind::Across : PadKind::TrimmerOnly;
    const PadKind second = c.L ? PadKind::Series : PadKind::PadderOnly;
    EXPECT_EQ(result.solutions[0].kind, first) << c.name;
    EXPECT_EQ(result.solutions[1].kind, second) << c.name;
  }
}

TEST(Pad, OneLayoutWhenAsked) {
  const PadResult result = Pad({7, 7.2}, 5.5, 16.7, 5, 3, {Layout::Series});
  ASSERT_EQ(result.solutions.size(), 1u);
  EXPECT_EQ(result.solutions[0].kind, PadKind::Series);
}

// At the swing's limit the trimmer alone is exactly 0 pF and no padder is
// needed; the band then reaches its ends exactly.
TEST(Pad, BandExactlyAtTheSwingsLimit) {
  const PadResult result = Pad({5, 10}, 10, 40, 0, std::nullopt);
  ASSERT_EQ(result.solutions.size(), 1u) << result.reason;
  const PadSolution& s = result.solutions[0];
  EXPECT_EQ(s.kind, PadKind::TrimmerOnly);
  EXPECT_EQ(*s.trimmer, 0);
  // 1e6 / (4 pi^2 10^2 10): 10 pF at 10 MHz.
  EXPECT_NEAR(s.L, 1e6 / (4 * std::numbers::pi * std::numbers::pi * 1000), 1e-12);
}

TEST(Pad, TooLittleSwingSaysWhy) {
  const PadResult result = Pad({5, 10}, 10, 30, 0, std::nullopt);
  EXPECT_TRUE(result.solutions.empty());
  EXPECT_EQ(result.reason,
            "the varicap's swing with the stray C, (Cmax+Cs)/(Cmin+Cs) = 3.00000, is less than the "
            "band needs, (fmax/fmin)\u00b2 = 4.00000: no trimmer or padder widens a swing; use a "
            "wider voltage range or a varicap with more swing");
  EXPECT_EQ(Pad({5, 10}, 10, 30, 0, 1).reason, result.reason);
}

// With L given but too large for the band, the reason names the L range that
// would do, between the padder-only and the trimmer-only solutions' L.
TEST(Pad, WrongInductanceNamesTheRangeThatWould) {
  const PadCase& c = kSolvable[0];
  const PadResult free = Pad(c.band, c.Cmin, c.Cmax, c.Cs, std::nullopt);
  ASSERT_EQ(free.solutions.size(), 2u);
  const double trimmerL = free.solutions[0].L, padderL = free.solutions[1].L;
  const auto range = InductanceRange(c.band, c.Cmin, c.Cmax, c.Cs);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, std::min(trimmerL, padderL));
  EXPECT_EQ(range->second, std::max(trimmerL, padderL));
  // Inside the range both layouts have positive parts, outside neither.
  const double inside = std::sqrt(range->first * range->second);
  EXPECT_EQ(Pad(c.band, c.Cmin, c.Cmax, c.Cs, inside).solutions.size(), 2u);
  const PadResult outside = Pad(c.band, c.Cmin, c.Cmax, c.Cs, range->second * 1.5);
  EXPECT_TRUE(outside.solutions.empty());
  EXPECT_NE(outside.reason.find("an L from "), std::string::npos) << outside.reason;
  EXPECT_TRUE(Pad(c.band, c.Cmin, c.Cmax, c.Cs, range->first / 1.5).solutions.empty());
}

TEST(Pad, BadInputsAreFaults) {
  EXPECT_THROW(Pad({7.2, 7}, 5, 15, 5, 3), DesignFault);
  EXPECT_THROW(Pad({0, 7}, 5, 15, 5, 3), DesignFault);
  EXPECT_THROW(Pad({7, 7.2}, 15, 5, 5, 3), DesignFault);
  EXPECT_THROW(Pad({7, 7.2}, 5, 15, -1, 3), DesignFault);
  EXPECT_THROW(Pad({7, 7.2}, 5, 15, 5, 0.0), DesignFault);
  EXPECT_THROW(Pad({7, INFINITY}, 5, 15, 5, 3), DesignFault);
}

// A padder of a million pF is a near short: the design still holds.
TEST(Pad, HugePadderIsStillASolution) {
  // The band a 1e6 pF series padder and a 10 pF trimmer make with 10..40 pF on 1 uH.
  const Tank tank{1, 0, Layout::Series, 10, 1e6};
  const Band band{tank.Frequency(40), tank.Frequency(10)};
  const PadResult result = Pad(band, 10, 40, 0, 1, {Layout::Series});
  ASSERT_EQ(result.solutions.size(), 1u) << result.reason;
  EXPECT_NEAR(*result.solutions[0].padder, 1e6, 1e-3 * 1e6);
  EXPECT_NEAR(*result.solutions[0].trimmer, 10, 1e-6);
}

TEST(PadDesign, SnappedPartsAndTheirBand) {
  PadRequest request;
  request.band = {7, 7.2};
  request.Cs = 5;
  request.L = 3;
  request.V0 = 1;
  request.V1 = 8;
  request.tolerances = {5, 5, 10};
  const Curve curve = SampleCurve(*FindSample("BB135"));
  const PadDesign design = DesignPads(curve, request);
  EXPECT_EQ(design.Cmax, curve.C(1));
  EXPECT_EQ(design.Cmin, curve.C(8));
  ASSERT_EQ(design.solutions.size(), 2u) << design.reason;
  for (const DesignedSolution& d : design.solutions) {
    const SnappedDesign& s = d.snapped;
    ASSERT_TRUE(s.trimmer && s.padder);
    EXPECT_EQ(*s.trimmer, Snap(*d.exact.trimmer, Series::E12));
    EXPECT_EQ(*s.padder, Snap(*d.exact.padder, Series::E12));
    PadSolution parts = d.exact;
    parts.trimmer = s.trimmer;
    parts.padder = s.padder;
    const Tank tank = parts.TankWith(5);
    EXPECT_EQ(s.minF, tank.Frequency(curve.C(1)));
    EXPECT_EQ(s.maxF, tank.Frequency(curve.C(8)));
    // A voltage is given exactly where the snapped band still reaches that end.
    const auto within = [&](double f) { return s.minF <= f && f <= s.maxF; };
    EXPECT_EQ(s.vAtFmin.has_value(), within(7)) << PadKindName(d.exact.kind);
    EXPECT_EQ(s.vAtFmax.has_value(), within(7.2)) << PadKindName(d.exact.kind);
    if (s.vAtFmax) {
      EXPECT_NEAR(tank.Frequency(curve.C(*s.vAtFmax)), 7.2, 1e-9);
    }
    // The corners lie outside the nominal band, on the side that narrows it.
    EXPECT_GT(d.worst.lowEdge, s.minF);
    EXPECT_LT(d.worst.highEdge, s.maxF);
  }
}

TEST(WorstCase, EachEdgeAtItsCorner) {
  const Curve curve = SampleCurve(*FindSample("BB148"));
  const Tank tank{2.2, 3, Layout::Across, 10, 330};
  const Corners none = WorstCase(curve, tank, 1, 8, {6, 9}, {});
  EXPECT_EQ(none.lowEdge, tank.Frequency(curve.C(1)));
  EXPECT_EQ(none.highEdge, tank.Frequency(curve.C(8)));
  // Everything 1 % low raises f by 1/sqrt(0.99 * 0.99): L and C both scaled.
  const Corners one = WorstCase(curve, tank, 1, 8, {6, 9}, {1, 1, 1});
  EXPECT_NEAR(one.lowEdge, none.lowEdge / 0.99, 1e-12 * none.lowEdge);
  EXPECT_NEAR(one.highEdge, none.highEdge / 1.01, 1e-12 * none.highEdge);
  EXPECT_TRUE(
      WorstCase(curve, tank, 1, 8, {none.lowEdge * 1.02, none.highEdge / 1.02}, {1, 1, 1}).covered);
  EXPECT_FALSE(WorstCase(curve, tank, 1, 8, {none.lowEdge * 1.005, none.highEdge / 1.02}, {1, 1, 1})
                   .covered);
  EXPECT_THROW(WorstCase(curve, tank, 1, 8, {6, 9}, {100, 0, 0}), DesignFault);
  EXPECT_THROW(WorstCase(curve, tank, 1, 8, {6, 9}, {-1, 0, 0}), DesignFault);
}

TEST(WorstCase, TemperatureDriftOfEachEdge) {
  const Curve curve = SampleCurve(*FindSample("BB148"));
  const Tank tank{2.2, 3, Layout::Across, 10, 330};
  // +100 ppm/K on L and C over 10 K: f falls by 1 / (1 + 1e-3).
  const Drift drift = TemperatureDrift(curve, tank, 1, 8, {100, 100, 10});
  EXPECT_EQ(drift.lowEdge, tank.Frequency(curve.C(1)));
  EXPECT_NEAR(drift.lowAtHot, drift.lowEdge * (1 / 1.001 - 1), 1e-12);
  EXPECT_NEAR(drift.highAtCold, drift.highEdge * (1 / 0.999 - 1), 1e-12);
  // Opposite coefficients cancel.
  const Drift zero = TemperatureDrift(curve, tank, 1, 8, {100, -100, 10});
  EXPECT_NEAR(zero.lowAtHot, drift.lowEdge * (1 / std::sqrt(1.001 * 0.999) - 1), 1e-12);
  EXPECT_THROW(TemperatureDrift(curve, tank, 1, 8, {NAN, 0, 10}), DesignFault);
}

}  // namespace
}  // namespace lctune::design
