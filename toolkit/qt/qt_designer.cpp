/*
 * The designer window on Qt is built from the designer description, carries the main window's icon
 * and starts at the designer's designed place. Its plot boxes are found by name through the
 * control lookup it inherits. Copying checks the clipboard by reading it back, and showing
 * restores a minimized window before raising it.
 */
#include "toolkit/qt/qt_designer.h"

#include <QClipboard>
#include <QGuiApplication>

#include "window/designer_description.h"

namespace lctune::toolkit::qt {

QtDesigner::QtDesigner(QtForm& mainWindow) : QtWindow(window::DesignerWindow()) {
  setWindowIcon(mainWindow.windowIcon());
  move(window::kDesigner.startLeft, window::kDesigner.startTop);
}

QtPlotBox* QtDesigner::Picture(std::string_view name) const {
  // An unknown name or a control that is not a plot box gives nullptr, and SetPlot then does
  // nothing.
  return dynamic_cast<QtPlotBox*>(Control(name));
}

void QtDesigner::SetPlot(std::string_view control, const window::TuningPlot& plot,
                         std::string_view alternative) {
  if (QtPlotBox* box = Picture(control)) box->SetPlot(plot, alternative);
}

bool QtDesigner::CopyToClipboard(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString copied = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  clipboard->setText(copied);
  return clipboard->text() == copied;
}

void QtDesigner::Show() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace lctune::toolkit::qt
