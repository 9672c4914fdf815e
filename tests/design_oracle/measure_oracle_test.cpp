// L and the stray C from measured resonances, judged by the MPFR oracle on
// this build (native, the software extended type, ARM): random readings of
// coils, the closed forms two readings give, the refusals with their
// numbers, and what the instruments' bounds must hold.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "design/fault.h"
#include "design/measure.h"
#include "design_oracle/design_calls.h"
#include "design_oracle/design_check.h"
#include "design_oracle/design_oracle.h"
#include "design_oracle/measure_oracle.h"
#include "support/random_values.h"

namespace {

using design_oracle::Big;
using lctune::design::InstrumentErrors;
using lctune::design::Measure;
using lctune::design::Measured;
using lctune::design::Reading;
using lctune::testing_support::RandomValues;

// The case file's inputs for kind 'M'.
std::vector<double> Inputs(const std::vector<Reading>& readings,
                           const std::optional<InstrumentErrors>& errors = std::nullopt) {
  std::vector<double> in = {errors ? 1.0 : 0.0, errors ? errors->counterPpm : 0.0,
                            errors && !errors->c.percent ? 0.0 : 1.0,
                            errors ? errors->c.value : 0.0, static_cast<double>(readings.size())};
  for (const Reading& r : readings) in.insert(in.end(), {r.f, r.C});
  return in;
}

design_oracle::Exact Oracle(const std::vector<Reading>& readings,
                            const std::optional<InstrumentErrors>& errors = std::nullopt) {
  std::vector<Big> x;
  for (double v : Inputs(readings, errors)) x.emplace_back(v);
  return design_oracle::MeasureFit(x);
}

std::string Text(const Big& value) {
  return design_oracle::SignificantText(design_oracle::Nearest(value), 6, '.');
}

// A coil of L with Cs of its own read with capacitors of `typed` pF whose
// true values are off by up to `spread`, by a counter showing `digits`.
std::vector<Reading> Readings(RandomValues& r, double L, double Cs, int n, double spread,
                              int digits) {
  std::vector<Reading> readings;
  for (int k = 0; k < n; ++k) {
    const double typed = std::round(std::pow(10.0, r.Uniform(0.3, 3.3)));
    const double C = std::max(typed, 1 - Cs) * (1 + spread * r.Uniform(-1, 1));
    const double f = 1000 / (2 * std::numbers::pi * std::sqrt(L * (C + Cs)));
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(f)));
    readings.push_back({std::round(f * scale) / scale, std::max(typed, 1 - Cs)});
  }
  return readings;
}

TEST(MeasureOracle, RandomCoilsAgree) {
  RandomValues r(lctune::testing_support::Seed());
  design_oracle::Checker checker;
  const int cases = lctune::testing_support::Scaled(4000);
  int results = 0;
  for (int k = 0; k < cases; ++k) {
    const double L = std::pow(10.0, r.Uniform(-2, 4));
    const double Cs = r.Chance(0.2) ? -r.Uniform(0, 5) : r.Uniform(0, 30);
    const int n = r.Chance(0.3) ? 2 : r.Int(3, 8);
    const auto readings = Readings(r, L, Cs, n, r.Chance(0.3) ? 0 : 0.03, r.Int(4, 9));
    std::optional<InstrumentErrors> errors;
    if (r.Chance(0.5))
      errors = InstrumentErrors{r.Uniform(0, 100), {r.Uniform(0, 5), r.Chance(0.5)}};
    const auto in = Inputs(readings, errors);
    const auto got = lctune::design_cases::Call('M', in);
    EXPECT_EQ(checker.Check('M', in, got), "");
    results += got.fault == 0 ? 1 : 0;
  }
  // Readings a counter gives of a real coil are mostly a line.
  EXPECT_GT(results, cases * 9 / 10);
  std::printf("%s", checker.Summary().c_str());
}

