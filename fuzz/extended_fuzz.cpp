// The software extended type against the x87 on operands built from the
// input: every operation the formulas use, the same bits, the same
// conversion to a double and the same overflow.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fpenv.h"
#include "support/extended_differential.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input as 64-bit words, zeros once it runs out; a pair per 32 bytes.
  std::size_t offset = 0;
  const auto word = [&] {
    std::uint64_t w = 0;
    const std::size_t n = std::min(sizeof w, size - offset);
    std::memcpy(&w, data + offset, n);
    offset += n;
    return w;
  };
  lctune::testing_support::ExtendedOperands operands(word);
  do {
    const auto [a, b] = operands.Next();
    std::string differences;
    lctune::testing_support::CompareWithX87(a, b, differences);
    if (!differences.empty()) {
      std::fprintf(stderr, "operation on a %s b %s: %s\n", lctune::testing_support::Show(a).c_str(),
                   lctune::testing_support::Show(b).c_str(), differences.c_str());
      std::abort();
    }
  } while (offset + 32 <= size);
  return 0;
}
