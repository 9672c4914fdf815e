// What a user does in the tuning designer and what it must then show, written
// once for every front end like scenarios.h: the in-memory driver here, and
// later the Qt, Win32 and browser ones. Each scenario opens the designer from
// a main window holding `mainWindow` ("Edit1|ComboBox1|Edit2"), then runs its
// steps; a step acts, then checks what it lists. A step shows no message box
// unless it checks one.
//
// Every figure below was computed by the MPFR oracle (tests/design_oracle),
// never by the program: designer_oracle_test re-derives each one from the
// designs in kOracleDesigns and fails when a text here differs.
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string_view>

namespace lctune::scenarios::designer {

enum class Act {
  Look,   // nothing: check the window as it opened
  Type,   // replace the text of the box `target` with `value`
  Pick,   // pick the list item `value` of the combo box `target`
  Click,  // press the button `target`
};

enum class Expect {
  None,
  Text,       // the control's text is `value`
  Contains,   // the control's text holds `value`
  Line,       // one of the control's lines ("\n" apart) is `value`
  Colour,     // the box's colour is `value` ("clAqua", "clYellow", "clWindow")
  Clipboard,  // the clipboard holds `value`
  Box,        // one message box showed, with the text `value`
  Plot,       // "drawn": the step drew the picture anew; "kept": it kept the last one
  Columns,    // the memo shows a table: each tab-separated column starts at one x
  Wrapped,    // the memo shows prose: every line reads without scrolling sideways
};

struct Check {
  Expect what = Expect::None;
  std::string_view control = {};
  std::string_view value = {};
};

struct Step {
  Act act;
  std::string_view target = {};
  std::string_view value = {};
  std::array<Check, 12> checks = {};
};

struct Scenario {
  std::string_view name;  // letters, digits and underscores: a test name
  std::string_view mainWindow;
  std::span<const Step> steps;
  char separator = '.';
  bool clipboardTakes = true;  // false: the system refuses every copy
};

inline void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

// --- the designs the oracle computed --------------------------------------

// A tuning design with the figures the designer shows for it: min and max f
// at the range's ends, Kvco over 500 even points, six significant digits.
struct OracleDesign {
  std::string_view name;
  std::array<double, 8> points;  // V, C pairs
  int count;                     // of pairs; three fit the junction curve where one fits
  double L, Cs, V0, V1;          // uH, pF, volts
  int layout = 0;                // 0 none, 1 across, 2 series
  double trimmer = 0, padder = 0;
  char separator = '.';
  std::string_view minF, maxF, kvcoMin, kvcoMax, ratio, mean;
  double step = 0;              // the table's rows; 0: no table checked
  std::string_view table = {};  // its text, header first, tab-separated
};

// BB135 (0.5 V 19 pF, 5 V 8 pF, 10 V 4.5 pF) on 1 uH with 5 pF stray.
inline constexpr OracleDesign kBB135 = {
    .name = "BB135",
    .points = {0.5, 19, 5, 8, 10, 4.5},
    .count = 3,
    .L = 1,
    .Cs = 5,
    .V0 = 0.5,
    .V1 = 10,
    .minF = "32.4874",
    .maxF = "51.6367",
    .kvcoMin = "1.15066",
    .kvcoMax = "3.43807",
    .ratio = "2.98792",
    .mean = "1.98898",
    .step = 2.5,
    .table =
        "V (V)\tC (pF)\tf (MHz)\tKvco (MHz/V)\n"
        "0.500000\t19.0000\t32.4874\t3.43807\n"
        "3.00000\t11.0170\t39.7676\t2.46293\n"
        "5.50000\t7.46206\t45.0843\t1.83253\n"
        "8.00000\t5.50904\t49.0952\t1.40203\n"
        "10.0000\t4.50000\t51.6367\t1.15066",
};

// The same varicap on 4.7 nH with 12 pF stray, read with a decimal comma.
inline constexpr OracleDesign kBB135Nano = {
    .name = "BB135_4n7",
    .points = {0.5, 19, 5, 8, 10, 4.5},
    .count = 3,
    .L = 0.0047,
    .Cs = 12,
    .V0 = 0.5,
    .V1 = 10,
    .separator = ',',
    .minF = "416,956",
    .maxF = "571,517",
    .kvcoMin = "7,33257",
    .kvcoMax = "34,1617",
    .ratio = "4,65890",
    .mean = "15,8270",
};

// Four custom points: the interpolated curve, over their span.
inline constexpr OracleDesign kFourPoints = {
    .name = "FourPoints",
    .points = {1, 20, 4, 10, 8, 5, 10, 4},
    .count = 4,
    .L = 1,
    .Cs = 5,
    .V0 = 1,
    .V1 = 10,
    .minF = "31.8310",
    .maxF = "53.0516",
    .kvcoMin = "1.07282",
    .kvcoMax = "3.25790",
    .ratio = "3.03676",
    .mean = "1.86953",
};

// BB135 on 10 uH fitted to 7..7.2 MHz: the across solution first, its parts
// snapped to E12, and the curve those parts give.
inline constexpr std::string_view kFitTrimmer = "100";
inline constexpr std::string_view kFitPadder = "82";
inline constexpr OracleDesign kBB135Fitted = {
    .name = "BB135_fitted",
    .points = {0.5, 19, 5, 8, 10, 4.5},
    .count = 3,
    .L = 10,
    .Cs = 5,
    .V0 = 0.5,
    .V1 = 10,
    .layout = 1,
    .trimmer = 100,  // kFitTrimmer
    .padder = 82,    // kFitPadder
    .minF = "6.87783",
    .maxF = "7.05121",
    .kvcoMin = "0.00566410",
    .kvcoMax = "0.0542952",
    .ratio = "9.58583",
    .mean = "0.0175366",
};
inline constexpr double kFitFmin = 7, kFitFmax = 7.2;

// BB135 on 1 uH cannot reach 7..7.2 MHz: the total C the band's ends need,
// and the L range within which a trimmer and a padder would do.
inline constexpr std::string_view kNoFitCAtFmin = "516.945";
inline constexpr std::string_view kNoFitCAtFmax = "488.625";
inline constexpr std::string_view kNoFitLFrom = "1.95312";
inline constexpr std::string_view kNoFitLTo = "77.6125";

// BB200's points span 0.5 V to 10 V.
inline constexpr std::string_view kBB200Outside =
    "the interpolated curve knows 0.5 V to 10 V only: 0.2 V is outside";
inline constexpr std::string_view kBB200OutsideNamed =
    "Tuning V: the interpolated curve knows 0.5 V to 10 V only: 0.2 V is outside";
inline constexpr std::string_view kBandNeededText = "a wanted band is needed to fit, e.g. 7..7.2M";

// BB135's junction curve as a SPICE diode.
inline constexpr std::string_view kBB135Spice = ".model BB135 D(CJO=21.8685p VJ=4.65863 M=1.37918)";

inline constexpr std::array kOracleDesigns = {&kBB135, &kBB135Nano, &kFourPoints, &kBB135Fitted};

// --- the scenarios ---------------------------------------------------------

using enum Act;
using enum Expect;

inline constexpr std::array kOpensFromTheMainWindow = {
    Step{.act = Look,
         .checks = {{{Text, "InductanceEdit", "1"},
                     {Text, "UnitCombo", "uH"},
                     {Text, "StrayEdit", "5"},
                     {Text, "MinFEdit", kBB135.minF},
                     {Text, "MaxFEdit", kBB135.maxF},
                     {Text, "KvcoMinEdit", kBB135.kvcoMin},
                     {Text, "KvcoMaxEdit", kBB135.kvcoMax},
                     {Text, "KvcoRatioEdit", kBB135.ratio},
                     {Text, "KvcoMeanEdit", kBB135.mean},
                     {Text, "ModelEdit", "junction"},
                     {Plot, "", "drawn"},
                     {Text, "FiguresStatus", ""}}}},
    Step{.act = Look,
         .checks = {{{Colour, "InductanceEdit", "clAqua"},
                     {Colour, "StrayEdit", "clAqua"},
                     {Colour, "VoltsEdit", "clAqua"},
                     {Colour, "StepEdit", "clAqua"},
                     {Colour, "BandEdit", "clWindow"},
                     {Colour, "TrimmerEdit", "clWindow"},
                     {Colour, "PointsEdit", "clWindow"},
                     {Colour, "MinFEdit", "clYellow"},
                     {Colour, "KvcoMeanEdit", "clYellow"},
                     {Plot, "", "kept"}}}},
};

inline constexpr std::array kOpensWithTheMainWindowsUnit = {
    Step{.act = Look,
         .checks = {{{Text, "InductanceEdit", "4,7"},
                     {Text, "UnitCombo", "nH"},
                     {Text, "StrayEdit", "12"},
                     {Text, "MinFEdit", kBB135Nano.minF},
                     {Text, "MaxFEdit", kBB135Nano.maxF},
                     {Text, "KvcoMinEdit", kBB135Nano.kvcoMin},
                     {Text, "KvcoMaxEdit", kBB135Nano.kvcoMax},
                     {Text, "KvcoRatioEdit", kBB135Nano.ratio},
                     {Text, "KvcoMeanEdit", kBB135Nano.mean}}}},
};

// Boxes that hold no number leave the designer's own initial texts.
inline constexpr std::array kMainWindowHoldsNoNumbers = {
    Step{.act = Look,
         .checks = {{{Text, "InductanceEdit", "1"},
                     {Text, "UnitCombo", "uH"},
                     {Text, "StrayEdit", "5"},
                     {Text, "MinFEdit", kBB135.minF}}}},
};

inline constexpr std::array kBadTextShowsAtItsBox = {
    Step{.act = Type,
         .target = "InductanceEdit",
         .value = "abc",
         .checks = {{{Text, "InductanceStatus", "abc: not an inductance"},
                     {Text, "FiguresStatus", "Inductance: abc: not an inductance"},
                     {Text, "MinFEdit", ""},
                     {Text, "TableMemo", ""},
                     {Plot, "", "kept"},
                     {Colour, "InductanceEdit", "clWindow"},
                     {Colour, "MinFEdit", "clWindow"}}}},
    // Two wrong boxes: each says its own; the figures line names the first.
    Step{.act = Type,
         .target = "VoltsEdit",
         .value = "10..1",
         .checks = {{{Text, "VoltsStatus", "10..1: the range must rise (V0..V1, V0 < V1)"},
                     {Text, "InductanceStatus", "abc: not an inductance"},
                     {Text, "FiguresStatus", "Inductance: abc: not an inductance"},
                     {Plot, "", "kept"}}}},
    Step{.act = Type,
         .target = "InductanceEdit",
         .value = "1",
         .checks = {{{Text, "InductanceStatus", ""},
                     {Text, "FiguresStatus",
                      "Tuning V: 10..1: the range must rise (V0..V1, V0 < V1)"},
                     {Plot, "", "kept"}}}},
    Step{.act = Type,
         .target = "VoltsEdit",
         .value = "0.5..10",
         .checks = {{{Text, "VoltsStatus", ""},
                     {Text, "FiguresStatus", ""},
                     {Text, "MinFEdit", kBB135.minF},
                     {Plot, "", "drawn"},
                     {Colour, "InductanceEdit", "clAqua"}}}},
    // The boxes only the fit reads are checked as they are typed; the curve stands.
    Step{.act = Type,
         .target = "SeriesCombo",
         .value = "E7",
         .checks = {{{Text, "SeriesStatus", "E7: not E6 to E192"},
                     {Text, "FiguresStatus", "Series: E7: not E6 to E192"},
                     {Text, "MinFEdit", kBB135.minF}}}},
    Step{.act = Type,
         .target = "TolerancesEdit",
         .value = "R=5%",
         .checks = {{{Text, "TolerancesStatus", "r: not L, C or varicap"},
                     {Text, "SeriesStatus", "E7: not E6 to E192"}}}},
    Step{.act = Type,
         .target = "StepEdit",
         .value = "0",
         .checks = {{{Text, "StepStatus",
                      "0: not a step above 0 that gives 1000001 points or fewer"},
                     {Text, "MinFEdit", ""},
                     {Plot, "", "kept"}}}},
    Step{.act = Type,
         .target = "StrayEdit",
         .value = "-1",
         .checks = {{{Text, "StrayStatus", "the stray C must be 0 pF or more"}}}},
    // A wrong text that nothing reads: a part while the layout is none.
    Step{.act = Type,
         .target = "TrimmerEdit",
         .value = "x",
         .checks = {{{Text, "TrimmerStatus", ""}}}},
    Step{.act = Pick,
         .target = "LayoutCombo",
         .value = "across",
         .checks = {{{Text, "TrimmerStatus", "x: not a capacitance"}, {Text, "LayoutStatus", ""}}}},
};

inline constexpr std::array kSamplePickChangesTheCurve = {
    Step{.act = Pick,
         .target = "VaricapCombo",
         .value = "BB200",
         .checks = {{{Text, "ModelEdit", "interpolated"},
                     {Contains, "FiguresStatus", "; the curve is interpolated"},
                     {Contains, "FiguresStatus", "BB200: no junction curve"},
                     {Plot, "", "drawn"}}}},
    Step{.act = Pick,
         .target = "VaricapCombo",
         .value = "BB135",
         .checks = {{{Text, "ModelEdit", "junction"},
                     {Text, "FiguresStatus", ""},
                     {Text, "MinFEdit", kBB135.minF}}}},
    Step{.act = Type,
         .target = "VaricapCombo",
         .value = "BB999",
         .checks = {{{Text, "VaricapStatus", "BB999: no such sample type, nor custom"},
                     {Plot, "", "kept"}}}},
};

inline constexpr std::array kCustomPoints = {
    Step{.act = Pick, .target = "VaricapCombo", .value = "custom"},
    Step{.act = Type,
         .target = "PointsEdit",
         .value = "0.5:19p,5:8p,10:4.5p",
         .checks = {{{Text, "ModelEdit", "junction"},
                     {Text, "MinFEdit", kBB135.minF},
                     {Text, "PointsStatus", ""},
                     {Colour, "PointsEdit", "clAqua"}}}},
    // With no voltage range typed, the points' span, as lctune-cli takes it.
    Step{.act = Type, .target = "VoltsEdit", .value = ""},
    Step{.act = Type,
         .target = "PointsEdit",
         .value = "1:20p,4:10p,8:5p,10:4p",
         .checks = {{{Text, "ModelEdit", "interpolated"},
                     {Text, "MinFEdit", kFourPoints.minF},
                     {Text, "MaxFEdit", kFourPoints.maxF},
                     {Text, "KvcoMinEdit", kFourPoints.kvcoMin},
                     {Text, "KvcoMaxEdit", kFourPoints.kvcoMax},
                     {Text, "KvcoRatioEdit", kFourPoints.ratio},
                     {Text, "KvcoMeanEdit", kFourPoints.mean},
                     {Colour, "VoltsEdit", "clWindow"}}}},
    // Beyond what the interpolated curve knows.
    Step{.act = Type,
         .target = "VoltsEdit",
         .value = "0.5..10",
         .checks = {{{Text, "VoltsStatus",
                      "the interpolated curve knows 1 V to 10 V only: 0.5 V is outside"},
                     {Plot, "", "kept"}}}},
    Step{.act = Type,
         .target = "PointsEdit",
         .value = "1:20p,4",
         .checks = {{{Text, "PointsStatus", "\"4\": a point is V:C, as in 0.5:19p"},
                     {Text, "MinFEdit", ""}}}},
};

inline constexpr std::array kFitToBand = {
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Text, "BandStatus", "a wanted band is needed to fit, e.g. 7..7.2M"},
                     {Text, "FitMemo",
                      "Wanted band: a wanted band is needed to fit, e.g. 7..7.2M"}}}},
    Step{.act = Type, .target = "BandEdit", .value = "7..7.2M"},
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Contains, "FitMemo", kNoFitCAtFmin},
                     {Contains, "FitMemo", kNoFitCAtFmax},
                     {Contains, "FitMemo", kNoFitLFrom},
                     {Contains, "FitMemo", kNoFitLTo},
                     {Text, "TrimmerEdit", ""},
                     {Text, "LayoutCombo", "none"},
                     {Colour, "BandEdit", "clAqua"}}}},
    Step{.act = Type, .target = "InductanceEdit", .value = "10"},
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Text, "LayoutCombo", "across"},
                     {Text, "TrimmerEdit", kFitTrimmer},
                     {Text, "PadderEdit", kFitPadder},
                     {Line, "FitMemo", "Solution 1: across"},
                     {Line, "FitMemo", "Solution 2: series"},
                     {Text, "MinFEdit", kBB135Fitted.minF},
                     {Text, "MaxFEdit", kBB135Fitted.maxF},
                     {Colour, "TrimmerEdit", "clYellow"},
                     {Colour, "PadderEdit", "clYellow"},
                     {Colour, "BandEdit", "clAqua"},
                     {Colour, "InductanceEdit", "clAqua"},
                     {Plot, "", "drawn"}}}},
    // The next change colours the parts as inputs again.
    Step{.act = Type,
         .target = "StrayEdit",
         .value = "5.0",
         .checks = {{{Colour, "TrimmerEdit", "clAqua"}, {Text, "MinFEdit", kBB135Fitted.minF}}}},
};

