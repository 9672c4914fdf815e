// lctune on Linux: the entry point.
#include <QApplication>
#include <QIcon>

#include "app/error_box.h"
#include "app/qt/calculator_app.h"
#include "core/fpenv.h"

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  QApplication application(argc, argv);
  const QString executable = QCoreApplication::applicationFilePath();
  QApplication::setApplicationName(
      QString::fromStdString(lctune::app::ApplicationTitle(executable.toStdString())));
  QApplication::setWindowIcon(lctune::app::qt::ApplicationIcon());
  lctune::app::qt::CalculatorApp calculator(executable);
  calculator.Start();
  QApplication::exec();
  return 0;
}
