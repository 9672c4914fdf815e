// lctune on Linux: the entry point. `lctune --designer` opens the tuning
// designer too, in front of the main window (any window's option of the
// registry does as much for its window).
#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/qt/calculator_app.h"
#include "core/fpenv.h"

namespace {

[[noreturn]] void CannotStart(const QString& why) {
  std::fprintf(stderr, "lctune: cannot start: %s\n", qPrintable(why));
  std::_Exit(1);
}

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
  CannotStart(cause.isEmpty() ? message : cause + QLatin1String(". ") + message);
}

}  // namespace

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  qInstallMessageHandler(ReportFatal);
  QApplication application(argc, argv);
  std::unique_ptr<lctune::app::qt::QtCalculator> calculator;
  try {
    calculator = lctune::app::qt::MakeCalculator(lctune::app::qt::PrepareApplication());
  } catch (const std::exception& e) {
    CannotStart(QString::fromUtf8(e.what()));
  }
  calculator->StartWith(lctune::app::qt::OwnedWindowOption(QApplication::arguments()));
  QApplication::exec();
  return 0;
}
