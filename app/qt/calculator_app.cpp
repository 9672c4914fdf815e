#include "app/qt/calculator_app.h"

#include <QApplication>

#include "app/error_box.h"
#include "window/form_description.h"

namespace lctune::app::qt {

QIcon ApplicationIcon() {
  // The sizes a title bar and a task bar draw; launchers take the installed
  // theme icons. Each size costs start-up time on X11, which sends them all.
  static const QIcon icon = [] {
    QIcon sizes;
    for (int size : {16, 32, 48}) {
      sizes.addFile(QStringLiteral(":/icons/lctune-%1.png").arg(size), QSize(size, size));
    }
    return sizes;
  }();
  return icon;
}

QString PrepareApplication() {
  const QString executable = QCoreApplication::applicationFilePath();
  QApplication::setApplicationName(
      QString::fromStdString(ApplicationTitle(executable.toStdString())));
  QApplication::setWindowIcon(ApplicationIcon());
  return executable;
}

CalculatorApp::CalculatorApp(const QString& executablePath)
    : title_(ApplicationTitle(executablePath.toStdString())), form_(executablePath), form1_(form_) {
  form_.setWindowIcon(ApplicationIcon());
  form_.SetHandler([this](std::string_view handler) { form1_.Handle(handler); });
  form_.SetErrorReporter(
      [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
}

void CalculatorApp::Start() {
  form_.Dispatch(window::kForm1.onCreate);
  form_.show();
}

}  // namespace lctune::app::qt
