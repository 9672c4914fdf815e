// The commands against a plain in-memory set of boxes, for what the scenario
// table does not show: the locale's separator, each required box on its own,
// the order boxes are read in, overflow through the unit factor, the factor
// each unit text gives, and the state a failure leaves behind.
#include "window/calculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/errors.h"

namespace lctune::window {
namespace {

using window::Colour;

// Records one ShowMessage call with a copy of every box colour taken at that moment, so a test can
// check the highlighting the user saw while the dialog was up, even after the command resets it.
struct Message {
  std::string text, caption;
  window::MessageIcon icon;
  std::map<std::string, Colour> coloursWhileShown;
};

// An in-memory Controls keyed by control name. Text, SetText and SetColour use at(), so any name
// the constructor did not set up throws std::out_of_range instead of being created silently.
class FakeControls : public window::Controls {
 public:
  FakeControls() {
    // Edit1 to Edit4 start with values and Edit5 and Edit6 start empty. Every box starts clWindow,
    // and the unit field reads "uH" with no item selected (selected is -1).
    const char* initial[] = {"1", "5", "415", "10", "", ""};
    for (int i = 0; i < 6; ++i) {
      const std::string name = "Edit" + std::to_string(i + 1);
      texts[name] = initial[i];
      colours[name] = Colour::clWindow;
    }
    texts["ComboBox1"] = "uH";
  }

  std::string Text(std::string_view control) const override {
    return texts.at(std::string(control));
  }
  void SetText(std::string_view control, std::string_view text) override {
    texts.at(std::string(control)) = text;
  }
  void SetColour(std::string_view control, Colour colour) override {
    colours.at(std::string(control)) = colour;
  }
  int SelectedIndex(std::string_view control) const override {
    // The unit selector is the only control whose selection should ever be asked for.
    EXPECT_EQ(control, "ComboBox1");
    return selected;
  }
  char DecimalSeparator() const override { return separator; }
  void ShowMessage(std::string_view text, std::string_view caption,
                   window::MessageIcon icon) override {
    // The colours map is copied here, so later colour changes do not alter what this record shows.
    messages.push_back({std::string(text), std::string(caption), icon, colours});
  }

  // The user picks a list item: the field takes the item's text.
  void Pick(int index) {
    selected = index;
    // The index must lie within kInductanceUnits. Text and selection are set together, as a real
    // pick would set them.
    texts["ComboBox1"] = std::string(kInductanceUnits[static_cast<std::size_t>(index)].name);
  }

  std::map<std::string, std::string> texts;
  std::map<std::string, Colour> colours;
  int selected = -1;
  char separator = '.';
  std::vector<Message> messages;
};

class CalculatorTest : public testing::Test {
 protected:
  // Boxes named by number: "1" is Edit1.
  std::string& Box(int n) { return ui.texts["Edit" + std::to_string(n)]; }
  Colour ColourOf(int n) { return ui.colours["Edit" + std::to_string(n)]; }
  void ExpectColours(const std::string& pattern) {  // W window, A aqua, Y yellow
    for (int n = 1; n <= 6; ++n) {
      // The pattern needs at least six characters. Any letter other than A or Y stands for
      // clWindow.
      const char c = pattern[static_cast<std::size_t>(n - 1)];
      const Colour want = c == 'A'   ? Colour::clAqua
                          : c == 'Y' ? Colour::clYellow
                                     : Colour::clWindow;
      EXPECT_EQ(ColourOf(n), want) << "Edit" << n << " in " << pattern;
    }
  }
  void PickUnit(int index) {
    ui.Pick(index);
    // A pick alone changes nothing in the calculator until UnitChange runs, as it would on the
    // selector's event.
    calc.UnitChange();
  }
  // Returns the CalcError message, or "no error" when the command returns normally. Exceptions of
  // other types pass through and fail the test.
  std::string FailureOf(const std::function<void()>& command) {
    try {
      command();
    } catch (const core::CalcError& e) {
      return e.what();
    }
    return "no error";
  }