// 1/f^2 is 1/4 at 18 pF and 1 at 81 pF: the line (C + 3) / 84, so Cs is
// 3 pF, L 10^6 / (84 (2 pi)^2) uH and the self-resonance sqrt(28) MHz,
// whichever reading comes first.
TEST(MeasureOracle, TwoReadingsGiveTheLineThroughThem) {
  const Big L = Big(1e6) / (Big(84) * Big(4) * design_oracle::Pi() * design_oracle::Pi());
  for (const auto& readings :
       {std::vector<Reading>{{2, 18}, {1, 81}}, std::vector<Reading>{{1, 81}, {2, 18}}}) {
    const Measured m = Measure(readings);
    EXPECT_LE(design_oracle::Ulps(m.L, L), 1) << m.L;
    EXPECT_LE(design_oracle::Ulps(m.Cs, Big(3)), 1) << m.Cs;
    ASSERT_TRUE(m.srf);
    EXPECT_LE(design_oracle::Ulps(*m.srf, design_oracle::Sqrt(Big(28))), 1) << *m.srf;
    EXPECT_TRUE(m.residualHz.empty());
    EXPECT_FALSE(m.Lsd || m.Cssd || m.Lbound || m.Csbound);
    EXPECT_EQ(lctune::design::MeasureNote(m, '.'), "");
  }
}

// The capacitance readings taken through leads of 9 pF: the line is the
// same, moved by 9 pF, and the stray C falls below 0 by what the tank sees
// less.
TEST(MeasureOracle, ANegativeStrayCSaysWhatItMeans) {
  const std::vector<Reading> inPlace = {{10.009, 47}, {7.1406, 100}, {4.8619, 220}, {3.3702, 470}};
  std::vector<Reading> throughLeads = inPlace;
  for (Reading& r : throughLeads) r.C += 9;
  const auto exact = Oracle(inPlace), leads = Oracle(throughLeads);
  ASSERT_TRUE(exact.Exists() && leads.Exists());
  ASSERT_GT(exact.values[1], Big(0));
  ASSERT_LT(leads.values[1], Big(0));
  const Measured m = Measure(throughLeads);
  EXPECT_FALSE(m.srf);
  const std::string note = lctune::design::MeasureNote(m, '.');
  EXPECT_NE(note.find("negative"), std::string::npos) << note;
  EXPECT_NE(note.find("include about " + Text(-leads.values[1]) + " pF that the tank does not see"),
            std::string::npos)
      << note;
  EXPECT_EQ(Text(leads.values[1] + Big(9)), Text(exact.values[1]));
  EXPECT_EQ(lctune::design::MeasureNote(Measure(inPlace), '.'), "");

  // Through leads of 6.5 pF the stray C is above 0 but within its scatter.
  std::vector<Reading> nearlyNone = inPlace;
  for (Reading& r : nearlyNone) r.C += 6.5;
  const auto near = Oracle(nearlyNone);
  ASSERT_TRUE(near.Exists());
  ASSERT_GT(near.values[1], Big(0));
  ASSERT_LT(near.values[1], near.values[7]);
  EXPECT_NE(lctune::design::MeasureNote(Measure(nearlyNone), '.').find("within one standard error"),
            std::string::npos);
}

