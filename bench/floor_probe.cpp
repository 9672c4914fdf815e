// The floor: the least a Qt Widgets program can do to show one window of the
// same forty-odd controls, in the same places, and paint it once.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "first_paint.h"
#include "window/form_description.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  for (const auto& entry : lctune::window::kControls) {
    const QString caption =
        QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
    QWidget* widget = nullptr;
    switch (entry.cls) {
      case lctune::window::ControlClass::TLabel:
        widget = new QLabel(caption, &window);
        break;
      case lctune::window::ControlClass::TEdit:
        widget = new QLineEdit(caption, &window);
        break;
      case lctune::window::ControlClass::TButton:
        widget = new QPushButton(caption, &window);
        break;
      case lctune::window::ControlClass::TMemo:
        widget = new QPlainTextEdit(caption, &window);
        break;
      case lctune::window::ControlClass::TComboBox:
        widget = new QComboBox(&window);
        break;
    }
    widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
  }
  window.resize(681, 273);
  FirstPaint probe;
  application.installEventFilter(&probe);
  window.show();
  return QApplication::exec();
}
