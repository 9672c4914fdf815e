#include "design/varicap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "design/fault.h"
#include "window/form_description.h"

namespace lctune::design {
namespace {

// Units in the last place between two doubles of one sign.
double Ulps(double a, double b) {
  return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

double ReadPicofarads(std::string text) {
  EXPECT_TRUE(text.ends_with("pF")) << text;
  text.resize(text.size() - 2);
  return std::stod(text);
}

// The memo shows the same table the designer computes with: every line after
// the heading names one sample type and its three values, in order.
TEST(SampleTable, MatchesTheWindowsMemo) {
  const auto lines = window::kVaricapTable;
  const auto samples = SampleVaricaps();
  ASSERT_EQ(lines.size(), samples.size() + 1);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    std::istringstream line{std::string(lines[k + 1])};
    std::string name, c05, c5, c10, rest;
    line >> name >> c05 >> c5 >> c10;
    EXPECT_FALSE(line >> rest) << lines[k + 1];
    EXPECT_EQ(name, samples[k].name);
    EXPECT_EQ(ReadPicofarads(c05), samples[k].c05) << name;
    EXPECT_EQ(ReadPicofarads(c5), samples[k].c5) << name;
    EXPECT_EQ(ReadPicofarads(c10), samples[k].c10) << name;
  }
}

TEST(SampleTable, FindsTypesByAnyOfTheirNames) {
  const struct {
    const char* asked;
    const char* found;
  } cases[] = {{"BB135", "BB135"},       {"bb135", "BB135"},     {"BB153", "BB153,178"},
               {"BB178", "BB153,178"},   {"bb178", "BB153,178"}, {"BB153,178", "BB153,178"},
               {"BB208-03", "BB208-03"}, {"bb405b", "BB405B"}};
  for (const auto& c : cases) {
    const SampleVaricap* sample = FindSample(c.asked);
    ASSERT_NE(sample, nullptr) << c.asked;
    EXPECT_EQ(sample->name, c.found);
  }
  for (const char* unknown : {"BB", "BB17", "BB1538", "BB153,", "", "BB999"}) {
    EXPECT_EQ(FindSample(unknown), nullptr) << unknown;
  }
}

// A three-point fit passes through its three points: the model's own value at
// each voltage comes back within two ulps of the point.
TEST(JunctionFit, NineSamplesFitAndPassThroughTheirPoints) {
  int fitted = 0;
  for (const auto& sample : SampleVaricaps()) {
    const auto points = SamplePoints(sample);
    if (std::string(sample.name) == "BB200") {
      EXPECT_THROW(FitJunction(points, 0, sample.name), DesignFault);
      continue;
    }
    const Junction j = FitJunction(points, 0, sample.name);
    const Curve curve = Curve::FromJunction(j);
    for (const Point& p : points) {
      EXPECT_LE(Ulps(curve.C(p.V), p.C), 2) << sample.name << " at " << p.V << " V";
    }
    ++fitted;
  }
  EXPECT_EQ(fitted, 9);
}

TEST(JunctionFit, SaysWhyInWordsAndNumbers) {
  const struct {
    std::vector<Point> points;
    const char* name;
    const char* text;
  } cases[] = {
      {{{0.5, 85}, {5, 11}, {10, 10}},
       "BB200",
       "BB200: no junction curve passes through 85 pF at 0.5 V, 11 pF at 5 V and 10 pF at 10 V: "
       "the curve flattens too fast above 5 V"},
      // Equal drops on a linear scale: it would have to steepen.
      {{{1, 30}, {2, 20}, {3, 10}},
       "",
       "the varicap: no junction curve passes through 30 pF at 1 V, 20 pF at 2 V and 10 pF at 3 V: "
       "the curve flattens too little above 2 V"},
      {{{1, 10}, {2, 20}, {3, 5}},
       "X1",
       "X1: no junction curve passes through 10 pF at 1 V, 20 pF at 2 V and 5 pF at 3 V: C must "
       "fall as V rises"},
  };
  for (const auto& c : cases) {
    try {
      FitJunction(c.points, 0, c.name);
      ADD_FAILURE() << c.text;
    } catch (const DesignFault& fault) {
      EXPECT_STREQ(fault.what(), c.text);
    }
  }
}

TEST(JunctionFit, TwoPointsWithPhiGiven) {
  // gamma = ln 2 / ln(4.7 / 1.7): the curve halves between 1 V and 4 V.
  const Junction j = FitJunction2(std::vector<Point>{{1, 20}, {4, 10}}, 0.7, 0);
  EXPECT_NEAR(j.gamma, std::log(2.0L) / std::log(4.7L / 1.7L), 1e-15);
  EXPECT_EQ(j.phi, 0.7);
  const Curve curve = Curve::FromJunction(j);
  EXPECT_LE(Ulps(curve.C(1), 20), 2);
  EXPECT_LE(Ulps(curve.C(4), 10), 2);
}

// The slope is the derivative of the curve, checked against a central
// difference of the curve itself.
TEST(Curves, SlopeIsTheDerivative) {
  const std::vector<Point> points = {{0.5, 19}, {2, 13}, {5, 8}, {10, 4.5}};
  const Curve curves[] = {SampleCurve(*FindSample("BB135")), Interpolate(points)};
  for (const Curve& curve : curves) {
    for (double V : {0.7, 1.3, 2.4, 4.9, 7.5, 9.9}) {
      const double h = 1e-5;
      const double difference = (curve.C(V + h) - curve.C(V - h)) / (2 * h);
      EXPECT_NEAR(curve.Slope(V), difference, 1e-6 * std::fabs(difference))
          << ModelName(curve.model()) << " at " << V;
    }
  }
}

// Where C0 (1 + V/phi)^-gamma is small beside Cp, the slope must not come
// from C - Cp (the exact value from the MPFR oracle).
TEST(Curves, JunctionSlopeWhereCpDominates) {
  const Curve curve = Curve::FromJunction(
      {9.2608854739683419, 0.13953625348278942, 2.2355384101332132, 1.4858775341003418});
  EXPECT_LE(Ulps(curve.Slope(32.595352461897733), -3.1774143849703846e-06), 2);
}

// A steep first piece, C falling by four decades: ln(C1/C0) must not come
// from 1 + (C1 - C0)/C0, which cancels (the exact value from the MPFR oracle).
TEST(Curves, InterpolatedSteepPiece) {
  const Curve curve = Interpolate({{0, 568.18296657049211},
                                   {7.8300000000000001, 0.036812280466973733},
                                   {11.06394933255196, 0.016759292900973773},
                                   {11.401111706904997, 0.015528100286022991}});
  // Within an ulp of the exact value's nearest double (it was 2 off).
  EXPECT_LE(Ulps(curve.C(2.515207932049321), 7.1152964854678968985), 1);
  const Curve falling = Interpolate({{9.6107182160105502, 0.00051374906110359265},
                                     {7.1399999999999997, 0.0010553426103528545},
                                     {0, 20.536597574410074}});
  EXPECT_LE(Ulps(falling.Slope(2.9372558241818196), -0.12379094715523322997), 1);
}

TEST(Curves, InterpolatedPassesThroughItsPointsAndStaysMonotone) {
  const std::vector<Point> points = {{0, 40}, {1, 30}, {3, 12}, {8, 11.5}, {12, 3}};
  const Curve curve = Interpolate(points);
  for (const Point& p : points) EXPECT_LE(Ulps(curve.C(p.V), p.C), 2) << p.V;
  double last = curve.C(0);
  for (double V = 0.01; V <= 12; V += 0.01) {
    const double C = curve.C(V);
    EXPECT_LE(C, last) << V;
    last = C;
  }
  // Two points: ln C is linear between them.
  EXPECT_LE(Ulps(Interpolate({{1, 20}, {4, 10}}).C(2.5), std::sqrt(200.0)), 2);
}

TEST(Curves, RefusesVoltagesItDoesNotKnow) {
  const Curve curve = Interpolate({{1, 20}, {4, 10}});
  try {
    curve.C(5);
    ADD_FAILURE();
  } catch (const DesignFault& fault) {
    EXPECT_STREQ(fault.what(), "the interpolated curve knows 1 V to 4 V only: 5 V is outside");
  }
  EXPECT_THROW(curve.C(0.5), DesignFault);
  EXPECT_THROW(curve.C(NAN), DesignFault);
  EXPECT_THROW(SampleCurve(*FindSample("BB135")).C(-0.1), DesignFault);
}

TEST(Curves, VoltageForUndoesTheCurve) {
  const Curve curves[] = {SampleCurve(*FindSample("BB148")),
                          Interpolate({{0.5, 47}, {2, 30}, {5, 18}, {10, 9}})};
  for (const Curve& curve : curves) {
    for (double V : {0.5, 0.75, 3.3, 6.1, 10.0}) {
      EXPECT_NEAR(curve.VoltageFor(curve.C(V)), V, 1e-12 * (1 + V)) << ModelName(curve.model());
    }
    EXPECT_THROW(curve.VoltageFor(100), DesignFault);
    EXPECT_THROW(curve.VoltageFor(-1), DesignFault);
  }
}

TEST(Curves, DefaultRuleFallsBackAndSaysSo) {
  std::string why;
  const Curve bb200 = SampleCurve(*FindSample("BB200"), &why);
  EXPECT_EQ(bb200.model(), Model::Interpolated);
  EXPECT_NE(why.find("flattens too fast"), std::string::npos) << why;
  why.clear();
  EXPECT_EQ(SampleCurve(*FindSample("BB135"), &why).model(), Model::Junction);
  EXPECT_EQ(why, "");
  EXPECT_EQ(MakeCurve({{1, 20}, {4, 10}}, std::nullopt, 1.5).junction().phi, 1.5);
  EXPECT_EQ(MakeCurve({{1, 20}, {2, 15}, {4, 10}, {8, 5}}, std::nullopt, std::nullopt).model(),
            Model::Interpolated);
}

TEST(Spice, LineAndGradingWarning) {
  std::string warning;
  const std::string line =
      SpiceLine("BB153,178", Junction{53.336322, 8.7692265, 2.6685774, 0}, &warning);
  EXPECT_EQ(line, ".model BB153_178 D(CJO=53.3363p VJ=8.76923 M=2.66858)");
  EXPECT_EQ(warning,
            "M = 2.66858 is above 0.9, where common simulators clamp the grading coefficient");
  SpiceLine("ABRUPT", Junction{20, 0.7, 0.5, 1.5}, &warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(SpiceLine("ABRUPT", Junction{20, 0.7, 0.5, 1.5}, nullptr),
            ".model ABRUPT D(CJO=20.0000p VJ=0.700000 M=0.500000)\n* with 1.50000 pF in parallel");
}

TEST(Points, ReadAsTyped) {
  const auto points = ParsePoints("0.5:19p,5:8p,10:4.5p", '.');
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].V, 0.5);
  EXPECT_EQ(points[0].C, 19);
  EXPECT_EQ(points[2].C, 4.5);
  // With a decimal comma the items part at ";".
  const auto comma = ParsePoints("0,5:19p;5:8p;10:4,5pF", ',');
  ASSERT_EQ(comma.size(), 3u);
  EXPECT_EQ(comma[0].V, 0.5);
  EXPECT_EQ(comma[2].C, 4.5);
  EXPECT_EQ(ParsePoints("500m:1n,5:8p", '.')[0].C, 1000);
  for (const char* bad : {"", "0.5:19p", "0.5-19p,5:8p", "0.5:19p,5:8x", "a:b,c:d", "0.5:19p,,"}) {
    EXPECT_THROW(ParsePoints(bad, '.'), DesignFault) << bad;
  }
}

}  // namespace
}  // namespace lctune::design
