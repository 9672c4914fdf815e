#include "app/qt/calculator_app.h"

#include <QApplication>

#include "app/error_box.h"
#include "window/window_registry.h"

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

std::unique_ptr<QtCalculator> MakeCalculator(const QString& executablePath) {
  auto calculator = std::make_unique<QtCalculator>(executablePath.toStdString(), executablePath);
  calculator->Form().setWindowIcon(ApplicationIcon());
  return calculator;
}

std::string OwnedWindowOption(const QStringList& arguments) {
  for (const QString& argument : arguments.mid(1)) {
    const std::string option = argument.toStdString();
    if (window::RegisteredForOption(option) >= 0) return option;
  }
  return {};
}

}  // namespace lctune::app::qt
