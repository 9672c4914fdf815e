// The measure window, described as data like the others: a coil's L and
// stray C from resonances read with known capacitors (design/measure.h), the
// readings typed in one box, the results, each reading's residual, a
// picture of 1/f^2 against C with the fitted line, and a button that takes
// L and the stray C into the tuning designer.
#pragma once

#include <array>
#include <string_view>

#include "window/window_description.h"

namespace lctune::window {

// The font family, pixel height and list metrics come from kForm1, so this window's text matches
// the main window's. The onCreate name must be one of TMeasure's handlers, or its constructor
// throws.
inline constexpr FormEntry kMeasure = {
    .name = "Measure",
    .cls = "TMeasure",
    .caption = "L and stray C from resonances",
    .designedLeft = 80,
    .designedTop = 80,
    .clientWidth = 640,
    .clientHeight = 400,
    .fontFamily = kForm1.fontFamily,
    .fontPixelHeight = kForm1.fontPixelHeight,
    .listRowHeight = kForm1.listRowHeight,
    .listMaxRows = kForm1.listMaxRows,
    .startLeft = 80,
    .startTop = 80,
    .onCreate = "MeasureCreate",
};

inline constexpr std::string_view kOpenMeasureItem = "L and stray C from resonances\u2026";
// Both control and shift are set, and the key is upper case as Shortcut requires. The text shown
// must agree with those flags.
inline constexpr Shortcut kOpenMeasureShortcut = {true, true, 'M', "Ctrl+Shift+M"};
inline constexpr std::string_view kOpenMeasureHandler = "OpenMeasure";
// The menu item and the shortcut both raise OpenMeasure; "--measure" opens the window at start.
inline constexpr Opener kMeasureOpener = {kOpenMeasureItem, kOpenMeasureShortcut,
                                          kOpenMeasureHandler, "--measure"};

// The inputs, each with the label that says what is wrong with it.
struct MeasureInput {
  // status is the label where a problem with that box is shown.
  std::string_view box, status, name;
};
// Each box and status name must match a control in kMeasureControls.
inline constexpr std::array<MeasureInput, 3> kMeasureInputs = {{
    {"ReadingsEdit", "ReadingsStatus", "Readings"},
    {"CounterEdit", "CounterStatus", "Counter error"},
    {"CToleranceEdit", "CToleranceStatus", "C tolerance"},
}};
// These four boxes show results only. ResidualsMemo is a memo, so it scrolls.
inline constexpr std::array<std::string_view, 4> kMeasureReadOnly = {"LEdit", "StrayResultEdit",
                                                                     "SrfEdit", "ResidualsMemo"};
inline constexpr std::string_view kMeasureNote = "NoteStatus";
inline constexpr std::string_view kResidualsMemo = "ResidualsMemo";
// The picture sits at 248, 200, 384 by 192. The residuals memo ends at 8 + 232 = 240, which leaves
// an 8 pixel gap between them.
inline constexpr PaintBoxEntry kMeasurePicture = {"MeasurePicture",       248, 200, 384, 192,
                                                  "1/f squared against C"};

// Built by an immediately invoked lambda, so the using-enum and the shared handler name stay
// local. Tab stops 0 to 7 go to the edits, the memo and the button. Labels carry -1, so TabOrderOf
// leaves them out. ReadingsEdit starts with two example readings, so the first open already shows
// a result.
inline constexpr std::array kMeasureControls = [] {
  using enum ControlClass;
  // All three inputs raise the same handler, so any edit rereads every input and redraws all
  // results.
  constexpr std::string_view change = "InputChange";
  return std::array{
      ControlEntry{TEdit, "ReadingsEdit", 104, 8, 377, 21, 0, "2M:18p, 1M:81p", false, change},
      ControlEntry{TEdit, "CounterEdit", 104, 56, 81, 21, 1, "", false, change},
      ControlEntry{TEdit, "CToleranceEdit", 336, 56, 81, 21, 2, "", false, change},
      ControlEntry{TEdit, "LEdit", 104, 112, 81, 21, 3, ""},
      ControlEntry{TEdit, "StrayResultEdit", 296, 112, 81, 21, 4, ""},
      ControlEntry{TEdit, "SrfEdit", 520, 112, 73, 21, 5, ""},
      ControlEntry{TMemo, "ResidualsMemo", 8, 200, 232, 160, 6, ""},
      ControlEntry{TButton, "UseButton", 8, 368, 113, 21, 7, "Use in designer", false, "UseClick"},
      ControlEntry{TLabel, "ReadingsLabel", 8, 11, 44, 13, -1, "Readings"},
      ControlEntry{TLabel, "ReadingsHint", 488, 11, 110, 13, -1, "f:C, f:C, ... (MHz, pF)"},
      ControlEntry{TLabel, "ReadingsStatus", 104, 31, 528, 13, -1, ""},
      ControlEntry{TLabel, "CounterLabel", 8, 59, 61, 13, -1, "Counter error"},
      ControlEntry{TLabel, "CounterUnit", 188, 59, 20, 13, -1, "ppm"},
      ControlEntry{TLabel, "CToleranceLabel", 240, 59, 55, 13, -1, "C tolerance"},
      ControlEntry{TLabel, "CToleranceUnit", 420, 59, 42, 13, -1, "% or pF"},
      ControlEntry{TLabel, "CounterStatus", 104, 79, 128, 13, -1, ""},
      ControlEntry{TLabel, "CToleranceStatus", 336, 79, 296, 13, -1, ""},
      ControlEntry{TLabel, "LLabel", 8, 115, 8, 13, -1, "L"},
      ControlEntry{TLabel, "LUnit", 188, 115, 13, 13, -1, "uH"},
      ControlEntry{TLabel, "StrayResultLabel", 240, 115, 36, 13, -1, "Stray C"},
      ControlEntry{TLabel, "StrayResultUnit", 380, 115, 12, 13, -1, "pF"},
      ControlEntry{TLabel, "SrfLabel", 440, 115, 72, 13, -1, "Self-resonance"},
      ControlEntry{TLabel, "SrfUnit", 596, 115, 22, 13, -1, "MHz"},
      ControlEntry{TLabel, "NoteStatus", 8, 144, 624, 13, -1, ""},
      ControlEntry{TLabel, "ErrorsStatus", 8, 164, 624, 13, -1, ""},
  };
}();

// Seven names, one for each edit and the memo. The button has none, so a screen reader reads its
// caption.
inline constexpr std::array<AccessibleName, 7> kMeasureAccessibleNames = {{
    {"ReadingsEdit", "Readings, f:C pairs"},
    {"CounterEdit", "Counter error, ppm"},
    {"CToleranceEdit", "C tolerance"},
    {"LEdit", "L, uH"},
    {"StrayResultEdit", "Stray C, pF"},
    {"SrfEdit", "Self-resonance, MHz"},
    {"ResidualsMemo", "Each reading's residual"},
}};

// A one-element array, so it can stand as the description's pictures span.
inline constexpr std::array kMeasurePictures = {kMeasurePicture};

}  // namespace lctune::window
