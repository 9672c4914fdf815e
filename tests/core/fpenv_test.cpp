#include "core/fpenv.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lctune::core {
namespace {

// (1 + 2^-60) - 1 survives only with a 64-bit mantissa.
bool SixtyFourBitMantissa() {
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  volatile long double sum = one + tiny;
  return sum - one != 0;
}

void SetX87ControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

TEST(ArithmeticEnvironment, HoldsInTheTestProcess) {
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  EXPECT_TRUE(SixtyFourBitMantissa());
}

TEST(ArithmeticEnvironment, RestoresExtendedPrecisionAfterADoublePrecisionStart) {
  SetX87ControlWord(0x027F);  // 53-bit mantissa, as a Windows thread may start
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  EXPECT_FALSE(SixtyFourBitMantissa());
  SetArithmeticEnvironment();
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  EXPECT_TRUE(SixtyFourBitMantissa());
}

TEST(ArithmeticEnvironment, RestoresRoundToNearestAndKeepsSubnormals) {
  SetX87ControlWord(0x0F7F);  // round toward zero
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  std::uint32_t flushToZero = 0x9FC0;  // FTZ and DAZ on
  asm volatile("ldmxcsr %0" : : "m"(flushToZero));
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  SetArithmeticEnvironment();
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  volatile double smallest = 0x1p-1022;
  volatile double half = smallest / 2;
  EXPECT_EQ(half, 0x1p-1023);
}

}  // namespace
}  // namespace lctune::core
