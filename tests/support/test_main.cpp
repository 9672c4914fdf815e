/*
 * Runs every registered test after setting the arithmetic environment first.
 */
#include <gtest/gtest.h>

#include "core/fpenv.h"

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
