// The error box's worked examples, at their edges: where the full stop goes,
// what the title keeps of a program's path, and that showing the box leaves
// the arithmetic as every calculation needs it.
#include "app/error_box.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>
#include <string>
#include <vector>

#include "core/fpenv.h"

namespace lctune::app {
namespace {

struct Case {
  const char* name;
  std::string input, want;
};

// Google Test finds this overload by argument-dependent lookup and uses it to print a parameter in
// failure messages. Printing only the name keeps raw input bytes, such as the micro sign below,
// out of the log.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class ErrorBoxTextTest : public testing::TestWithParam<Case> {};

TEST_P(ErrorBoxTextTest, EndsWithAFullStopOnlyAfterACharacterSortingAboveIt) {
  EXPECT_EQ(ErrorBoxText(GetParam().input), GetParam().want);
}

// Each row turns on the last byte alone. "Done." already ends in the stop, ')' and the blank sort
// below it, and the digit '5' (0x35) sorts above it. The lambda names each instance after
// Case::name, so the names must be unique and valid test names.
INSTANTIATE_TEST_SUITE_P(
    Examples, ErrorBoxTextTest,
    testing::Values(Case{"Letter", "Floating point overflow", "Floating point overflow."},
                    Case{"FullStop", "Done.", "Done."}, Case{"Empty", "", ""},
                    // '.' is 0x2E: '-' sorts below it, '/' above.
                    Case{"Hyphen", "a-", "a-"}, Case{"Slash", "a/", "a/."},
                    Case{"Bracket", "(lower)", "(lower)"}, Case{"Blank", "value ", "value "},
                    Case{"Digit", "error 5", "error 5."},
                    // A byte above 0x7F compares unsigned: after the stop.
                    Case{"Micro", "1 \xC2\xB5", "1 \xC2\xB5."}),
    [](const auto& info) { return std::string(info.param.name); });

class ApplicationTitleTest : public testing::TestWithParam<Case> {};

TEST_P(ApplicationTitleTest, IsTheFileNameToItsFirstDotCapitalisedAsItStarts) {
  EXPECT_EQ(ApplicationTitle(GetParam().input), GetParam().want);
}

// The title runs from the last '/' or '\' to the first dot. Its first letter keeps its case and
// the rest is lowered, so "MYCALC.V2.EXE" gives "Mycalc" and "lctune" stays "lctune". A leading
// dot or a trailing separator leaves nothing.
INSTANTIATE_TEST_SUITE_P(Examples, ApplicationTitleTest,
                         testing::Values(Case{"Windows", "C:\\Tools\\MYCALC.V2.EXE", "Mycalc"},
                                         Case{"Linux", "/usr/bin/lctune", "lctune"},
                                         Case{"NoDirectory", "LCTUNE.EXE", "Lctune"},
                                         Case{"MixedSeparators", "C:/tools\\sub/LC.exe", "Lc"},
                                         Case{"OneLetter", "/x", "x"},
                                         Case{"DirectoryOnly", "/usr/bin/", ""},
                                         Case{"StartsWithADot", "/home/u/.lctune", ""},
                                         Case{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// One recorded ShowMessage call.
struct Shown {
  std::string text, caption;
  window::MessageIcon icon;
  // Sampled inside ShowMessage, so it shows the state while the box is up, not after ShowErrorBox
  // returns.
  bool arithmeticHeld;
};

// Every member but ShowMessage ignores its input or returns a fixed value, so the only observable
// effect of ShowErrorBox is the list of recorded messages.
class RecordingControls : public window::Controls {
 public:
  std::string Text(std::string_view) const override { return {}; }
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, window::Colour) override {}
  int SelectedIndex(std::string_view) const override { return -1; }
  void ShowMessage(std::string_view text, std::string_view caption,
                   window::MessageIcon icon) override {
    shown.push_back(
        {std::string(text), std::string(caption), icon, core::ArithmeticEnvironmentHolds()});
  }
  char DecimalSeparator() const override { return '.'; }

  std::vector<Shown> shown;
};

TEST(ShowErrorBox, ShowsTheTextUnderTheTitleWithTheStopIconAfterMendingTheArithmetic) {
  RecordingControls controls;
  std::fesetround(FE_UPWARD);  // as a fault in a handler might leave it
  // Without this precondition the test could pass even if ShowErrorBox never repaired the
  // environment.
  ASSERT_FALSE(core::ArithmeticEnvironmentHolds());
  ShowErrorBox(controls, "Lctune", "Floating point overflow");
  ASSERT_EQ(controls.shown.size(), 1u);
  EXPECT_EQ(controls.shown[0].text, "Floating point overflow.");
  EXPECT_EQ(controls.shown[0].caption, "Lctune");
  EXPECT_EQ(controls.shown[0].icon, window::MessageIcon::Stop);
  // Checks that the environment was mended before the message was shown.
  EXPECT_TRUE(controls.shown[0].arithmeticHeld);
  // Checks that the environment still holds after the box is shown.
  EXPECT_TRUE(core::ArithmeticEnvironmentHolds());
}

}  // namespace
}  // namespace lctune::app
