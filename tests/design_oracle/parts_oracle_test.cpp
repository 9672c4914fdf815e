// The parts search judged by its MPFR oracle on this build, the README's
// worked example re-derived from the oracle, and every corner of the designs
// a search lists checked once more from the tank's own equations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/parts.h"
#include "design/trimmers.h"
#include "design_oracle/design_calls.h"
#include "design_oracle/design_check.h"
#include "design_oracle/parts_cases.h"
#include "design_oracle/parts_judge.h"
#include "design_oracle/parts_oracle.h"

namespace {

using design_oracle::Big;
using design_oracle::Nearest;
namespace design = lctune::design;

TEST(PartsOracle, EveryNamedEdgeAgrees) {
  design_oracle::Checker checker;
  for (const auto& c : design_oracle::PartsNamedCases()) {
    const auto got = lctune::design_cases::Call(c.kind, c.inputs);
    EXPECT_EQ(checker.Check(c.kind, c.inputs, got), "") << c.name;
  }
  std::printf("%s", checker.Summary().c_str());
}

TEST(PartsOracle, TheCatalogueIsTheOraclesTable) {
  const auto& table = design_oracle::TrimmerTable();
  const auto catalogue = design::TrimmerCatalogue();
  ASSERT_EQ(catalogue.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(catalogue[i].min, table[i].first);
    EXPECT_EQ(catalogue[i].max, table[i].second);
    if (i > 0) {
      EXPECT_LT(table[i - 1].second - table[i - 1].first, table[i].second - table[i].first);
    }
  }
}

// The README's example as the oracle reads it: BB135 over 1..8 V, 5 pF
// stray, 7..7.2 MHz, the default tolerances and margin.
design_oracle::PartsSetupX ReadmeX() {
  const std::vector<double> in = design_oracle::ReadmeSetup().Inputs();
  const std::vector<Big> x(in.begin(), in.end());
  design_oracle::parts_judge::BigReader reader(x);
  return reader.Setup();
}

design_oracle::PartsX Across82(double L, double tmin, double tmax) {
  design_oracle::PartsX p;
  p.L = Big(L);
  p.hasFixed = true;
  p.fixed = Big(82);
  p.tmin = Big(tmin);
  p.tmax = Big(tmax);
  return p;
}

TEST(PartsOracle, AtThreeMicrohenriesTheSwingFallsShortWithLLow) {
  design_oracle::PartsSearchX q;
  q.setup = ReadmeX();
  q.hasL = true;
  q.L = Big(3);
  EXPECT_TRUE(design_oracle::SearchPartsX(q).top.empty());
  // With L 5 % low and the varicap 10 % low alone, fmax is not reached by 8 V.
  design_oracle::PartsSetupX corner = q.setup;
  corner.tolL = Big(5);
  corner.tolC = Big(0);
  corner.tolV = Big(10);
  const design_oracle::PartsRecord r = design_oracle::EvaluateParts(corner, Across82(3, 0, 1e6));
  EXPECT_EQ(r.binding, 2);
  EXPECT_GT(Nearest(r.have), 8.0) << "fmax is reached at " << Nearest(r.have) << " V";
}

TEST(PartsOracle, AtThreePointNineA82PicofaradPartBesideA6To50TrimmerCovers) {
  const design_oracle::PartsRecord r =
      design_oracle::EvaluateParts(ReadmeX(), Across82(3.9, 6, 50));
  ASSERT_TRUE(r.covered);
  EXPECT_NEAR(Nearest(r.figures[1]), 18.2, 0.05) << "the trimmer's least setting";
  EXPECT_NEAR(Nearest(r.figures[2]), 42.8, 0.05) << "its most";
  EXPECT_NEAR(Nearest(r.figures[7]), 1.9, 0.05) << "the volts to spare at the top";
  // And the search ranks it first.
  design::PartsRequest q;
  q.setup.band = {7, 7.2};
  q.setup.Cs = 5;
  q.setup.V0 = 1;
  q.setup.V1 = 8;
  q.L = 3.9;
  const design::PartsResult found =
      design::SearchParts(design::SampleCurve(*design::FindSample("BB135")), q);
  ASSERT_FALSE(found.designs.empty());
  const design::DesignParts& best = found.designs.front().parts;
  EXPECT_EQ(best.tank.padderCount, 0);
  EXPECT_EQ(best.fixed.value_or(0), 82);
  EXPECT_EQ(best.trimmer.min, 6);
  EXPECT_EQ(best.trimmer.max, 50);
}

// The trimmer's setting that puts fmin at Va in one corner, by bisection on
// the oracle's own tank; and whether fmax is then reached by Vb.
struct CornerCheck {
  bool settable = false, reached = false;
  double setting = 0;
};

CornerCheck CheckCorner(const design_oracle::PartsSetupX& s, const design_oracle::PartsX& p,
                        const Big& Va, const Big& Vb, const std::vector<int>& signs) {
  const Big one(1), hundred(100);
  const auto scaled = [&](const Big& v, const Big& tol, int sign) {
    return v * (one + tol / hundred * Big(sign));
  };
  design_oracle::OracleTank t;
  t.L = scaled(p.L, s.tolL, signs[0]);
  t.Cs = s.Cs;
  t.layout = p.layout;
  t.hasT = true;
  t.hasP = p.count > 0;
  t.P = scaled(p.p1, s.tolC, signs[2]) + (p.count == 2 ? scaled(p.p2, s.tolC, signs[3]) : Big(0));
  const Big F = p.hasFixed ? scaled(p.fixed, s.tolC, signs[4]) : Big(0);
  const Big k = one + s.tolV / hundred * Big(signs[1]);
  const Big Ca = design_oracle::CurveAt(s.curve, Va).values[0] * k;
  const auto f = [&](const Big& trim) {
    t.T = F + trim;
    return design_oracle::Frequency(t.L, t.Cs + design_oracle::Branch(t, Ca));
  };
  CornerCheck c;
  if (f(p.tmin) < s.fmin || f(p.tmax) > s.fmin) return c;  // f falls as the trimmer turns up
  Big lo = p.tmin, hi = p.tmax;
  for (int i = 0; i < 200; ++i) {
    const Big mid = (lo + hi) / Big(2);
    (f(mid) > s.fmin ? lo : hi) = mid;
  }
  c.settable = true;
  c.setting = Nearest(lo);
  t.T = F + lo;
  const Big Cb = design_oracle::CurveAt(s.curve, Vb).values[0] * k;
  c.reached = design_oracle::Frequency(t.L, t.Cs + design_oracle::Branch(t, Cb)) >= s.fmax;
  return c;
}

// Every corner (L, the varicap, each padder part, the fixed part) of every
// design the search lists, one adjustment and no drift: the trimmer can be
// set within its range and fmax is then reached by Vb.
TEST(PartsOracle, EveryCornerOfEveryListedDesignIsCovered) {
  lctune::testing_support::RandomValues r(lctune::testing_support::Seed());
  int designs = 0;
  for (int n = 0; n < lctune::testing_support::Scaled(60); ++n) {
    design_oracle::BandSetup b = design_oracle::RandomSetup(r);
    b.hasTempco = 0;
    b.lAdjust = 0;
    std::vector<double> in = b.Inputs();
    in.insert(in.end(), {0, 0, 1, 2, 0, 0, 0, 0, 3});
    const auto got = lctune::design_cases::Call('S', in);
    if (got.fault != 0 || got.values[2] == 0) continue;
    const std::vector<Big> x(in.begin(), in.end());
    design_oracle::parts_judge::BigReader reader(x);
    const design_oracle::PartsSetupX s = reader.Setup();
    const design_oracle::PartsRecord probe = design_oracle::EvaluateParts(s, Across82(1, 0, 1));
    std::size_t at = 3;
    for (int d = 0; d < static_cast<int>(got.values[2]); ++d, ++designs) {
      const std::vector<Big> parts(got.values.begin() + static_cast<long>(at),
                                   got.values.begin() + static_cast<long>(at) + 9);
      design_oracle::parts_judge::BigReader partsReader(parts);
      const design_oracle::PartsX p = partsReader.Parts();
      design_oracle::parts_judge::GotRecord record;
      ASSERT_TRUE(design_oracle::parts_judge::ParseRecord(got.values, at + 10, record));
      at += 10 + record.size;
      for (int corner = 0; corner < 32; ++corner) {
        std::vector<int> signs;
        for (int bit = 0; bit < 5; ++bit) signs.push_back((corner >> bit) & 1 ? 1 : -1);
        const CornerCheck c = CheckCorner(s, p, probe.Va, probe.Vb, signs);
        EXPECT_TRUE(c.settable && c.reached)
            << "case " << n << " design " << d + 1 << " corner " << corner << ": settable "
            << c.settable << ", reached " << c.reached;
      }
    }
  }
  EXPECT_GT(designs, 10);
}

}  // namespace