inline constexpr std::array kCopies = {
    Step{.act = Type, .target = "StepEdit", .value = "2.5"},
    Step{.act = Click, .target = "CopyTableButton", .checks = {{{Clipboard, "", kBB135.table}}}},
    Step{.act = Look, .checks = {{{Text, "TableMemo", kBB135.table}}}},
    Step{.act = Click, .target = "CopySpiceButton", .checks = {{{Clipboard, "", kBB135Spice}}}},
    Step{.act = Pick, .target = "VaricapCombo", .value = "BB200"},
    Step{.act = Click,
         .target = "CopySpiceButton",
         .checks = {{{Box, "",
                      "a SPICE diode model needs the junction curve; BB200's is interpolated"},
                     {Clipboard, "", kBB135Spice}}}},
    Step{.act = Type, .target = "StrayEdit", .value = "q"},
    Step{.act = Click,
         .target = "CopyTableButton",
         .checks = {{{Box, "", "Nothing to copy: Stray C: q: not a capacitance"}}}},
};

// A µ as a keyboard types it (AltGr+M on a German one): the box's own prefix,
// whatever the unit list says.
inline constexpr std::array kTypedMicro = {
    Step{.act = Pick, .target = "UnitCombo", .value = "nH"},
    Step{.act = Type,
         .target = "InductanceEdit",
         .value = "1\u00b5",
         .checks = {{{Text, "InductanceEdit", "1\u00b5"},
                     {Text, "InductanceStatus", ""},
                     {Text, "MinFEdit", kBB135.minF},
                     {Text, "MaxFEdit", kBB135.maxF},
                     {Plot, "", "drawn"}}}},
    Step{.act = Type,
         .target = "InductanceEdit",
         .value = "1\u00b5x",
         .checks = {{{Text, "InductanceStatus", "1\u00b5x: not an inductance"},
                     {Text, "FiguresStatus", "Inductance: 1\u00b5x: not an inductance"}}}},
};

