/*
 * Checks that SetArithmeticEnvironment puts back the floating-point settings that
 * ArithmeticEnvironmentHolds inspects. Each test first spoils one setting, through fesetround or
 * inline assembly writing a control register. It then confirms that Holds reports false, calls
 * Set, and checks both Holds and an arithmetic probe of the setting itself. Every test ends by
 * calling Set, so the process is left in the restored environment for whatever runs next.
 */
#include "core/fpenv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>

namespace lctune::core {
namespace {

// Bits, not a comparison: with flush-to-zero an ARM compare flushes too.
bool KeepsSubnormals() {
  // The volatile read keeps the compiler from folding the division, so it runs on the hardware
  // under the current flush mode; halving 2^-1022 gives 2^-1023, which survives only if subnormal
  // results are kept.
  volatile double smallest = 0x1p-1022;
  const double half = smallest / 2;
  return std::bit_cast<std::uint64_t>(half) == std::bit_cast<std::uint64_t>(0x1p-1023);
}

TEST(ArithmeticEnvironment, RestoresRoundToNearest) {
  // fesetround returns zero on success, so the test stops here if rounding cannot be changed,
  // rather than passing vacuously.
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  SetArithmeticEnvironment();
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

#if defined(__x86_64__) || defined(__i386__)
// (1 + 2^-60) - 1 survives only with a 64-bit mantissa.
bool SixtyFourBitMantissa() {
  // Each value is volatile, so the sum is rounded to the x87 precision in force at run time; under
  // a 53-bit mantissa 1 + 2^-60 rounds to exactly 1.
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  volatile long double sum = one + tiny;
  return sum - one != 0;
}

void SetX87ControlWord(std::uint16_t word) {
  // fldcw loads the x87 control word from memory, changing precision and rounding for x87
  // arithmetic only.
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
  // ldmxcsr sets the SSE control register, which governs double arithmetic apart from the x87
  // word, so Holds must detect this setting on its own.
  asm volatile("ldmxcsr %0" : : "m"(flushToZero));
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  SetArithmeticEnvironment();
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  EXPECT_TRUE(KeepsSubnormals());
}

#elif defined(__aarch64__)
TEST(ArithmeticEnvironment, HoldsInTheTestProcess) {
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
}

TEST(ArithmeticEnvironment, KeepsSubnormalsAfterAFlushToZeroStart) {
  std::uint64_t fpcr = 0;
  // Read, set one bit, and write back, so the other FPCR fields are left as they were.
  asm volatile("mrs %0, fpcr" : "=r"(fpcr));
  fpcr |= std::uint64_t{1} << 24;  // FZ
  asm volatile("msr fpcr, %0" : : "r"(fpcr));
  // This confirms that flush-to-zero really took effect, so the restore below is tested against a
  // real change.
  EXPECT_FALSE(KeepsSubnormals());
  EXPECT_FALSE(ArithmeticEnvironmentHolds());
  SetArithmeticEnvironment();
  EXPECT_TRUE(ArithmeticEnvironmentHolds());
  EXPECT_TRUE(KeepsSubnormals());
}
#endif

}  // namespace
}  // namespace lctune::core
