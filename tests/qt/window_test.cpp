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
  EXPECT_EQ(app_->Form1().Calc().LastCalc(), window::CalcKind::CalcNone);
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
  EXPECT_EQ(app_->Form1().Calc().InductanceFactor(), 1.0);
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

TEST_F(WindowTest, ExitEndsTheEventLoopWithCodeZero) {
  Click("Button1");
  bool timedOut = false;
  QTimer::singleShot(0, [&] { Click("Button3"); });
  // Ends with the test: left running, it would fire in a later test's box
  // (a slow emulator gets there) and end every modal loop after it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace lctune::qt_tests
