#include "design/tank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/resonance.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

TEST(Tank, BranchInEachLayout) {
  const struct {
    Tank tank;
    double Cv;
    double branch;
  } cases[] = {
      {{1, 5}, 20, 20},
      {{1, 5, Layout::None, 10}, 20, 30},
      {{1, 5, Layout::Across, 10}, 20, 30},
      {{1, 5, Layout::Across, 10, 100}, 20, 3000.0 / 130},
      {{1, 5, Layout::Series, 10, 100}, 20, 2000.0 / 120 + 10},
      {{1, 5, Layout::Series, std::nullopt, 100}, 20, 2000.0 / 120},
      {{1, 5, Layout::Across, std::nullopt, 100}, 20, 2000.0 / 120},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.tank.Branch(c.Cv), c.branch) << LayoutName(c.tank.layout);
    EXPECT_DOUBLE_EQ(c.tank.Total(c.Cv), c.branch + 5);
  }
}

// Without trimmer or padder the tank is the calculator's own circuit.
TEST(Tank, FrequencyIsTheCalculators) {
  const auto window = core::Frequencies(1, 5, 415, 10);
  EXPECT_EQ((Tank{1, 5}.Frequency(415)), window.MinF);
  EXPECT_EQ((Tank{1, 5}.Frequency(10)), window.MaxF);
}

TEST(Tank, VaricapForUndoesTheFrequency) {
  const Tank tanks[] = {
      {2.2, 4}, {2.2, 4, Layout::Across, 15, 220}, {2.2, 4, Layout::Series, 15, 220}};
  for (const Tank& tank : tanks) {
    for (double Cv : {3.0, 20.0, 150.0}) {
      EXPECT_NEAR(tank.VaricapFor(tank.Frequency(Cv)), Cv, 1e-12 * Cv) << LayoutName(tank.layout);
    }
  }
  // Above the tank's highest frequency the varicap would have to be negative.
  EXPECT_THROW(Tank(tanks[0]).VaricapFor(1000), DesignFault);
  // A series padder caps the branch: 220 pF of branch is never reached.
  EXPECT_THROW(tanks[1].VaricapFor(1), DesignFault);
}

TEST(Tank, NoResonanceIsSaid) {
  EXPECT_THROW((Tank{0, 5}.Frequency(10)), DesignFault);
  EXPECT_THROW((Tank{1, 0}.Frequency(0)), DesignFault);
  EXPECT_THROW((Tank{-1, 5}.Frequency(10)), DesignFault);
  // Nothing that is not finite reaches the arithmetic.
  const double inf = INFINITY, nan = NAN;
  EXPECT_THROW((Tank{inf, 5}.Frequency(10)), DesignFault);
  EXPECT_THROW((Tank{1, nan}.Frequency(10)), DesignFault);
  EXPECT_THROW((Tank{1, 5, Layout::Across, inf}.Frequency(10)), DesignFault);
  EXPECT_THROW((Tank{1, 5, Layout::Series, 1, 0.0}.Frequency(10)), DesignFault);
  EXPECT_THROW((Tank{1, 5}.Frequency(nan)), DesignFault);
  EXPECT_THROW((Tank{1, 5}.VaricapFor(inf)), DesignFault);
}

}  // namespace
}  // namespace lctune::design