// A band wider than the varicap's swing: the reason, with its "²", wraps.
inline constexpr std::array kReasonWraps = {
    Step{.act = Type, .target = "BandEdit", .value = "5..10M"},
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Contains, "FitMemo", "(fmax/fmin)\u00b2 = 4.00000"},
                     {Wrapped, "FitMemo"},
                     {Text, "TrimmerEdit", ""}}}},
    // A design that fits: its parts as a table, beside the tuning table.
    Step{.act = Type, .target = "BandEdit", .value = "7..7.2M"},
    Step{.act = Type, .target = "InductanceEdit", .value = "10"},
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Line, "FitMemo", "Solution 1: across"},
                     {Columns, "FitMemo"},
                     {Columns, "TableMemo"}}}},
};

// A fault found while drawing stays beside its box, and first, through a fit.
inline constexpr std::array kDrawingFaultThroughFit = {
    Step{.act = Pick, .target = "VaricapCombo", .value = "BB200"},
    Step{.act = Type,
         .target = "VoltsEdit",
         .value = "0.2..10",
         .checks = {{{Text, "VoltsStatus", kBB200Outside},
                     {Text, "FiguresStatus", kBB200OutsideNamed},
                     {Text, "MinFEdit", ""},
                     {Plot, "", "kept"}}}},
    Step{.act = Click,
         .target = "FitButton",
         .checks = {{{Text, "VoltsStatus", kBB200Outside},
                     {Text, "FiguresStatus", kBB200OutsideNamed},
                     {Text, "FitMemo", kBB200OutsideNamed},
                     {Text, "BandStatus", kBandNeededText},
                     {Plot, "", "kept"}}}},
};

