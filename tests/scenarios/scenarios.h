// What a user does with the calculator and what the window must then show,
// written once and driven through every real front end: the Qt window in
// process, lctune.exe from a second process under Wine, and the page in a
// headless browser (which reads this table exported as JSON).
//
// A step acts, then checks: the modal box it showed (exactly one when `box`
// has a title, none otherwise), and afterwards the six boxes' texts, their
// colours and the unit selector's text where given.
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string_view>

namespace lctune::scenarios {

enum class Act {
  Look,      // nothing: check the window as it stands
  Type,      // replace the text of `target` (Edit1 ... Edit6) with `value`
  Click,     // press the button `target`
  Pick,      // pick the unit selector's list item `value` ("0" nH, "1" uH, "2" mH)
  TypeUnit,  // replace the unit selector's text with `value`, key by key
};

// The one place where the front ends differ on purpose: an error box is
// captioned with the application title, which each takes from the name of
// its own program file; a driver puts its title where this stands.
inline constexpr std::string_view kApplicationTitle = "{title}";

struct Box {
  std::string_view title;  // empty: the step shows no box
  std::string_view text;
  bool stopIcon = false;     // the stop icon, else none
  std::string_view colours;  // the six boxes' colours while it shows
};

struct Step {
  Act act;
  std::string_view target = {};
  std::string_view value = {};
  std::string_view texts = {};    // Edit1 ... Edit6 joined by "|"; empty: unchecked
  std::string_view colours = {};  // W clWindow, A aqua, Y yellow, Edit1 ... Edit6
  Box box = {};
  std::string_view unit = {};  // the unit selector's text; empty: unchecked
};

struct Scenario {
  std::string_view name;  // letters, digits and underscores: a test name
  std::span<const Step> steps;
};

// GoogleTest prints a failing scenario by its name.
inline void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

inline constexpr std::string_view kDataError =
    "Please put a value in all boxes highlighted in blue to allow this calculation.";

using enum Act;

inline constexpr std::array kStartUp = {
    Step{.act = Look, .texts = "1|5|415|10||", .colours = "WWWWWW", .unit = "uH"},
    Step{
        .act = Click, .target = "Button1", .texts = "1|5|415|10|7.766|41.094", .colours = "AAAAYY"},
};

inline constexpr std::array kUnitRepeats = {
    Step{.act = Click, .target = "Button1", .texts = "1|5|415|10|7.766|41.094"},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "0",
         .texts = "1|5|415|10|245.581|1299.495",
         .colours = "AAAAYY",
         .unit = "nH"},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "2",
         .texts = "1|5|415|10|0.246|1.299",
         .colours = "AAAAYY",
         .unit = "mH"},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "1",
         .texts = "1|5|415|10|7.766|41.094",
         .unit = "uH"},
};

inline constexpr std::array kInductanceInPickedUnit = {
    Step{.act = Type, .target = "Edit1", .value = ""},
    Step{.act = Type, .target = "Edit3", .value = ""},
    Step{.act = Type, .target = "Edit5", .value = ""},
    Step{.act = Type, .target = "Edit6", .value = "41.094"},
    Step{.act = Click, .target = "Button5", .texts = "1.000|5||10||41.094", .colours = "YAWAWA"},
    Step{.act = Pick, .target = "ComboBox1", .value = "0", .texts = "999.982|5||10||41.094"},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "2",
         .texts = "0.001|5||10||41.094",
         .colours = "YAWAWA"},
};

inline constexpr std::array kTypedUnit = {
    Step{.act = Click, .target = "Button1"},
    Step{.act = TypeUnit,
         .target = "ComboBox1",
         .value = "mH",
         .texts = "1|5|415|10|0.246|1.299",
         .unit = "mH"},
    Step{.act = TypeUnit,
         .target = "ComboBox1",
         .value = " NH ",
         .texts = "1|5|415|10|245.581|1299.495",
         .unit = " NH "},
    // Text that names no item follows the selected item: none, so microhenries.
    Step{.act = TypeUnit,
         .target = "ComboBox1",
         .value = "henry",
         .texts = "1|5|415|10|7.766|41.094"},
};

inline constexpr std::array kUnreadBoxesMayHoldAnything = {
    Step{.act = Type, .target = "Edit2", .value = "abc"},
    Step{.act = Type, .target = "Edit3", .value = "xyz"},
    Step{.act = Type, .target = "Edit5", .value = "q"},
    Step{.act = Type, .target = "Edit6", .value = "41.094"},
    Step{
        .act = Click, .target = "Button2", .texts = "1|5.000|xyz|10|q|41.094", .colours = "AYWAWA"},
    Step{.act = Type, .target = "Edit1", .value = ""},
    Step{.act = Type, .target = "Edit2", .value = "5"},
    Step{
        .act = Click, .target = "Button5", .texts = "1.000|5|xyz|10|q|41.094", .colours = "YAWAWA"},
};

inline constexpr std::array kMissingValue = {
    Step{.act = Type, .target = "Edit6", .value = ""},
    Step{.act = Click,
         .target = "Button2",
         .texts = "1|5|415|10||",
         .colours = "WWWWWW",
         .box = {"Data Error", kDataError, false, "AWWAWA"}},
};

