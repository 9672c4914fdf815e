// The designer's inputs and a design file's: the keys are the designer's
// boxes in its order, a window's texts go into a file and back unchanged,
// and what the designer refuses in a file is named by its key and text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "keep/design_file.h"
#include "window/designer_description.h"
#include "window/designer_file.h"

namespace {

namespace window = lctune::window;
using lctune::keep::Design;

// "InductanceEdit" -> "inductance", "VaricapCombo" -> "varicap".
std::string KeyOfBox(std::string_view box) {
  for (std::string_view suffix : {"Edit", "Combo"}) {
    if (box.ends_with(suffix)) box.remove_suffix(suffix.size());
  }
  std::string key(box);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

TEST(DesignerFile, TheKeysAreTheDesignersBoxesInItsOrder) {
  ASSERT_EQ(lctune::keep::kInputKeys.size(), window::kDesignerInputs.size());
  for (std::size_t i = 0; i < window::kDesignerInputs.size(); ++i) {
    EXPECT_EQ(lctune::keep::kInputKeys[i], KeyOfBox(window::kDesignerInputs[i].box)) << i;
  }
  EXPECT_EQ(lctune::keep::kUnitKey, KeyOfBox(window::kDesignerUnit));
}

// The unit kept is the one the inductance is read in.
TEST(DesignerFile, AWindowsTextsGoIntoAFileAndBack) {
  const Design initial = window::InitialDesign();
  const struct {
    std::string unit;
    int selected;
    std::string kept;
  } units[] = {{"nH", 2, "nH"}, {"MH", -1, "mH"}, {"", 0, "nH"}, {"pH", -1, "uH"}};
  for (const auto& u : units) {
    window::DesignerTyped typed = window::TypedOf(initial);
    typed.boxes[window::kBand] = "7..7,2M";
    typed.unit = u.unit;
    typed.unitSelected = u.selected;
    typed.separator = ',';
    const Design d = window::DesignOf(typed);
    EXPECT_EQ(d.unit, u.kept) << u.unit;
    EXPECT_EQ(d.separator, ',');
    const window::DesignerTyped back = window::TypedOf(d);
    EXPECT_EQ(back.boxes, typed.boxes);
    EXPECT_EQ(window::DesignOf(back), d);
  }
}

TEST(DesignerFile, TheDesignersFirstInputsHaveNoFault) {
  EXPECT_TRUE(window::DesignFaults(window::InitialDesign()).empty());
}

TEST(DesignerFile, AFaultIsNamedByItsKeyAndText) {
  const struct {
    std::size_t input;
    std::string text, where, what;
  } cases[] = {
      {window::kL, "0", "/inputs/inductance", "0: L must be above 0 uH"},
      {window::kL, "", "/inputs/inductance", "(nothing): not an inductance"},
      {window::kStray, "4.7uH", "/inputs/stray",
       "4.7uH: an inductance, where a capacitance is wanted"},
      {window::kVaricap, "BB999", "/inputs/varicap", "BB999: no such sample type, nor custom"},
      {window::kVolts, "8..1", "/inputs/volts", "8..1: the range must rise (V0..V1, V0 < V1)"},
      {window::kLayout, "both", "/inputs/layout", "both: not across or series"},
      {window::kBand, "7.2..7", "/inputs/band",
       "7.2..7: the band must rise from above 0 (fmin..fmax, 0 < fmin < fmax)"},
      {window::kSeries, "E7", "/inputs/series", "E7: not E6 to E192"},
      {window::kStep, "0.01", "/inputs/step", "0.01: over 201 rows; a step of 0.05 V fits"},
  };
  for (const auto& c : cases) {
    Design d = window::InitialDesign();
    d.inputs[c.input] = c.text;
    const auto faults = window::DesignFaults(d);
    ASSERT_EQ(faults.size(), 1u) << c.where << " " << c.text;
    EXPECT_EQ(faults[0].input, c.input);
    EXPECT_EQ(faults[0].fault.where, c.where);
    EXPECT_EQ(faults[0].fault.what, c.what);
  }
  Design unit = window::InitialDesign();
  unit.unit = "pH";
  const auto faults = window::DesignFaults(unit);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].fault.Text(), "/inputs/unit: pH: not nH, uH or mH");
}

// The command line reads a bare number in uH: the text goes as typed where
// it reads the same there.
TEST(DesignerFile, TheInductanceReadsTheSameOnTheCommandLine) {
  const struct {
    std::string text, unit, given;
  } cases[] = {
      {"10", "uH", "10"},   {"4u7", "nH", "4u7"},  {"100nH", "mH", "100nH"},
      {"100", "nH", "0,1"}, {"2,5", "mH", "2500"},
  };
  for (const auto& c : cases) {
    Design d = window::InitialDesign();
    d.inputs[window::kL] = c.text;
    d.unit = c.unit;
    d.separator = ',';
    EXPECT_EQ(window::CommandLineInductance(d), c.given) << c.text;
  }
}

}  // namespace
