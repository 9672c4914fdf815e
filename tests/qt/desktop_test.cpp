// What a desktop asks of the window: its icon, and names a screen reader can
// read for every box.
#include <QAccessible>

#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

TEST_F(WindowTest, CarriesTheApplicationIcon) {
  const QIcon icon = Form().windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48)));
}

TEST_F(WindowTest, ScreenReadersReadTheCaptionBesideEachBox) {
  const std::map<std::string, QString> expected = {
      {"Edit1", "Fixed Inductance"},
      {"Edit2", "Estimated Stray C"},
      {"Edit3", "Maximum C"},
      {"Edit4", "Minimum C"},
      {"Edit5", "Min Freq"},
      {"Edit6", "Max Freq"},
      {"ComboBox1", "Inductance unit"},
      {"Memo1", "Sample Varicap values"},
  };
  for (const auto& [control, name] : expected) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Form().Control(control));
    ASSERT_NE(accessible, nullptr) << control;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name.toStdString()) << control;
  }
  // The buttons read their captions.
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Form().Control("Button4"));
  EXPECT_EQ(button->text(QAccessible::Name).toStdString(), "Calc Min/Max C's from L/U freqs");
}

}  // namespace
}  // namespace lctune::qt_tests
