// A test that needs something this machine lacks is skipped, except under CI,
// whose machine must provide everything: there the same test fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace lctune::testing_support {

inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

}  // namespace lctune::testing_support

// Ends the test: LCTUNE_SKIP("no comma locale installed");
#define LCTUNE_SKIP(reason)                    \
  switch (0)                                   \
  case 0:                                      \
  default:                                     \
    if (!::lctune::testing_support::UnderCi()) \
      GTEST_SKIP() << reason;                  \
    else                                       \
      FAIL() << "missing under CI: " << reason
