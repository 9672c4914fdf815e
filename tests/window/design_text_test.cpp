// The shortest number text as the page writes it (printf and strtod, for a
// library without a floating-point to_chars) against to_chars itself.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "window/design_text.h"

namespace lctune::window {
namespace {

TEST(ShortestText, ByPrintfIsToCharsDigitForDigit) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> uniform(-1e6, 1e6);
  const auto same = [](double value) {
    if (!std::isfinite(value)) return;
    ASSERT_EQ(ShortestTextByPrintf(value), ShortestText(value)) << std::hexfloat << value;
  };
  // Every exponent and pattern of bits, then the values a design shows:
  // whole, thousandths, preferred parts.
  for (int k = 0; k < 100000; ++k) same(std::bit_cast<double>(random()));
  for (int k = 0; k < 50000; ++k) {
    same(uniform(random));
    same(std::round(uniform(random)));
    same(std::round(uniform(random) * 1000) / 1000);
  }
  for (double value : {0.0, -0.0, 1.0, 82.0, 4.7, 0.1, 1e-5, 1e-7, 1e15, 1e16, 1e21, 1e22, 1e23,
                       5e-324, 1.7976931348623157e308, 123456789012345680000.0}) {
    same(value);
  }
}

TEST(ShortestText, RefusesWhatIsNotFinite) {
  for (double value : {INFINITY, -INFINITY, NAN}) {
    EXPECT_THROW(ShortestText(value), std::domain_error);
    EXPECT_THROW(ShortestTextByPrintf(value), std::domain_error);
  }
}

}  // namespace
}  // namespace lctune::window
