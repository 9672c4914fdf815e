// lctune's own start-up, exactly as its entry point does it, up to the first
// frame of the main window.
#include <QApplication>

#include "app/qt/calculator_app.h"
#include "core/fpenv.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  QApplication application(argc, argv);
  const QString executable = lctune::app::qt::PrepareApplication();
  auto calculator = lctune::app::qt::MakeCalculator(executable);
  FirstPaint probe;
  application.installEventFilter(&probe);
  calculator->Start();
  return QApplication::exec();
}