inline constexpr std::array kTuningCapacitances = {
    Step{.act = Type, .target = "Edit5", .value = "7.766"},
    Step{.act = Type, .target = "Edit6", .value = "41.094"},
    Step{.act = Click,
         .target = "Button4",
         .texts = "1|5|414.996|10.000|7.766|41.094",
         .colours = "AAYYAA"},
};

inline constexpr std::array kBadText = {
    Step{.act = Type, .target = "Edit1", .value = "abc"},
    Step{.act = Type, .target = "Edit5", .value = "7.766"},
    Step{.act = Type, .target = "Edit6", .value = "41.094"},
    Step{.act = Click,
         .target = "Button4",
         .texts = "abc|5|||7.766|41.094",
         .colours = "AAWWAA",
         .box = {kApplicationTitle, "'abc' is not a valid floating point value.", true, "AAWWAA"}},
    // The program goes on.
    Step{.act = Type, .target = "Edit1", .value = "1"},
    Step{.act = Click,
         .target = "Button4",
         .texts = "1|5|414.996|10.000|7.766|41.094",
         .colours = "AAYYAA"},
};

inline constexpr std::array kArithmeticFaults = {
    Step{.act = Click, .target = "Button1", .texts = "1|5|415|10|7.766|41.094"},
    Step{.act = Type, .target = "Edit1", .value = "0"},
    Step{.act = Click,
         .target = "Button1",
         .texts = "0|5|415|10|7.766|41.094",
         .colours = "AAAAWW",
         .box = {kApplicationTitle, "Floating point division by zero.", true, "AAAAWW"}},
    Step{.act = Type, .target = "Edit1", .value = "1"},
    Step{.act = Type, .target = "Edit3", .value = "-10"},
    Step{.act = Click,
         .target = "Button1",
         .texts = "1|5|-10|10|7.766|41.094",
         .colours = "AAAAWW",
         .box = {kApplicationTitle, "Invalid floating point operation.", true, "AAAAWW"}},
    Step{.act = Type, .target = "Edit3", .value = "1e400"},
    Step{.act = Click,
         .target = "Button1",
         .box = {kApplicationTitle, "Floating point overflow.", true, "AAAAWW"}},
};

inline constexpr std::array kClearThenUnitChange = {
    Step{.act = Click, .target = "Button1"},
    Step{.act = Click, .target = "Button6", .texts = "|||||", .colours = "WWWWWW"},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "0",
         .texts = "|||||",
         .colours = "WWWWWW",
         .box = {"Data Error", kDataError, false, "AAAAWW"}},
};

inline constexpr std::array kClearBeforeAnyCalculation = {
    Step{.act = Click, .target = "Button6", .texts = "|||||"},
    Step{.act = Pick, .target = "ComboBox1", .value = "2", .texts = "|||||", .colours = "WWWWWW"},
    // The factor changed all the same.
    Step{.act = Type, .target = "Edit1", .value = "1"},
    Step{.act = Type, .target = "Edit2", .value = "5"},
    Step{.act = Type, .target = "Edit3", .value = "415"},
    Step{.act = Type, .target = "Edit4", .value = "10"},
    Step{.act = Click, .target = "Button1", .texts = "1|5|415|10|0.246|1.299"},
};

inline constexpr std::array kRepeatsTheLastCompleted = {
    Step{.act = Click, .target = "Button1"},
    Step{.act = Type, .target = "Edit6", .value = ""},
    Step{.act = Click, .target = "Button5", .box = {"Data Error", kDataError, false, "WAWAWA"}},
    Step{.act = Pick,
         .target = "ComboBox1",
         .value = "0",
         .texts = "1|5|415|10|245.581|1299.495",
         .colours = "AAAAYY"},
};

// Tab from the first focus (Edit1) visits these, then comes back to Edit1;
// each front end's suite checks this one list.
inline constexpr std::array<std::string_view, 14> kTabOrder = {
    "Edit1",   "Edit2", "Edit3",   "Edit4",   "Edit5",   "Edit6",   "Button1",
    "Button2", "Memo1", "Button3", "Button4", "Button5", "Button6", "ComboBox1"};

inline constexpr std::array<Scenario, 12> kScenarios = {{
    {"StartUpValues", kStartUp},
    {"UnitRepeatsTheCalculation", kUnitRepeats},
    {"InductanceInThePickedUnit", kInductanceInPickedUnit},
    {"TypedUnitCountsAsTheItemItNames", kTypedUnit},
    {"UnreadBoxesMayHoldAnything", kUnreadBoxesMayHoldAnything},
    {"MissingValueShowsTheDataError", kMissingValue},
    {"TuningCapacitances", kTuningCapacitances},
    {"BadTextIsReported", kBadText},
    {"ArithmeticFaultsKeepThePreviousResults", kArithmeticFaults},
    {"ClearThenAUnitChangeAsksForValues", kClearThenUnitChange},
    {"ClearBeforeAnyCalculation", kClearBeforeAnyCalculation},
    {"UnitChangeRepeatsTheLastCompleted", kRepeatsTheLastCompleted},
}};

}  // namespace lctune::scenarios