// A step too fine for a table the window can redraw as it is typed.
inline constexpr std::array kStepTooFine = {
    Step{.act = Type,
         .target = "StepEdit",
         .value = "0.00001",
         .checks = {{{Text, "StepStatus", "0.00001: over 201 rows; a step of 0.05 V fits"},
                     {Text, "FiguresStatus",
                      "Table step: 0.00001: over 201 rows; a step of 0.05 V fits"},
                     {Text, "TableMemo", ""},
                     {Plot, "", "kept"}}}},
    // 0.5..10 V in steps of 0.0475 V: exactly 201 rows.
    Step{.act = Type,
         .target = "StepEdit",
         .value = "0.0475",
         .checks = {{{Text, "StepStatus", ""},
                     {Line, "TableMemo", "10.0000\t4.50000\t51.6367\t1.15066"},
                     {Columns, "TableMemo"},
                     {Plot, "", "drawn"}}}},
};

inline constexpr std::array kClipboardRefuses = {
    Step{.act = Click,
         .target = "CopyTableButton",
         .checks = {{{Box, "", "The clipboard would not take the text; nothing was copied."},
                     {Clipboard, "", ""}}}},
};

inline constexpr std::array kScenarios = {
    Scenario{"OpensFromTheMainWindow", "1|uH|5", kOpensFromTheMainWindow},
    Scenario{"OpensWithTheMainWindowsUnit", "4,7|nH|12", kOpensWithTheMainWindowsUnit, ','},
    Scenario{"MainWindowHoldsNoNumbers", "abc|mH|", kMainWindowHoldsNoNumbers},
    Scenario{"BadTextShowsAtItsBox", "1|uH|5", kBadTextShowsAtItsBox},
    Scenario{"SamplePickChangesTheCurve", "1|uH|5", kSamplePickChangesTheCurve},
    Scenario{"CustomPoints", "1|uH|5", kCustomPoints},
    Scenario{"FitToBand", "1|uH|5", kFitToBand},
    Scenario{"Copies", "1|uH|5", kCopies},
    Scenario{"ClipboardRefuses", "1|uH|5", kClipboardRefuses, '.', false},
    Scenario{"TypedMicro", "1|uH|5", kTypedMicro},
    Scenario{"ReasonWraps", "1|uH|5", kReasonWraps},
    Scenario{"DrawingFaultThroughFit", "1|uH|5", kDrawingFaultThroughFit},
    Scenario{"StepTooFine", "1|uH|5", kStepTooFine},
};

}  // namespace lctune::scenarios::designer
