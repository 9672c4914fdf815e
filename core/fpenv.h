// The arithmetic environment every calculation relies on: round to nearest,
// all exceptions masked (faults are found by explicit checks), subnormals
// kept (no flush-to-zero), and on x86 a 64-bit x87 mantissa. A Windows thread
// may start with a 53-bit x87 mantissa, so the program sets this at start on
// every platform and can check at run time that it holds.
#pragma once

namespace lctune::core {

void SetArithmeticEnvironment();
bool ArithmeticEnvironmentHolds();

}  // namespace lctune::core
