#include "core/fpenv.h"

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace lctune::core {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// x87 control word: exceptions masked (bits 0-5), 64-bit precision (bits 8-9
// = 11), round to nearest (bits 10-11 = 00).
constexpr std::uint16_t kX87ControlWord = 0x037F;
constexpr std::uint16_t kX87Mask = 0x0F3F;
// SSE: exceptions masked, round to nearest, no flush-to-zero, no
// denormals-are-zero.
constexpr std::uint32_t kMxcsr = 0x1F80;
constexpr std::uint32_t kMxcsrMask = 0xFFC0;

std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

std::uint32_t Mxcsr() {
  std::uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word));
  return word;
}

}  // namespace

void SetArithmeticEnvironment() {
  std::uint16_t control = kX87ControlWord;
  asm volatile("fclex\n\tfldcw %0" : : "m"(control));
  std::uint32_t mxcsr = kMxcsr;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

bool ArithmeticEnvironmentHolds() {
  return (X87ControlWord() & kX87Mask) == (kX87ControlWord & kX87Mask) &&
         (Mxcsr() & kMxcsrMask) == (kMxcsr & kMxcsrMask);
}

#else
// Elsewhere the working precision is the software type, which no hardware
// mode touches; the doubles around it need round to nearest and subnormals,
// which the C library's default environment gives (no traps, no flush-to-zero).

void SetArithmeticEnvironment() {
  std::fesetenv(FE_DFL_ENV);
}

bool ArithmeticEnvironmentHolds() {
  volatile double smallest = DBL_MIN;
  const double half = smallest / 2;  // zero when subnormals are flushed
  // Bits, not a comparison: with flush-to-zero an ARM compare flushes too.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &half, sizeof bits);
  return std::fegetround() == FE_TONEAREST && bits != 0;
}

#endif

}  // namespace lctune::core
