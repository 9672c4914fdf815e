// The tuning designer, described once as data like the main window: its
// form, every control's class, name, place, size, tab order, caption or
// initial text and the handler its event calls (an edit's OnChange, a combo
// box's OnChange, a button's OnClick), and the few things the main window has
// no kind of: the picture (a paint box a back end draws a Plot into)
// and read-only boxes. A back end builds the window from this file alone.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "design/preferred.h"
#include "design/tank.h"
#include "design/varicap.h"
#include "window/window_description.h"

namespace lctune::window {

inline constexpr FormEntry kDesigner = {
    .name = "Designer",
    .cls = "TDesigner",
    .caption = "Tuning designer",
    // Made where it opens: no creation handler moves it, as the main
    // window's does, so every back end shows it at one place.
    .designedLeft = 40,
    .designedTop = 40,
    .clientWidth = 960,
    .clientHeight = 640,
    .fontFamily = kForm1.fontFamily,
    .fontPixelHeight = kForm1.fontPixelHeight,
    .listRowHeight = kForm1.listRowHeight,
    .listMaxRows = 11,  // every varicap item without a scroll bar
    .startLeft = 40,
    .startTop = 40,
    .onCreate = "DesignerCreate",
};

// How the main window opens it (see Opener).
inline constexpr std::string_view kOpenDesignerItem = "Tuning designer\u2026";
inline constexpr Shortcut kOpenDesignerShortcut = {true, true, 'D', "Ctrl+Shift+D"};
inline constexpr std::string_view kOpenDesignerHandler = "OpenDesigner";
inline constexpr std::string_view kDesignerOption = "--designer";
inline constexpr Opener kDesignerOpener = {kOpenDesignerItem, kOpenDesignerShortcut,
                                           kOpenDesignerHandler, kDesignerOption};

// Modeless beside the main window; closing it leaves the program running.
inline constexpr bool kDesignerModal = false;
inline constexpr bool kDesignerEndsProgram = false;

// The picture; what a screen reader reads for it is its name and the text
// alternative each SetPlot carries (its figures).
inline constexpr PaintBoxEntry kPicture = {"Picture", 424, 8, 528, 336, "Tuning curve"};

// Sizes the picture is drawn at: the paint box itself, the labels in the
// window's font, and the points of each curve.
inline constexpr int kPlotSamples = 500;

// The tuning table's rows at most: every keystroke redraws the table, and a
// back end lays out some 200 rows within a frame (0..10 V in 0.05 V steps).
inline constexpr int kTableRowsMax = 201;

// The list items. The varicaps are the sample table's types, then "custom"
// for typed points.
inline constexpr std::string_view kCustomVaricap = "custom";
inline constexpr auto kVaricapItems = [] {
  std::array<std::string_view, design::kSampleVaricaps.size() + 1> items{};
  for (std::size_t i = 0; i < design::kSampleVaricaps.size(); ++i)
    items[i] = design::kSampleVaricaps[i].name;
  items.back() = kCustomVaricap;
  return items;
}();
inline constexpr std::string_view kNoLayout = design::kLayoutNames[0].name;
inline constexpr auto kLayoutItems = design::NamesOf(design::kLayoutNames);
inline constexpr auto kSeriesItems = design::NamesOf(design::kSeriesNames);

// Each input box, the label below it that shows what is wrong with its text,
// and its name in the figures line and for a screen reader.
struct DesignerInput {
  std::string_view box, status, name;
};
inline constexpr std::array<DesignerInput, 14> kDesignerInputs = {{
    {"InductanceEdit", "InductanceStatus", "Inductance"},
    {"StrayEdit", "StrayStatus", "Stray C"},
    {"VaricapCombo", "VaricapStatus", "Varicap"},
    {"PointsEdit", "PointsStatus", "Points"},
    {"CpEdit", "CpStatus", "Cp"},
    {"PhiEdit", "PhiStatus", "phi"},
    {"VoltsEdit", "VoltsStatus", "Tuning V"},
    {"LayoutCombo", "LayoutStatus", "Layout"},
    {"TrimmerEdit", "TrimmerStatus", "Trimmer"},
    {"PadderEdit", "PadderStatus", "Padder"},
    {"BandEdit", "BandStatus", "Wanted band"},
    {"SeriesCombo", "SeriesStatus", "Series"},
    {"TolerancesEdit", "TolerancesStatus", "Tolerances"},
    {"StepEdit", "StepStatus", "Table step"},
}};
inline constexpr std::string_view kDesignerUnit = "UnitCombo";  // shares InductanceStatus

// The figures, each a read-only box the result fills (yellow), and the line
// below them that names a box whose text is wrong, or notes the curve used.
struct DesignerFigure {
  std::string_view box, name;
};
inline constexpr std::array<DesignerFigure, 7> kDesignerFigures = {{
    {"MinFEdit", "Min f"},
    {"MaxFEdit", "Max f"},
    {"ModelEdit", "Curve"},
    {"KvcoMinEdit", "Kvco min"},
    {"KvcoMaxEdit", "Kvco max"},
    {"KvcoRatioEdit", "Kvco ratio"},
    {"KvcoMeanEdit", "Kvco geometric mean"},
}};
inline constexpr std::string_view kFiguresStatus = "FiguresStatus";
inline constexpr std::string_view kTableMemo = "TableMemo";
inline constexpr std::string_view kFitMemo = "FitMemo";

// Boxes the user reads but does not type into; the memos among them scroll
// vertically. A memo's text is its lines joined by "\n".
inline constexpr std::array<std::string_view, 9> kReadOnly = {
    "MinFEdit",      "MaxFEdit",     "ModelEdit", "KvcoMinEdit", "KvcoMaxEdit",
    "KvcoRatioEdit", "KvcoMeanEdit", kTableMemo,  kFitMemo,
};
inline constexpr bool kReadOnlyMemosScroll = true;

namespace designer_layout {
// Inputs 40 pixels apart, their status labels just below.
constexpr int Row(int k) {
  return 8 + 40 * k;
}
constexpr int kBox = 104;  // the input boxes' left edge
}  // namespace designer_layout

// In tab order first, then the labels.
inline constexpr std::array kDesignerControls = [] {
  using namespace designer_layout;
  constexpr std::string_view change = "InputChange";
  return std::array{
      ControlEntry{TEdit, "InductanceEdit", kBox, Row(0), 81, 21, 0, "1", false, change},
      ControlEntry{TComboBox, "UnitCombo", kBox + 84, Row(0), 49, 21, 1, "uH", false, change,
                   kInductanceUnitNames},
      ControlEntry{TEdit, "StrayEdit", kBox, Row(1), 81, 21, 2, "5", false, change},
      ControlEntry{TComboBox, "VaricapCombo", kBox, Row(2), 97, 21, 3, "BB135", false, change,
                   kVaricapItems},
      ControlEntry{TEdit, "PointsEdit", kBox, Row(3), 209, 21, 4, "", false, change},
      ControlEntry{TEdit, "CpEdit", kBox, Row(4), 81, 21, 5, "", false, change},
      ControlEntry{TEdit, "PhiEdit", kBox, Row(5), 81, 21, 6, "", false, change},
      ControlEntry{TEdit, "VoltsEdit", kBox, Row(6), 81, 21, 7, "0.5..10", false, change},
      ControlEntry{TComboBox, "LayoutCombo", kBox, Row(7), 81, 21, 8, kNoLayout, false, change,
                   kLayoutItems},
      ControlEntry{TEdit, "TrimmerEdit", kBox, Row(8), 81, 21, 9, "", false, change},
      ControlEntry{TEdit, "PadderEdit", kBox, Row(9), 81, 21, 10, "", false, change},
      ControlEntry{TEdit, "BandEdit", kBox, Row(10), 81, 21, 11, "", false, change},
      ControlEntry{TComboBox, "SeriesCombo", kBox, Row(11), 81, 21, 12, "E12", false, change,
                   kSeriesItems},
      ControlEntry{TEdit, "TolerancesEdit", kBox, Row(12), 161, 21, 13, "", false, change},
      ControlEntry{TEdit, "StepEdit", kBox, Row(13), 81, 21, 14, "0.5", false, change},
      ControlEntry{TButton, "FitButton", 8, 576, 97, 21, 15, "Fit to band", false, "FitClick"},
      ControlEntry{TButton, "CopyTableButton", 112, 576, 97, 21, 16, "Copy table", false,
                   "CopyTableClick"},
      ControlEntry{TButton, "CopySpiceButton", 216, 576, 105, 21, 17, "Copy SPICE line", false,
                   "CopySpiceClick"},
      ControlEntry{TEdit, "MinFEdit", 488, 352, 65, 21, 18, ""},
      ControlEntry{TEdit, "MaxFEdit", 664, 352, 65, 21, 19, ""},
      ControlEntry{TEdit, "ModelEdit", 840, 352, 81, 21, 20, ""},
      ControlEntry{TEdit, "KvcoMinEdit", 488, 384, 65, 21, 21, ""},
      ControlEntry{TEdit, "KvcoMaxEdit", 664, 384, 65, 21, 22, ""},
      ControlEntry{TEdit, "KvcoRatioEdit", 840, 384, 65, 21, 23, ""},
      ControlEntry{TEdit, "KvcoMeanEdit", 488, 416, 65, 21, 24, ""},
      ControlEntry{TMemo, "TableMemo", 424, 464, 256, 168, 25, ""},
      ControlEntry{TMemo, "FitMemo", 688, 464, 264, 168, 26, ""},
      // The inputs' captions and units.
      ControlEntry{TLabel, "InductanceLabel", 8, Row(0) + 3, 49, 13, -1, "Inductance"},
      ControlEntry{TLabel, "StrayLabel", 8, Row(1) + 3, 36, 13, -1, "Stray C"},
      ControlEntry{TLabel, "StrayUnit", kBox + 84, Row(1) + 3, 12, 13, -1, "pF"},
      ControlEntry{TLabel, "VaricapLabel", 8, Row(2) + 3, 35, 13, -1, "Varicap"},
      ControlEntry{TLabel, "PointsLabel", 8, Row(3) + 3, 30, 13, -1, "Points"},
      ControlEntry{TLabel, "CpLabel", 8, Row(4) + 3, 13, 13, -1, "Cp"},
      ControlEntry{TLabel, "CpUnit", kBox + 84, Row(4) + 3, 12, 13, -1, "pF"},
      ControlEntry{TLabel, "PhiLabel", 8, Row(5) + 3, 15, 13, -1, "phi"},
      ControlEntry{TLabel, "PhiUnit", kBox + 84, Row(5) + 3, 7, 13, -1, "V"},
      ControlEntry{TLabel, "VoltsLabel", 8, Row(6) + 3, 43, 13, -1, "Tuning V"},
      ControlEntry{TLabel, "VoltsUnit", kBox + 84, Row(6) + 3, 7, 13, -1, "V"},
      ControlEntry{TLabel, "LayoutLabel", 8, Row(7) + 3, 32, 13, -1, "Layout"},
      ControlEntry{TLabel, "TrimmerLabel", 8, Row(8) + 3, 36, 13, -1, "Trimmer"},
      ControlEntry{TLabel, "TrimmerUnit", kBox + 84, Row(8) + 3, 12, 13, -1, "pF"},
      ControlEntry{TLabel, "PadderLabel", 8, Row(9) + 3, 34, 13, -1, "Padder"},
      ControlEntry{TLabel, "PadderUnit", kBox + 84, Row(9) + 3, 12, 13, -1, "pF"},
      ControlEntry{TLabel, "BandLabel", 8, Row(10) + 3, 61, 13, -1, "Wanted band"},
      ControlEntry{TLabel, "BandUnit", kBox + 84, Row(10) + 3, 22, 13, -1, "MHz"},
      ControlEntry{TLabel, "SeriesLabel", 8, Row(11) + 3, 30, 13, -1, "Series"},
      ControlEntry{TLabel, "TolerancesLabel", 8, Row(12) + 3, 52, 13, -1, "Tolerances"},
      ControlEntry{TLabel, "StepLabel", 8, Row(13) + 3, 51, 13, -1, "Table step"},
      ControlEntry{TLabel, "StepUnit", kBox + 84, Row(13) + 3, 7, 13, -1, "V"},
      // What is wrong with each input, empty while it reads.
      ControlEntry{TLabel, "InductanceStatus", kBox, Row(0) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "StrayStatus", kBox, Row(1) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "VaricapStatus", kBox, Row(2) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "PointsStatus", kBox, Row(3) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "CpStatus", kBox, Row(4) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "PhiStatus", kBox, Row(5) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "VoltsStatus", kBox, Row(6) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "LayoutStatus", kBox, Row(7) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "TrimmerStatus", kBox, Row(8) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "PadderStatus", kBox, Row(9) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "BandStatus", kBox, Row(10) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "SeriesStatus", kBox, Row(11) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "TolerancesStatus", kBox, Row(12) + 23, 312, 13, -1, ""},
      ControlEntry{TLabel, "StepStatus", kBox, Row(13) + 23, 312, 13, -1, ""},
      // The figures' captions and units, and the line that names a wrong box.
      ControlEntry{TLabel, "MinFLabel", 424, 355, 25, 13, -1, "Min f"},
      ControlEntry{TLabel, "MinFUnit", 556, 355, 22, 13, -1, "MHz"},
      ControlEntry{TLabel, "MaxFLabel", 600, 355, 28, 13, -1, "Max f"},
      ControlEntry{TLabel, "MaxFUnit", 732, 355, 22, 13, -1, "MHz"},
      ControlEntry{TLabel, "ModelLabel", 784, 355, 28, 13, -1, "Curve"},
      ControlEntry{TLabel, "KvcoMinLabel", 424, 387, 45, 13, -1, "Kvco min"},
      ControlEntry{TLabel, "KvcoMinUnit", 556, 387, 33, 13, -1, "MHz/V"},
      ControlEntry{TLabel, "KvcoMaxLabel", 600, 387, 48, 13, -1, "Kvco max"},
      ControlEntry{TLabel, "KvcoMaxUnit", 732, 387, 33, 13, -1, "MHz/V"},
      ControlEntry{TLabel, "KvcoRatioLabel", 784, 387, 25, 13, -1, "Ratio"},
      ControlEntry{TLabel, "KvcoMeanLabel", 424, 419, 51, 13, -1, "Kvco mean"},
      ControlEntry{TLabel, "KvcoMeanUnit", 556, 419, 33, 13, -1, "MHz/V"},
      ControlEntry{TLabel, "FiguresStatus", 424, 443, 528, 13, -1, ""},
  };
}();

// What a screen reader calls each control that takes the focus and is not
// read by its caption (the buttons are).
inline constexpr std::array kDesignerAccessibleNames = [] {
  std::array<AccessibleName, kDesignerInputs.size() + 1 + kDesignerFigures.size() + 2> names{};
  std::size_t n = 0;
  for (const DesignerInput& input : kDesignerInputs) names[n++] = {input.box, input.name};
  names[n++] = {kDesignerUnit, "Inductance unit"};
  for (const DesignerFigure& figure : kDesignerFigures) names[n++] = {figure.box, figure.name};
  names[n++] = {kTableMemo, "Tuning table"};
  names[n++] = {kFitMemo, "Fit to band result"};
  return names;
}();

// The designer as a back end builds it (see window_description.h).
inline constexpr std::array kDesignerPictures = {kPicture};

}  // namespace lctune::window
