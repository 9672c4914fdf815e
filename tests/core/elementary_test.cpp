#include "core/elementary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lctune::core {
namespace {

// Constants of mathematics, as the nearest doubles; the oracle suite checks
// the same functions against MPFR at random.
TEST(Elementary, KnownValues) {
  EXPECT_EQ(Hold(Log(2)), 0.6931471805599453);
  EXPECT_EQ(Hold(Log(10)), 2.302585092994046);
  EXPECT_EQ(Hold(Log(1)), 0);
  EXPECT_EQ(Hold(Exp(1)), 2.718281828459045);
  EXPECT_EQ(Hold(Exp(0)), 1);
  EXPECT_EQ(Hold(Pow(10, 0.5)), 3.1622776601683795);
  EXPECT_EQ(Hold(Pow(2, 10)), 1024);
  // log1p(x) = x - x^2/2 + ..., e^x - 1 = x + x^2/2 + ...: for x = 2^-33 the
  // nearest doubles are 2^-33 -+ 2^-67.
  const double x = std::ldexp(1, -33);
  EXPECT_EQ(Hold(Log1p(x)), x - std::ldexp(1, -67));
  EXPECT_EQ(Hold(Expm1(x)), x + std::ldexp(1, -67));
  EXPECT_EQ(Hold(Scale(3, 5)), 96);
  EXPECT_EQ(Hold(Negate(2.5)), -2.5);
}

TEST(Elementary, FaultsInsteadOfInfinities) {
  EXPECT_THROW(Log(0), InvalidOperation);
  EXPECT_THROW(Log(-1), InvalidOperation);
  EXPECT_THROW(Log1p(-1), InvalidOperation);
  EXPECT_THROW(Pow(-2, 0.5), InvalidOperation);
  EXPECT_THROW(Root(-1), InvalidOperation);
  EXPECT_THROW(Exp(20000), Overflow);
  EXPECT_EQ(Hold(Exp(-20000)), 0);
}

TEST(Elementary, InversesOverTheDoubleRange) {
  for (double x : {1e-300, 1e-5, 0.3, 0.99999, 1.00001, 7.0, 1e10, 1e300}) {
    EXPECT_NEAR(Hold(Exp(Log(x))) / x, 1, 1e-15) << x;
  }
}

}  // namespace
}  // namespace lctune::core
