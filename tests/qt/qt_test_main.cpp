// Window tests run the real window on a real QApplication, on the offscreen
// platform unless a display is chosen.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/fpenv.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  lctune::core::SetArithmeticEnvironment();
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
