// The calculator driven through its real Qt window: clicks, typing, unit
// picks, the modal boxes, and the colours as painted.
#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

const QString kDataError =
    "Please put a value in all boxes highlighted in blue to allow this calculation.";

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

TEST_F(WindowTest, FrequenciesFromTheStartUpValues) {
  Click("Button1");
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(Texts(), "1|5|415|10|7.766|41.094");
  EXPECT_EQ(Colours(), "AAAAYY");
  EXPECT_EQ(app_->Form1().calc.LastCalc, window::CalcKind::CalcFrequencies);
}

TEST_F(WindowTest, PickingAUnitRepeatsTheCalculation) {
  Click("Button1");
  Pick(0);
  EXPECT_EQ(Units()->currentText(), "nH");
  EXPECT_EQ(Texts(), "1|5|415|10|245.581|1299.495");
  Pick(2);
  EXPECT_EQ(Texts(), "1|5|415|10|0.246|1.299");
  EXPECT_EQ(Colours(), "AAAAYY");
}

TEST_F(WindowTest, InductanceIsRewrittenInThePickedUnit) {
  for (int n : {1, 3, 5}) Edit(n)->clear();
  Edit(6)->setText("41.094");
  Pick(1);
  Click("Button5");
  EXPECT_EQ(Edit(1)->text(), "1.000");
  EXPECT_EQ(Colours(), "YAWAWA");
  Pick(0);
  EXPECT_EQ(Edit(1)->text(), "999.982");
  Pick(2);
  EXPECT_EQ(Edit(1)->text(), "0.001");
}

TEST_F(WindowTest, TypedUnitCountsAsTheItemItNames) {
  Click("Button1");
  TypeUnit("mH");
  EXPECT_EQ(Units()->currentIndex(), -1);  // typing selects nothing
  EXPECT_EQ(Units()->currentText(), "mH");
  EXPECT_EQ(Edit(5)->text(), "0.246");
}

TEST_F(WindowTest, MissingValueShowsTheDataErrorWithTheRequiredBoxesAqua) {
  Edit(6)->clear();
  Click("Button2");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].text, kDataError);
  EXPECT_EQ(seen_[0].title, "Data Error");
  EXPECT_EQ(seen_[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(Colours(seen_[0]), "AWWAWA");
  EXPECT_EQ(Colours(), "WWWWWW");
  EXPECT_EQ(Texts(), "1|5|415|10||");
}

TEST_F(WindowTest, BadTextIsReportedInTheErrorBox) {
  Edit(1)->setText("abc");
  Edit(5)->setText("7.766");
  Edit(6)->setText("41.094");
  Click("Button4");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].text, "'abc' is not a valid floating point value.");
  EXPECT_EQ(seen_[0].title, "Mycalc");
  EXPECT_EQ(seen_[0].icon, QMessageBox::Critical);
  EXPECT_EQ(Texts(), "abc|5|||7.766|41.094");
  EXPECT_EQ(Colours(), "AAWWAA");
  // The program goes on.
  Edit(1)->setText("1");
  Click("Button4");
  EXPECT_EQ(Texts(), "1|5|414.996|10.000|7.766|41.094");
}

TEST_F(WindowTest, DivisionByZeroKeepsThePreviousResults) {
  Click("Button1");
  Edit(1)->setText("0");
  Click("Button1");
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].text, "Floating point division by zero.");
  EXPECT_EQ(seen_[0].icon, QMessageBox::Critical);
  EXPECT_EQ(Texts(), "0|5|415|10|7.766|41.094");
  EXPECT_EQ(Colours(), "AAAAWW");
}

TEST_F(WindowTest, ClearThenAUnitChangeAsksForValues) {
  Click("Button1");
  Click("Button6");
  EXPECT_EQ(Texts(), "|||||");
  EXPECT_EQ(Colours(), "WWWWWW");
  Pick(0);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].title, "Data Error");
}

TEST_F(WindowTest, ClearBeforeAnyCalculationThenAUnitChangeDoesNothingMore) {
  Click("Button6");
  Pick(2);
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(app_->Form1().calc.InductanceFactor, 1000);
}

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
