// The main window, described once as data: every control's class, name,
// place, size, tab order, caption or initial text, and the handler its event
// calls; and the few decisions about it that every back end must make the
// same way (tab order, first focus, memo text, colours, accessible names,
// the short date fallback). A back end builds the whole window from this file
// alone, knowing nothing of the calculator.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "window/controls.h"

namespace lctune::window {

enum class ControlClass { TLabel, TEdit, TButton, TMemo, TComboBox };

// The class's name, as back ends and exports write it: "TEdit".
constexpr std::string_view ClassName(ControlClass cls) {
  switch (cls) {
    case ControlClass::TLabel:
      return "TLabel";
    case ControlClass::TEdit:
      return "TEdit";
    case ControlClass::TButton:
      return "TButton";
    case ControlClass::TMemo:
      return "TMemo";
    case ControlClass::TComboBox:
      return "TComboBox";
  }
  return "";
}

struct ControlEntry {
  ControlClass cls;
  std::string_view name;
  int left, top, width, height;  // client pixels at 96 dpi
  int tabOrder;                  // -1: not in the tab order
  std::string_view caption;      // caption, or initial text of a box
  bool italic = false;
  std::string_view onEvent = {};                 // OnClick of a button, OnChange of the combo box
  std::span<const std::string_view> lines = {};  // the memo's lines, the combo box's items
};

struct FormEntry {
  std::string_view name, cls;
  std::string_view caption;
  int designedLeft, designedTop;
  int clientWidth, clientHeight;  // the controls reach this far
  std::string_view fontFamily;
  int fontPixelHeight;  // character height: 8 point at 96 dpi
  int listRowHeight;    // rows of the unit selector's list
  int listMaxRows;
  int startLeft, startTop;  // where the window opens
  std::string_view onCreate;
};

inline constexpr FormEntry kForm1 = {
    .name = "Form1",
    .cls = "TForm1",
    .caption = "Fernwick - Quillmar 2011",
    .designedLeft = 189,
    .designedTop = 123,
    .clientWidth = 681,
    .clientHeight = 273,
    .fontFamily = "MS Sans Serif",
    .fontPixelHeight = 11,
    .listRowHeight = 13,
    .listMaxRows = 8,
    .startLeft = 20,
    .startTop = 20,
    .onCreate = "FormCreate",
};

// A label is as wide as its caption in the window's font, whatever width the
// design gives it; its caption never wraps.
inline constexpr bool kLabelsSizeToCaption = true;

// No button is the window's default (Enter) or cancel (Esc) button: on a box,
// Enter and Esc press nothing.
inline constexpr std::string_view kDefaultButton = {};
inline constexpr std::string_view kCancelButton = {};

// The memo's lines run inside its border and margins: this many pixels of
// its width at 96 dpi.
inline constexpr int kMemoBorderAndMargins = 12;

inline constexpr Rgb kAqua = {0, 255, 255};
inline constexpr Rgb kYellow = {255, 255, 0};

inline constexpr std::string_view kAttribution = "lctune is free software";

// The reference table in Memo1, line by line; the runs of blanks are part of it.
inline constexpr std::array<std::string_view, 11> kVaricapTable = {
    "Type                    C@0.5V           C@5V        C@10V",
    "BB135                  19pF                 8pF               4.5pF",
    "BB148                   47pF                18pF             9pF",
    "BB153,178            46pF                16pF             7pF",
    "BB184                   16pF                  4pF             2pF",
    "BB200                  85pF                 11pF             10pF",
    "BB201                 118pF                40pF              21pF",
    "BB207                   95pF                37pF             22pF",
    "BB208-03             25pF                 8pF               4pF",
    "BB405B                19pF                 7.5pF            4.5pF",
    "BB833                  9.5pF                2.5pF            1.2pF",
};

// The unit selector's list items, by index, and what the number in Edit1 is
// then worth.
struct InductanceUnit {
  std::string_view name;
  double microhenries;  // per unit
};

inline constexpr std::array<InductanceUnit, 3> kInductanceUnits = {{
    {"nH", 0.001},
    {"uH", 1},
    {"mH", 1000},
}};

inline constexpr std::array<std::string_view, 3> kInductanceUnitNames = {
    kInductanceUnits[0].name, kInductanceUnits[1].name, kInductanceUnits[2].name};

using enum ControlClass;

// In tab order first, then the labels.
inline constexpr std::array kControls = {
    ControlEntry{TEdit, "Edit1", 88, 24, 41, 21, 0, "1"},
    ControlEntry{TEdit, "Edit2", 280, 24, 41, 21, 1, "5"},
    ControlEntry{TEdit, "Edit3", 88, 112, 41, 21, 2, "415"},
    ControlEntry{TEdit, "Edit4", 280, 112, 41, 21, 3, "10"},
    ControlEntry{TEdit, "Edit5", 88, 200, 65, 21, 4, ""},
    ControlEntry{TEdit, "Edit6", 280, 200, 65, 21, 5, ""},
    ControlEntry{TButton, "Button1", 152, 160, 113, 17, 6, "Calc MinF + MaxF", false,
                 "Button1Click"},
    ControlEntry{TButton, "Button2", 264, 52, 81, 17, 7, "Calc Stray C", false, "Button2Click"},
    ControlEntry{TMemo, "Memo1", 400, 72, 273, 153, 8, "", false, {}, kVaricapTable},
    ControlEntry{TButton, "Button3", 584, 256, 97, 17, 9, "Exit", false, "Button3Click"},
    ControlEntry{TButton, "Button4", 136, 240, 161, 17, 10, "Calc Min/Max C's from L/U freqs",
                 false, "Button4Click"},
    ControlEntry{TButton, "Button5", 69, 52, 81, 17, 11, "Calc L", false, "Button5Click"},
    ControlEntry{TButton, "Button6", 400, 256, 105, 17, 12, "Clear all data values", false,
                 "Button6Click"},
    ControlEntry{TComboBox, "ComboBox1", 128, 24, 49, 21, 13, "uH", false, "ComboBox1Change",
                 kInductanceUnitNames},
    ControlEntry{TLabel, "Label2", 4, 27, 82, 13, -1, "Fixed Inductance"},
    ControlEntry{TLabel, "Label3", 191, 27, 86, 13, -1, "Estimated  Stray C"},
    ControlEntry{TLabel, "Label4", 31, 135, 140, 13, -1, "(eg Varicap @  Min VCO Vs)", true},
    ControlEntry{TLabel, "Label5", 223, 134, 143, 13, -1, "( eg Varicap @Max VCO Vs )", true},
    ControlEntry{TLabel, "Label6", 41, 205, 41, 13, -1, "Min Freq"},
    ControlEntry{TLabel, "Label7", 229, 204, 44, 13, -1, "Max Freq"},
    ControlEntry{TLabel, "Label8", 112, 120, 12, 13, -1, "pF"},
    ControlEntry{TLabel, "Label9", 326, 115, 12, 13, -1, "pF"},
    ControlEntry{TLabel, "Label10", 155, 205, 22, 13, -1, "MHz"},
    ControlEntry{TLabel, "Label11", 346, 205, 22, 13, -1, "MHz"},
    ControlEntry{TLabel, "Label12", 245, 67, 132, 13, -1, "( from upper freq measured", true},
    ControlEntry{TLabel, "Label13", 400, 56, 117, 13, -1, "Sample Varicap values..."},
    ControlEntry{TLabel, "Label14", 227, 116, 51, 13, -1, "Minimum C"},
    ControlEntry{TLabel, "Label15", 32, 116, 54, 13, -1, "Maximum C"},
    ControlEntry{TLabel, "Label16", 132, 116, 12, 13, -1, "pF"},
    ControlEntry{TLabel, "Label17", 326, 27, 12, 13, -1, "pF"},
    ControlEntry{TLabel, "Label18", 261, 81, 101, 13, -1, " with given L value )", true},
    ControlEntry{TLabel, "Label19", 48, 68, 132, 13, -1, "( from upper freq measured", true},
    ControlEntry{TLabel, "Label20", 57, 83, 115, 13, -1, "with MIN C value only )", true},
    ControlEntry{TLabel, "Label21", 120, 178, 201, 13, -1,
                 "{ For given L with Min C + Max C values }", true},
    ControlEntry{TLabel, "Label22", 125, 258, 195, 13, -1, "{ With given L + known Min/Max freqs }",
                 true},
    ControlEntry{TLabel, "Label23", 400, 1, 272, 13, -1,
                 "Uses parallel LC resonance formula with Stray C in parallel"},
    ControlEntry{TLabel, "Label24", 400, 17, 264, 13, -1,
                 "with Min + Max C values.  Allows calc of L, MinC, MaxC,"},
    ControlEntry{TLabel, "Label25", 400, 33, 223, 13, -1,
                 "StrayC, MinF and MaxF values by substitution..."},
    ControlEntry{TLabel, "Label26", 400, 232, 134, 13, -1, kAttribution},
    ControlEntry{TLabel, "Label27", 88, 224, 35, 13, -1, "(Lower)"},
    ControlEntry{TLabel, "Label28", 280, 224, 35, 13, -1, "(Upper)"},
    ControlEntry{TLabel, "Label29", 16, 0, 346, 13, -1,
                 "Box colours in blue are data values used..., yellow is the calculated result."},
};

// What a screen reader calls each box: the caption beside it, its runs of
// blanks folded.
struct AccessibleName {
  std::string_view control, name;
};

inline constexpr std::array<AccessibleName, 8> kAccessibleNames = {{
    {"Edit1", "Fixed Inductance"},
    {"Edit2", "Estimated Stray C"},
    {"Edit3", "Maximum C"},
    {"Edit4", "Minimum C"},
    {"Edit5", "Min Freq"},
    {"Edit6", "Max Freq"},
    {"ComboBox1", "Inductance unit"},
    {"Memo1", "Sample Varicap values"},
}};

const ControlEntry* FindControl(std::string_view name);

// The controls in tab order; the first takes the focus at start, with its
// text selected.
std::span<const ControlEntry* const> TabOrder();
const ControlEntry& FirstFocus();

// What a screen reader calls a control, or empty when it reads the control's
// own caption.
std::string_view AccessibleNameOf(std::string_view control);

// The memo's text: its lines joined by the toolkit's line break.
std::string MemoText(const ControlEntry& memo, std::string_view lineBreak);

// The colour a box shows, given the system window colour for clWindow.
Rgb BoxColour(Colour colour, Rgb systemWindow);

// The user's short date pattern, or "M/d/yy" when the locale gives none.
inline constexpr std::string_view kShortDateFallback = "M/d/yy";
std::string_view ShortDatePattern(std::string_view localePattern);

}  // namespace lctune::window