// Every refusal names the readings that make it, and the oracle finds no
// line either.
TEST(MeasureOracle, RefusalsNameTheirNumbers) {
  const struct {
    std::vector<Reading> readings;
    const char* says;
  } cases[] = {
      {{}, "no readings"},
      {{{2, 18}}, "one reading only (2.00000 MHz at 18.0000 pF)"},
      {{{2, 18}, {1, 18}}, "both readings are at 18.0000 pF (2.00000 MHz and 1.00000 MHz)"},
      {{{2, 18}, {2, 18}}, "both readings are 2.00000 MHz at 18.0000 pF"},
      {{{3, 18}, {2, 18}, {1, 18}}, "every reading is at 18.0000 pF"},
      {{{1, 18}, {2, 81}}, "f rises with C: 1.00000 MHz at 18.0000 pF, 2.00000 MHz at 81.0000 pF"},
      {{{2, 81}, {1, 18}}, "f rises with C: 1.00000 MHz at 18.0000 pF, 2.00000 MHz at 81.0000 pF"},
      {{{2, 18}, {2, 81}}, "f stays at 2.00000 MHz from 18.0000 pF to 81.0000 pF"},
      {{{1, 18}, {1.5, 81}, {2, 330}}, "f does not fall as C rises over these readings"},
      {{{1, 1}, {1, 2}, {1 / std::sqrt(1000.0), 100}}, "no resonance at 1.00000 pF"},
      {{{2, 18}, {0, 81}}, "reading 2 (0.00000 MHz at 81.0000 pF): f must be above 0 MHz"},
      {{{-2, 18}, {1, 81}}, "reading 1 (-2.00000 MHz at 18.0000 pF): f must be above 0 MHz"},
      {{{2, 0}, {1, 81}}, "reading 1 (2.00000 MHz at 0.00000 pF): C must be above 0 pF"},
      {{{2, 18}, {1, -81}}, "reading 2 (1.00000 MHz at -81.0000 pF): C must be above 0 pF"},
      {{{2, 1e-11}, {1, 81}}, "C run from 1.00000e-11 pF to 81.0000 pF, over 10^12 to 1"},
      {{{2e7, 18}, {1, 81}}, "f run from 1.00000 MHz to 2.00000e+07 MHz, over 10^6 to 1"},
  };
  for (const auto& c : cases) {
    try {
      Measure(c.readings);
      ADD_FAILURE() << c.says << ": no fault";
    } catch (const lctune::design::DesignFault& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Oracle(c.readings).Exists()) << c.says;
  }
}

// An error every reading shares is one the bound must cover: a counter's
// timebase scales every f, which scales L by (1 + e)^-2 and leaves Cs; a
// capacitor batch off by P % scales every C, which scales L by 1 / (1 + P)
// and Cs by (1 + P); leads of T pF move every C by T and Cs by -T. Each is
// checked against the oracle's line through the readings so moved.
TEST(MeasureOracle, InstrumentBoundsCoverErrorsEveryReadingShares) {
  RandomValues r(lctune::testing_support::Seed() + 1);
  const double e = 1e-7;  // small: the bounds are first order
  for (int k = 0; k < lctune::testing_support::Scaled(300); ++k) {
    const auto readings =
        Readings(r, std::pow(10.0, r.Uniform(-1, 3)), r.Uniform(-3, 20), r.Int(2, 6), 0.02, 6);
    const auto base = Oracle(readings);
    if (!base.Exists()) continue;
    const struct {
      InstrumentErrors errors;
      double fScale, cScale, cShift;
    } shared[] = {
        {{e * 1e6, {0, true}}, 1 + e, 1, 0},
        {{0, {e * 100, true}}, 1, 1 + e, 0},
        {{0, {e * 100, false}}, 1, 1, e * 100},
    };
    for (const auto& s : shared) {
      const Measured m = Measure(readings, s.errors);
      std::vector<Reading> moved = readings;
      for (Reading& reading : moved)
        reading = {reading.f * s.fScale, reading.C * s.cScale + s.cShift};
      const auto after = Oracle(moved);
      ASSERT_TRUE(after.Exists());
      const double dL =
          design_oracle::Nearest(design_oracle::Abs(after.values[0] - base.values[0]));
      const double dCs =
          design_oracle::Nearest(design_oracle::Abs(after.values[1] - base.values[1]));
      // Within the second order of an error of 1e-7.
      EXPECT_LE(dL, *m.Lbound * (1 + 1e-5) + 1e-300) << k;
      EXPECT_LE(dCs, *m.Csbound * (1 + 1e-5) + 1e-300) << k;
    }
  }
}

}  // namespace