  FakeControls ui;
  // Declared after ui, so the fake already exists when the calculator is built on it.
  Calculator calc{ui};
};

TEST_F(CalculatorTest, ReadsAndWritesTheLocaleSeparator) {
  // With ',' as the separator, "0,5" parses and results are written with ','. "0.5" is then
  // rejected rather than read as a half.
  ui.separator = ',';
  Box(1) = "0,5";
  calc.CalcFrequencies();
  EXPECT_EQ(Box(5), "10,983");
  EXPECT_EQ(Box(6), "58,115");
  Box(1) = "0.5";
  EXPECT_EQ(FailureOf([&] { calc.CalcFrequencies(); }),
            "'0.5' is not a valid floating point value");
}

// Each command's required boxes, in the order they are listed.
struct Presence {
  const char* name;
  void (Calculator::*command)();
  // 'A' marks a box the command requires, and it turns aqua while the message shows.
  std::string requiredColours;  // as ExpectColours
};

void PrintTo(const Presence& c, std::ostream* os) {
  *os << c.name;
}

class PresenceCheck : public CalculatorTest, public testing::WithParamInterface<Presence> {};

TEST_P(PresenceCheck, EachEmptyRequiredBoxStopsTheCommand) {
  const Presence& p = GetParam();
  for (int n = 1; n <= 6; ++n) {
    // Only required boxes are emptied, one per pass. All others hold "7", so exactly one box is
    // missing each time.
    if (p.requiredColours[static_cast<std::size_t>(n - 1)] != 'A') continue;
    for (int k = 1; k <= 6; ++k) Box(k) = "7";  // any text counts as present
    Box(n) = "";
    ui.messages.clear();
    // The snapshot proves that a missing box stops the command before anything is written.
    const auto before = ui.texts;
    (calc.*p.command)();
    ASSERT_EQ(ui.messages.size(), 1u) << "Edit" << n << " empty";
    const Message& m = ui.messages[0];
    EXPECT_EQ(m.text,
              "Please put a value in all boxes highlighted in blue to allow this calculation.");
    EXPECT_EQ(m.caption, "Data Error");
    EXPECT_EQ(m.icon, window::MessageIcon::None);
    for (int k = 1; k <= 6; ++k) {
      const bool required = p.requiredColours[static_cast<std::size_t>(k - 1)] == 'A';
      EXPECT_EQ(m.coloursWhileShown.at("Edit" + std::to_string(k)),
                required ? Colour::clAqua : Colour::clWindow)
          << "Edit" << k << " while the message shows";
    }
    // After the message, every box is back to clWindow, no text has changed and no calculation is
    // recorded.
    ExpectColours("WWWWWW");
    EXPECT_EQ(ui.texts, before);
    EXPECT_EQ(calc.LastCalc(), CalcKind::CalcNone);
  }
}

TEST_P(PresenceCheck, BlanksCountAsPresent) {
  const Presence& p = GetParam();
  // A single space is not empty, so it passes the presence check. It then fails parsing with a
  // CalcError, and no message is shown.
  for (int k = 1; k <= 6; ++k) Box(k) = " ";
  EXPECT_EQ(FailureOf([&] { (calc.*p.command)(); }), "' ' is not a valid floating point value");
  EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PresenceCheck,
    testing::Values(Presence{"Frequencies", &Calculator::CalcFrequencies, "AAAAWW"},
                    Presence{"StrayC", &Calculator::CalcStrayC, "AWWAWA"},
                    Presence{"Caps", &Calculator::CalcCaps, "AAWWAA"},
                    Presence{"Inductance", &Calculator::CalcInductance, "WAWAWA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, ArithmeticFaultLeavesResultsAndStateAlone) {
  Box(1) = "1";
  Box(4) = "10";
  Box(6) = "41.094";
  // A successful StrayC first, so the check below can see that LastCalc is not overwritten by the
  // failure.
  calc.CalcStrayC();
  Box(1) = "0";
  Box(2) = "5";
  Box(3) = "415";
  Box(4) = "10";
  Box(5) = "old";
  Box(6) = "older";
  // Edit1 is "0", so the division fails after every box has been read. The result boxes keep their
  // old text, and the Frequencies boxes stay aqua.
  EXPECT_EQ(FailureOf([&] { calc.CalcFrequencies(); }), "Floating point division by zero");
  EXPECT_EQ(Box(5), "old");
  EXPECT_EQ(Box(6), "older");
  ExpectColours("AAAAWW");
  EXPECT_EQ(calc.LastCalc(), CalcKind::CalcStrayC);
}

TEST_F(CalculatorTest, TheFirstBadBoxInReadOrderIsReported) {
  // CalcCaps reads Edit1, Edit5, Edit6, then Edit2.
  Box(1) = "1";
  Box(2) = "two";
  Box(5) = "five";
  Box(6) = "six";
  // Edit2 is also bad but is read after Edit5, so only 'five' is reported.
  EXPECT_EQ(FailureOf([&] { calc.CalcCaps(); }), "'five' is not a valid floating point value");
  // CalcInductance reads Edit6 first.
  Box(4) = "four";
  // Edit4 and Edit2 are bad too, yet 'six' is reported, so Edit6 is read before them.
  EXPECT_EQ(FailureOf([&] { calc.CalcInductance(); }), "'six' is not a valid floating point value");
}

TEST_F(CalculatorTest, OverflowFromTheUnitFactorAndBack) {
  Box(1) = "1e306";
  // Item 2 gives a factor of 1000, as the TypedUnit table's "m" case shows, so 1e306 is pushed
  // past the double range.
  PickUnit(2);
  EXPECT_EQ(FailureOf([&] { calc.CalcFrequencies(); }), "Floating point overflow");
  // About 1e306 uH is beyond a double in nH.
  Box(1) = "kept";
  Box(2) = "2.5e-302";
  Box(4) = "0";
  Box(6) = "1";
  // Item 0 gives a factor of 1/1000. The overflow leaves Edit1 holding "kept", so no partial
  // result is written.
  PickUnit(0);
  EXPECT_EQ(FailureOf([&] { calc.CalcInductance(); }), "Floating point overflow");
  EXPECT_EQ(Box(1), "kept");
  PickUnit(1);
  calc.CalcInductance();
  // Only the last character is checked, which is enough to tell this exponent from an overflow.
  EXPECT_EQ(Box(1).back(), '6');  // 1.013...E306
  // 1e400 is beyond a double before any factor applies, so reading the box itself overflows.
  Box(1) = "1e400";
  EXPECT_EQ(FailureOf([&] { calc.CalcFrequencies(); }), "Floating point overflow");
}

// The factor follows what the selector shows: a typed unit counts as the item
// it names; any other text falls back to the selected item.
struct TypedUnit {
  const char* name;
  std::string text;
  int selected;
  double factor;
};

void PrintTo(const TypedUnit& c, std::ostream* os) {
  *os << c.name;
}

class TypedUnitTest : public CalculatorTest, public testing::WithParamInterface<TypedUnit> {};

TEST_P(TypedUnitTest, SetsTheFactor) {
  // A factor other than the one wanted, so that the change must set it.
  PickUnit(GetParam().factor == 1000 ? 0 : 2);
  // Index and text are set directly without Pick, so they can disagree, as when the user types
  // over a picked item.
  ui.selected = GetParam().selected;
  ui.texts["ComboBox1"] = GetParam().text;
  calc.UnitChange();
  EXPECT_EQ(calc.InductanceFactor(), GetParam().factor);
}

// Typed text is matched ignoring case and surrounding blanks, and it overrides the selected item.
// Text that names no unit follows the selected item, or gives 1.0 when nothing is selected.
INSTANTIATE_TEST_SUITE_P(Texts, TypedUnitTest,
                         testing::Values(TypedUnit{"StartUp", "uH", -1, 1.0},
                                         TypedUnit{"TypedMilli", "mH", 1, 1000},
                                         TypedUnit{"TypedNanoLowerCase", " nh ", -1, 1.0 / 1000},
                                         TypedUnit{"TypedMicroUpperCase", "UH", 2, 1.0},
                                         TypedUnit{"OtherTextFollowsItem", "m", 2, 1000},
                                         TypedUnit{"OtherTextNoItem", "henry", -1, 1.0},
                                         TypedUnit{"EmptyFollowsItem", "", 0, 1.0 / 1000},
                                         TypedUnit{"PickedItem", "nH", 0, 1.0 / 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lctune::window
