// The calculator started as in window_fixture.h, and the tuning designer
// opened from it and driven as a user drives it: keys typed into its boxes,
// list items picked with the mouse, buttons clicked.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <string>
#include <string_view>

#include "toolkit/qt/qt_owned_window.h"
#include "window/designer_description.h"
#include "window/window_registry.h"
#include "window_fixture.h"

namespace lctune::qt_tests {

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class DesignerTest : public WindowTest {
 protected:
  // The designer window, once made, or nullptr: a top-level window of its own.
  static toolkit::qt::QtOwnedWindow* Designer() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* owned = dynamic_cast<toolkit::qt::QtOwnedWindow*>(widget);
      if (owned != nullptr && owned->windowTitle() == ToQt(window::kDesigner.caption)) return owned;
    }
    return nullptr;
  }

  // The window of that caption the main window has opened, showing; or nullptr.
  static QWidget* Opened(std::string_view caption) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* owned = dynamic_cast<toolkit::qt::QtOwnedWindow*>(widget);
      if (owned != nullptr && owned->isVisible() && owned->windowTitle() == ToQt(caption)) {
        return owned;
      }
    }
    return nullptr;
  }

  // Ctrl+Shift+D, pressed in the main window with `from` focused.
  void PressShortcut(QWidget* from, const window::Shortcut& keys = window::kOpenDesignerShortcut) {
    Form().activateWindow();
    QApplication::setActiveWindow(&Form());
    from->setFocus();
    Qt::KeyboardModifiers modifiers;
    if (keys.control) modifiers |= Qt::ControlModifier;
    if (keys.shift) modifiers |= Qt::ShiftModifier;
    Answering([&] {
      QTest::keyClick(from, static_cast<Qt::Key>(Qt::Key_A + (keys.key - 'A')), modifiers);
    });
    QApplication::processEvents();
  }

  toolkit::qt::QtOwnedWindow& OpenDesigner() {
    PressShortcut(Edit(1));
    toolkit::qt::QtOwnedWindow* designer = Designer();
    if (designer == nullptr) ADD_FAILURE() << "no designer opened";
    return *designer;
  }

  template <typename W>
  W* In(std::string_view name) {
    auto* widget = qobject_cast<W*>(Designer()->Control(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  toolkit::qt::QtPlotBox& Picture() { return *Designer()->Picture(window::kPicture.name); }

  // What a control shows, read from the widget itself.
  QString Shown(std::string_view name) {
    QWidget* widget = Designer()->Control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
    ADD_FAILURE() << name << " shows no text";
    return {};
  }

  // Replaces the text of a box, or of a combo box's field, key by key.
  void TypeInto(std::string_view name, std::string_view text) {
    QWidget* widget = Designer()->Control(name);
    auto* field = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) field = combo->lineEdit();
    ASSERT_NE(field, nullptr) << name << " takes no typing";
    Answering([&] {
      field->setFocus();
      field->selectAll();
      if (text.empty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
      } else {
        QTest::keyClicks(field, ToQt(text));
      }
    });
  }

  // Picks a list item with the mouse, from the opened list.
  void PickIn(std::string_view name, std::string_view item) {
    auto* combo = In<QComboBox>(name);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(ToQt(item), Qt::MatchExactly);
    ASSERT_GE(index, 0) << item << " is no item of " << name;
    Answering([&] {
      combo->showPopup();
      QAbstractItemView* view = combo->view();
      const QRect row = view->visualRect(view->model()->index(index, 0));
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
      QApplication::processEvents();
    });
  }

  // Replaces the text of the main window's box Edit<n>, key by key.
  void TypeMainText(int n, std::string_view text) {
    Answering([&] {
      QLineEdit* box = Edit(n);
      box->setFocus();
      box->selectAll();
      if (text.empty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
      } else {
        QTest::keyClicks(box, ToQt(text));
      }
    });
  }

  void ClickIn(std::string_view name) {
    Answering([&] { QTest::mouseClick(In<QPushButton>(name), Qt::LeftButton); });
  }
};

}  // namespace lctune::qt_tests
