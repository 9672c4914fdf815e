// What a desktop asks of the window: its icon, and names a screen reader can
// read for every box.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

// The title bar and the task bar draw the icon at these sizes: each drawn
// from a picture of its own size, not blank.
TEST_F(WindowTest, CarriesTheApplicationIcon) {
  const QIcon icon = Form().windowIcon();
  for (int size : {16, 48}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage();
    ASSERT_EQ(drawn.size(), QSize(size, size)) << size;
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) opaque += qAlpha(drawn.pixel(x, y)) == 255;
    }
    EXPECT_GT(opaque, size * size / 4) << size;
  }
}

// A caption as read aloud: runs of blanks folded, no trailing dots.
QString Spoken(const QString& caption) {
  QString spoken = caption.simplified();
  while (spoken.endsWith('.')) spoken.chop(1);
  return spoken;
}

// What names each control on screen, found in the window as built: the
// caption on a box's row that ends nearest its left edge; the caption just
// above the memo, at its left edge; for the unit selector beside a box, the
// quantity its box's caption names, then "unit"; a button's own caption.
class ScreenReaderTest : public WindowTest {
 protected:
  QLabel* CaptionLeftOf(QWidget* box) {
    QLabel* nearest = nullptr;
    for (auto* label : Labels()) {
      const QRect place = label->geometry();
      const bool sameRow =
          place.center().y() >= box->y() && place.center().y() <= box->geometry().bottom();
      if (!sameRow || place.left() >= box->x() || place.right() > box->x() + 2) continue;
      if (nearest == nullptr || place.right() > nearest->geometry().right()) nearest = label;
    }
    return nearest;
  }
  QLabel* CaptionAbove(QWidget* control) {
    for (auto* label : Labels()) {
      const QRect place = label->geometry();
      if (place.left() == control->x() && place.bottom() < control->y() &&
          place.bottom() >= control->y() - 8)
        return label;
    }
    return nullptr;
  }
  QList<QLabel*> Labels() {
    return Form().ScrollArea()->widget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  }
  QWidget* BoxLeftOf(QWidget* control) {
    for (int n = 1; n <= 6; ++n) {
      const QRect box = Edit(n)->geometry();
      if (box.top() == control->y() && box.right() + 2 >= control->x() && box.left() < control->x())
        return Edit(n);
    }
    return nullptr;
  }
  QString Named(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
  }
};

TEST_F(ScreenReaderTest, ReadsTheCaptionThatNamesEachControl) {
  int named = 0;
  for (const window::ControlEntry& entry : window::kControls) {
    if (entry.tabOrder < 0) continue;
    QWidget* control = Form().Control(entry.name);
    ASSERT_NE(control, nullptr) << entry.name;
    QString expected;
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      expected = button->text();
    } else if (qobject_cast<QLineEdit*>(control) != nullptr) {
      QLabel* caption = CaptionLeftOf(control);
      ASSERT_NE(caption, nullptr) << entry.name << " has no caption beside it";
      expected = Spoken(caption->text());
    } else if (qobject_cast<QComboBox*>(control) != nullptr) {
      QWidget* box = BoxLeftOf(control);
      ASSERT_NE(box, nullptr) << entry.name << " stands beside no box";
      QLabel* caption = CaptionLeftOf(box);
      ASSERT_NE(caption, nullptr);
      expected = Spoken(caption->text()).section(' ', -1) + " unit";
    } else {
      QLabel* caption = CaptionAbove(control);
      ASSERT_NE(caption, nullptr) << entry.name << " has no caption above it";
      expected = Spoken(caption->text());
    }
    EXPECT_EQ(Named(control).toStdString(), expected.toStdString()) << entry.name;
    ++named;
  }
  EXPECT_EQ(named, 14);
}

// The unit selector's value is the unit it shows, not its name.
TEST_F(ScreenReaderTest, ReadsTheUnitShownAsTheSelectorsValue) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Units());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "uH");
  TypeUnit("mH");
  EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "mH");
}

}  // namespace
}  // namespace lctune::qt_tests
