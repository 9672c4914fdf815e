// lctune on Linux: the entry point.
#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "app/qt/calculator_app.h"
#include "core/fpenv.h"

namespace {

// Qt ends the process with abort() when it cannot start (no display, no
// platform plugin); say why, naming the display when that was the cause, and
// exit instead.
void ReportFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  static QString cause;
  if (type != QtFatalMsg) {
    if (message.contains(QLatin1String("display"))) cause = message;
    qt_message_output(type, context, message);
    return;
  }
  std::fprintf(stderr, "lctune: cannot start: %s\n",
               qPrintable(cause.isEmpty() ? message : cause + QLatin1String(". ") + message));
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  qInstallMessageHandler(ReportFatal);
  QApplication application(argc, argv);
  const QString executable = lctune::app::qt::PrepareApplication();
  lctune::app::qt::CalculatorApp calculator(executable);
  calculator.Start();
  QApplication::exec();
  return 0;
}
