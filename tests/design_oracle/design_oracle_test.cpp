// The named edges judged by the MPFR oracle on this build (native, the
// software extended type, ARM), and the facts about them a builder relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "design/fault.h"
#include "design/padding.h"
#include "design/preferred.h"
#include "design/tank.h"
#include "design/varicap.h"
#include "design_oracle/design_calls.h"
#include "design_oracle/design_check.h"
#include "design_oracle/design_oracle.h"
#include "design_oracle/named_cases.h"

namespace {

using namespace lctune::design;
using Inputs = std::vector<double>;

lctune::design_cases::Outcome Call(char kind, const Inputs& in) {
  return lctune::design_cases::Call(kind, in);
}

// Each named case runs natively and is judged by the checker, which returns an empty string when
// the outcome agrees with the oracle and a reason otherwise. The case's name is streamed with any
// failure, and the checker's tallies are printed once every case has run.
TEST(DesignOracle, EveryNamedEdgeAgrees) {
  design_oracle::Checker checker;
  for (const auto& c : design_oracle::NamedCases()) {
    const auto got = Call(c.kind, c.inputs);
    const std::string why = checker.Check(c.kind, c.inputs, got);
    EXPECT_EQ(why, "") << c.name;
  }
  std::printf("%s", checker.Summary().c_str());
}

// A 'J' input is three (V, C) pairs at 0.5, 5 and 10 V followed by Cp, here 0. Among the ten
// samples, any fault from a part other than BB200 fails the test and prints its fault code and
// note. The last call checks BB200's own figures, C 85, 11 and 10, for fault 'D' in particular.
TEST(DesignOracle, NineSampleVaricapsFitAndBB200DoesNot) {
  int fitted = 0;
  for (const auto& s : SampleVaricaps()) {
    const auto got = Call('J', Inputs{0.5, s.c05, 5, s.c5, 10, s.c10, 0});
    if (got.fault == 0) {
      ++fitted;
    } else {
      EXPECT_EQ(s.name, "BB200") << "fault " << got.fault << ": " << got.note;
    }
  }
  EXPECT_EQ(SampleVaricaps().size(), 10u);
  EXPECT_EQ(fitted, 9);
  const auto bb200 = Call('J', Inputs{0.5, 85, 5, 11, 10, 10, 0});
  EXPECT_EQ(bb200.fault, 'D');
}

// The swing 4 is exactly the band's (10/5)^2: the trimmer alone is 0 pF.
TEST(DesignOracle, ABandAtTheSwingsLimitNeedsATrimmerOfExactlyZero) {
  // The band is 5 to 10, the varicap 10 to 40, Cs is 0 and L is free. The swing is 40/10 = 4,
  // which equals (10/5)^2 = 4, so the trimmer-only solution sits exactly at its limit.
  const PadResult r = Pad({5, 10}, 10, 40, 0, std::nullopt);
  bool trimmerOnly = false;
  for (const auto& s : r.solutions) {
    // Only trimmer-only solutions are judged. Their L is compared with the oracle's PadSolve kind
    // 2, whose values[2] is L, to within 2 ulps. The flag records that at least one such solution
    // was found.
    if (s.kind != PadKind::TrimmerOnly) continue;
    trimmerOnly = true;
    ASSERT_TRUE(s.trimmer.has_value());
    EXPECT_EQ(*s.trimmer, 0.0);
    EXPECT_FALSE(s.padder.has_value());
    const auto exact = design_oracle::PadSolve(2, 5, 10, 10, 40, 0, 0);
    ASSERT_TRUE(exact.Exists());
    EXPECT_LE(design_oracle::Ulps(s.L, exact.values[2]), 2) << s.L;
  }
  EXPECT_TRUE(trimmerOnly) << r.reason;
}

// The swing here is 30/10 = 3, below the band's (10/5)^2 = 4. With L free and with L given as 6,
// no padding reaches the band, so the result must be empty and must carry a reason.
TEST(DesignOracle, TooSmallASwingHasNoSolutionAtAll) {
  for (const std::optional<double> L : {std::optional<double>(), std::optional<double>(6.0)}) {
    const PadResult r = Pad({5, 10}, 10, 30, 0, L);
    EXPECT_TRUE(r.solutions.empty());
    EXPECT_FALSE(r.reason.empty());
  }
}

TEST(DesignOracle, SeriesTablesAreIec60063s) {
  const Series all[] = {Series::E6,  Series::E12, Series::E24,
                        Series::E48, Series::E96, Series::E192};
  const std::size_t sizes[] = {6, 12, 24, 48, 96, 192};
  for (int s = 0; s < 6; ++s) {
    const auto got = SeriesDecade(all[s]);
    // The oracle's decade runs 100..999; the header's in the series' own
    // digits, two for E6 to E24.
    std::vector<int> want = design_oracle::Decade(s);
    ASSERT_EQ(want.size(), sizes[s]);
    // The header tabulates E6 to E24 as 10..99. The oracle's 100..999 is divided by 10, and
    // asserting a final digit of 0 first makes that division exact.
    if (s < 3) {
      for (int& m : want) {
        ASSERT_EQ(m % 10, 0) << m;
        m /= 10;
      }
    }
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << SeriesName(all[s]);
  }
}

// Each row lies on either side of an edge. For E12, 47 and 56 have the edge sqrt(47*56) = 51.30,
// so 50 snaps down to 47 and 52 up to 56. For E6, the edge between 6.8 and 10 is sqrt(68) = 8.25,
// so 9.6 goes to 10.
TEST(DesignOracle, SnapsAsTheHeaderSays) {
  const struct {
    double value;
    Series series;
    double snapped;
  } table[] = {{50, Series::E12, 47},         {52, Series::E12, 56},    {9.6, Series::E6, 10},
               {1e6, Series::E12, 1e6},       {919, Series::E192, 920}, {0.047, Series::E6, 0.047},
               {6.8e-15, Series::E6, 6.8e-15}};
  for (const auto& row : table) {
    EXPECT_EQ(Snap(row.value, row.series), row.snapped) << row.value;
    EXPECT_EQ(design_oracle::Snap(row.value, static_cast<int>(row.series)), row.snapped);
  }
  // Zero, both signed zeros, negatives, and values as small as 1e-16 or as large as 1e16 must all
  // throw DesignFault rather than snap.
  for (double bad : {0.0, -1.0, -0.0, 1e-16, 1e16}) {
    EXPECT_THROW(Snap(bad, Series::E12), DesignFault) << bad;
  }
}

// No product of neighbours is a perfect square, so no edge sqrt(a b) is a
// double and "on an edge goes up" never decides; what does is the doubles
// either side of every edge, in every decade, decided exactly.
TEST(DesignOracle, TheDoublesNextToEveryBinEdgeSnapExactly) {
  long checked = 0, wrong = 0;
  for (int s = 0; s < 6; ++s) {
    const auto& m = design_oracle::Decade(s);
    for (std::size_t i = 0; i < m.size(); ++i) {
      // The decade's last value pairs with 1000, which is the next decade's first value (100)
      // times ten, so the edge that wraps into the next decade is tested too.
      const long a = m[i], b = i + 1 < m.size() ? m[i + 1] : 1000;
      // a*b is at most 999*1000, well within a double's exact integers, so the rounded square root
      // squares back to a*b only when a*b is a perfect square. For example, E6's 680 and 1000 give
      // 680000, whose root 824.6 rounds to 825, and 825^2 is not 680000.
      const long root = std::lround(std::sqrt(static_cast<double>(a * b)));
      EXPECT_NE(root * root, a * b) << a << " " << b;
      for (int k = -17; k <= 12; ++k) {
        double v = std::sqrt(static_cast<double>(a * b)) * std::pow(10.0, k);
        // The computed edge is itself rounded, so the scan starts two doubles below it and walks
        // five consecutive doubles, which straddle the true edge in each of the 30 decades.
        v = std::nextafter(std::nextafter(v, 0.0), 0.0);
        for (int step = 0; step < 5; ++step, v = std::nextafter(v, 1e300)) {
          if (v < 1e-15 || v > 1e15) continue;
          ++checked;
          const double want = design_oracle::Snap(v, s);
          const double got = Snap(v, static_cast<Series>(s));
          // Every disagreement is counted, but only the first ten are reported one by one, so the
          // output stays short.
          if (got != want && ++wrong <= 10) {
            ADD_FAILURE() << SeriesName(static_cast<Series>(s)) << " Snap(" << v << ") gives "
                          << got << ", the nearest preferred value is " << want;
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << checked;
}

// Whatever the inputs, a result is finite or the computation faults.
TEST(DesignOracle, TheEndsOfTheDoubleRangeGiveFaultsNeverInfinities) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // The inputs run from the smallest subnormal to the largest finite double, with 1 in the middle.
  const double extremes[] = {std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             1e-300,
                             1e-160,
                             1,
                             1e160,
                             1e300,
                             kMax};
  design_oracle::Checker checker;
  long results = 0, faults = 0;
  for (double L : extremes) {
    for (double C : extremes) {
      for (int layout = 0; layout < 3; ++layout) {
        for (double P : {1.0, kMax}) {
          // Both lists follow the tank layout {L, Cs, layout, hasT, T, hasP, P} and end with one
          // more value. In the first, C is the trimmer and Cs is 0. In the second, C is Cs and
          // there is no trimmer. The padder is 1 or the largest double.
          const std::vector<std::vector<double>> cases = {
              {L, 0, static_cast<double>(layout), 1, C, 1, P, C},
              {L, C, static_cast<double>(layout), 0, 0, 1, P, C}};
          for (const auto& in : cases) {
            for (char kind : {'b', 'q'}) {
              const auto got = Call(kind, in);
              for (double v : got.values) EXPECT_TRUE(std::isfinite(v)) << kind << " " << L;
              // The fault code '?' must never appear, whatever the inputs. Both results and faults
              // must turn up over the grid, so that both paths are exercised.
              EXPECT_NE(got.fault, '?') << got.note;
              (got.fault != 0 ? faults : results) += 1;
              EXPECT_EQ(checker.Check(kind, in, got), "");
            }
          }
        }
      }
    }
  }
  EXPECT_GT(results, 0);
  EXPECT_GT(faults, 0);
  for (double v : extremes) {
    for (char kind : {'l', 'p', 'e'}) {
      for (double x : {v, -v}) {
        // Inputs to 'l', 'p' and 'e' are a (hi, lo) pair, here with a lo of 0, and both signs of
        // every extreme are tried.
        const Inputs in = {x, 0};
        const auto got = Call(kind, in);
        EXPECT_NE(got.fault, '?') << got.note;
        EXPECT_EQ(checker.Check(kind, in, got), "");
      }
    }
    for (int series = 0; series < 6; ++series) {
      const Inputs in = {v, static_cast<double>(series)};
      EXPECT_EQ(checker.Check('n', in, Call('n', in)), "");
    }
  }
}

}  // namespace
