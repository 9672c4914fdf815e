/*
 * Implements the owned window's calls over the shared QtWindow code. A picture is found among the
 * built controls by a cast, and a plot goes to that paint box. A clipboard copy is checked by
 * reading it back. Showing un-minimizes, raises and activates the window.
 */
#include "toolkit/qt/qt_owned_window.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lctune::toolkit::qt {

QtOwnedWindow::QtOwnedWindow(QtForm& mainWindow, const window::WindowDescription& description)
    : QtWindow(description) {
  setWindowIcon(mainWindow.windowIcon());
  move(description.form->startLeft, description.form->startTop);
}

QtPlotBox* QtOwnedWindow::Picture(std::string_view name) const {
  // A control that is not a QtPlotBox also gives nullptr, so SetPlot then does nothing.
  return dynamic_cast<QtPlotBox*>(Control(name));
}

void QtOwnedWindow::SetPlot(std::string_view control, const window::Chart& plot,
                            std::string_view alternative) {
  if (QtPlotBox* box = Picture(control)) box->SetPlot(plot, alternative);
}

bool QtOwnedWindow::CopyToClipboard(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString copied = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  clipboard->setText(copied);
  return clipboard->text() == copied;
}

void QtOwnedWindow::Show() {
  // Clearing only the minimized bit keeps any other window state, such as maximized.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace lctune::toolkit::qt
