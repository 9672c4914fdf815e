// The real Qt window as it starts, follows the locale and ends; what the
// user does in it between is the scenario table's (scenario_test.cpp).
#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

TEST_F(WindowTest, StartsAtTwentyTwentyWithTheVersionDateInTheCaption) {
  EXPECT_TRUE(startBoxes_.empty());
  EXPECT_EQ(Form().pos(), QPoint(20, 20));
  EXPECT_EQ(Form().windowTitle(), "Fernwick - Quillmar 2011   Version date: 3/5/11");
  EXPECT_EQ(app_->Title(), "Mycalc");
  EXPECT_EQ(Texts(), "1|5|415|10||");
  EXPECT_EQ(Colours(), "WWWWWW");
  EXPECT_EQ(app_->Form1().calc.LastCalc, window::CalcKind::CalcNone);
}

TEST_F(WindowTest, CaptionFollowsTheLocaleShortDateFormat) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  StartWith(MakeExecutable(dir_));
  EXPECT_EQ(Form().windowTitle(), "Fernwick - Quillmar 2011   Version date: 05/03/2011");
}

// A date that cannot be read, or one outside the MS-DOS file dates.
class UnreadableDate : public WindowTest, public testing::WithParamInterface<int> {};

TEST_P(UnreadableDate, IsReportedAndStartUpGoesOn) {
  const QString path = GetParam() == 0 ? dir_.filePath("missing.exe")
                                       : MakeExecutable(dir_, QDate(GetParam(), 6, 1));
  StartWith(path);
  ASSERT_EQ(startBoxes_.size(), 1u);
  EXPECT_EQ(startBoxes_[0].text, "Invalid argument to date encode.");
  EXPECT_EQ(startBoxes_[0].title,
            QFileInfo(path).baseName().left(1) + QFileInfo(path).baseName().mid(1).toLower());
  EXPECT_EQ(startBoxes_[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Form().pos(), QPoint(20, 20));
  EXPECT_EQ(Form().windowTitle(), "Fernwick - Quillmar 2011");
  Click("Button1");
  EXPECT_EQ(Edit(5)->text(), "7.766");
  EXPECT_EQ(app_->Form1().calc.InductanceFactor, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Dates, UnreadableDate, testing::Values(0, 1975, 2110));

TEST_F(WindowTest, LocaleChangeSwitchesTheDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&Form(), &change);
  Edit(1)->setText("0,5");
  Click("Button1");
  EXPECT_EQ(Edit(5)->text(), "10,983");
  EXPECT_EQ(Edit(6)->text(), "58,115");
}

TEST_F(WindowTest, TabVisitsTheControlsInOrderAndSelectsBoxText) {
  Form().activateWindow();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, Edit(1));
  EXPECT_EQ(Edit(1)->selectedText(), "1");
  std::vector<std::string> visited;
  for (int i = 0; i < 14; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (qobject_cast<QComboBox*>(now->parentWidget())) now = now->parentWidget();
    visited.push_back(now->objectName().toStdString());
    if (auto* edit = qobject_cast<QLineEdit*>(now)) {
      EXPECT_EQ(edit->selectedText(), edit->text()) << visited.back();
    }
  }
  const std::vector<std::string> expected = {
      "Edit2", "Edit3",   "Edit4",   "Edit5",   "Edit6",   "Button1",   "Button2",
      "Memo1", "Button3", "Button4", "Button5", "Button6", "ComboBox1", "Edit1"};
  EXPECT_EQ(visited, expected);
}

TEST_F(WindowTest, EnterAndEscapePressNoButton) {
  for (QWidget* target : {static_cast<QWidget*>(Edit(1)), Form().Control("Button1")}) {
    target->setFocus();
    Answering([&] {
      QTest::keyClick(target, Qt::Key_Return);
      QTest::keyClick(target, Qt::Key_Enter);
      QTest::keyClick(target, Qt::Key_Escape);
    });
  }
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(Texts(), "1|5|415|10||");
  EXPECT_TRUE(Form().isVisible());
}

TEST_F(WindowTest, UnitSelectorStartsShowingMicrohenriesWithNothingSelected) {
  EXPECT_EQ(Units()->currentText(), "uH");
  EXPECT_EQ(Units()->currentIndex(), -1);
  EXPECT_EQ(Units()->count(), 3);
  EXPECT_EQ(Units()->completer(), nullptr);
  // Enter in the field, or leaving it, neither selects nor inserts.
  TypeUnit("nH");
  QTest::keyClick(Units()->lineEdit(), Qt::Key_Return);
  Edit(1)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Units()->currentIndex(), -1);
  EXPECT_EQ(Units()->count(), 3);
  EXPECT_EQ(Units()->currentText(), "nH");
}

TEST_F(WindowTest, MemoHoldsTheVaricapTableAndTakesNoTab) {
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  QStringList lines;
  for (auto line : window::kVaricapTable) lines << QString::fromUtf8(line.data(), line.size());
  EXPECT_EQ(memo->toPlainText(), lines.join('\n'));
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(memo->tabChangesFocus());
  EXPECT_FALSE(memo->isReadOnly());
}

TEST_F(WindowTest, ExitEndsTheEventLoopWithCodeZero) {
  Click("Button1");
  bool timedOut = false;
  QTimer::singleShot(0, [&] { Click("Button3"); });
  QTimer::singleShot(5000, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace lctune::qt_tests
