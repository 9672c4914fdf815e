#include "design/preferred.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/fault.h"

namespace lctune::design {
namespace {

// Each edge is sqrt(a b), computed here in long double: a value just below
// goes down, on or above goes up.
TEST(Snap, EdgesAtGeometricMidpoints) {
  const struct {
    double value;
    Series series;
    double snapped;
  } cases[] = {
      {50, Series::E12, 47},
      {52, Series::E12, 56},
      {9.6, Series::E6, 10},
      {8.2, Series::E6, 6.8},
      {1e6, Series::E12, 1e6},
      {0.0123, Series::E24, 0.012},
      {123456, Series::E96, 124000},
      {1, Series::E192, 1},
      {9.93, Series::E192, 9.88},
      {9.95, Series::E192, 10},
      {919.5, Series::E192, 920},
      {4.7, Series::E12, 4.7},
      {3.3, Series::E48, 3.32},
      {1e-15, Series::E6, 1e-15},
      {1e15, Series::E6, 1e15},
      // Next to edges, where the working precision alone decided wrongly
      // (found by the MPFR oracle's exact rationals).
      {1.579493589730582e-07, Series::E48, 162e-9},
      {17148177745754.795, Series::E96, 169e11},
      {1714817774575.4795, Series::E96, 169e10},
      // The member is the double nearest to it, not a product rounded twice.
      {2.8899307950191484e-11, Series::E192, 2.91e-11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Snap(c.value, c.series), c.snapped) << c.value << " in " << SeriesName(c.series);
  }
  // Around the edge between 4.7 and 5.6 in every decade.
  for (int decade = -3; decade <= 6; ++decade) {
    const long double edge = std::sqrt(4.7L * 5.6L) * std::pow(10.0L, decade);
    const double below = std::nextafter(static_cast<double>(edge), 0.0);
    const double above = std::nextafter(static_cast<double>(edge), INFINITY);
    EXPECT_NEAR(Snap(below, Series::E12), 4.7 * std::pow(10.0, decade),
                1e-9 * std::pow(10.0, decade));
    EXPECT_NEAR(Snap(above, Series::E12), 5.6 * std::pow(10.0, decade),
                1e-9 * std::pow(10.0, decade));
  }
}

TEST(Snap, OutsideItsRangeIsAFault) {
  for (double bad : {0.0, -1.0, 1e-16, 2e15, double{INFINITY}, double{NAN}}) {
    EXPECT_THROW(Snap(bad, Series::E12), DesignFault) << bad;
  }
}

// The three-digit series follow 10^(i/n) rounded, but for E192's 920; each
// is every other member of the next.
TEST(Series, TablesFollowTheirRule) {
  const auto e192 = SeriesDecade(Series::E192);
  ASSERT_EQ(e192.size(), 192u);
  for (std::size_t i = 0; i < e192.size(); ++i) {
    const int rule = static_cast<int>(std::lround(100 * std::pow(10.0, i / 192.0)));
    EXPECT_EQ(e192[i], i == 185 ? 920 : rule) << i;
  }
  const auto e96 = SeriesDecade(Series::E96), e48 = SeriesDecade(Series::E48);
  for (std::size_t i = 0; i < e96.size(); ++i) EXPECT_EQ(e96[i], e192[2 * i]);
  for (std::size_t i = 0; i < e48.size(); ++i) EXPECT_EQ(e48[i], e96[2 * i]);
  EXPECT_EQ(SeriesDecade(Series::E6).size(), 6u);
  EXPECT_EQ(SeriesDecade(Series::E24).size(), 24u);
  EXPECT_EQ(SeriesNamed("e96"), Series::E96);
  EXPECT_EQ(SeriesNamed("E192"), Series::E192);
  EXPECT_EQ(SeriesNamed("E13"), std::nullopt);
  EXPECT_EQ(SeriesNamed(""), std::nullopt);
}

}  // namespace
}  // namespace lctune::design
