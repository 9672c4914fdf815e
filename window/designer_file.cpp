/*
 * Converts between the designer's typed inputs and a design file's record in both directions, and
 * gives the inductance in a form the command line reads the same way. DesignFaults does not check
 * a file on its own. It turns the record back into typed inputs and runs ReadDesigner on them, so
 * a file refuses exactly what the window would mark as wrong. Each refusal is reported at the file
 * key of its input. The static_assert keeps the key table and the input table index-aligned, and
 * every loop here depends on that.
 */
#include "window/designer_file.h"

#include <stdexcept>

#include "core/errors.h"
#include "design/fault.h"
#include "design/quantity.h"
#include "report/design_text.h"
#include "window/calculator.h"
#include "window/designer_description.h"
#include "window/form_description.h"

namespace lctune::window {

namespace {

// DesignFaults uses one index into both kDesignerInputs and keep::kInputKeys, so the two tables
// must stay the same length and order.
static_assert(keep::kInputKeys.size() == kDesignerInputs.size(),
              "a design file keeps every input of the designer");

// Only spaces are trimmed, and all-space text gives empty: "  4.7 " becomes "4.7".
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The reader's text, after the value where it does not start with it
// ("L must be above 0 uH").
std::string WithValue(const std::string& fault, std::string_view value) {
  // A blank value is shown as (nothing), so the message never starts with an empty quote.
  const std::string shown =
      Trimmed(value).empty() ? std::string("(nothing)") : design::Quoted(Trimmed(value));
  // rfind at position 0 is a prefix test, and it keeps a reader's message that already begins with
  // the quoted value from showing it twice.
  if (fault.rfind(shown + ":", 0) == 0) return fault;
  return shown + ": " + fault;
}

std::string UnitChoices() {
  std::string text;
  for (std::size_t i = 0; i < kInductanceUnitNames.size(); ++i) {
    // With the three units this builds "nH, uH or mH": commas between items, "or" before the last.
    if (i > 0) text += i + 1 == kInductanceUnitNames.size() ? " or " : ", ";
    text += kInductanceUnitNames[i];
  }
  return text;
}

}  // namespace

keep::Design InitialDesign() {
  keep::Design design;
  for (std::size_t i = 0; i < kDesignerInputs.size(); ++i) {
    // The texts come from the designer window's description, so a new design matches the window as
    // it opens.
    design.inputs[i] = FindControl(DesignerWindow(), kDesignerInputs[i].box)->caption;
  }
  design.unit = FindControl(DesignerWindow(), kDesignerUnit)->caption;
  return design;
}

keep::Design DesignOf(const DesignerTyped& typed) {
  // The copy below indexes typed.boxes by input, so a short vector is refused rather than read
  // past.
  if (typed.boxes.size() != kDesignerInputs.size()) {
    throw std::logic_error("a designer's typed inputs without every box");
  }
  keep::Design design;
  for (std::size_t i = 0; i < kDesignerInputs.size(); ++i) design.inputs[i] = typed.boxes[i];
  // The unit is resolved as the text's name first, then the selected index, then uH. An unnamed
  // unit with no selection (-1) becomes "uH".
  int unit = UnitNamedBy(typed.unit);
  if (unit < 0) unit = typed.unitSelected;
  design.unit = unit >= 0 && unit < static_cast<int>(kInductanceUnits.size())
                    ? kInductanceUnits[static_cast<std::size_t>(unit)].name
                    : std::string_view("uH");
  design.separator = typed.separator;
  return design;
}

DesignerTyped TypedOf(const keep::Design& design) {
  DesignerTyped typed;
  typed.boxes.assign(design.inputs.begin(), design.inputs.end());
  typed.unit = design.unit;
  // A unit text that names no item gives a negative index here, and ReadInductance then falls back
  // to uH.
  typed.unitSelected = UnitNamedBy(design.unit);
  typed.separator = design.separator;
  return typed;
}

std::vector<DesignFileFault> DesignFaults(const keep::Design& design) {
  std::vector<DesignFileFault> faults;
  // The whole design is read once, exactly as the window would read it.
  const DesignerReading reading = ReadDesigner(TypedOf(design));
  for (std::size_t input = 0; input < kDesignerInputs.size(); ++input) {
    for (const DesignerFault& f : reading.faults) {
      if (f.input != input) continue;
      const std::string_view key = keep::kInputKeys[input];
      faults.push_back({input, {keep::InputPointer(key), WithValue(f.text, design.inputs[input])}});
      // Only the first fault of each input is kept.
      break;
    }
    // A unit that names no item is listed under kL, after L's own fault, but it points at the
    // unit's key.
    if (input == kL && UnitNamedBy(design.unit) < 0) {
      faults.push_back(
          {kL,
           {keep::InputPointer(keep::kUnitKey), WithValue("not " + UnitChoices(), design.unit)}});
    }
  }
  return faults;
}

std::string CommandLineInductance(const keep::Design& design) {
  const std::string& text = design.inputs[kL];
  const char separator = design.separator;
  try {
    // For text with a prefix or unit, such as "4u7", ReadInductance makes the same ReadQuantity
    // call as the line below, so the text is returned as typed. For a bare number, the selector's
    // prefix is added first, so it returns as typed only if it reads to the same value alone.
    const double L = ReadInductance(text, design.unit, -1, separator);
    try {
      if (design::ReadQuantity(text, design::Quantity::Inductance, separator) == L) return text;
    } catch (const core::CalcError&) {
      // A unit the command line does not take alone: the value, below.
    }
    return report::TypedText(L, separator);
  } catch (const core::CalcError&) {
    // Unreadable text is passed on unchanged so the command line reports its own fault.
    return text;  // the command line says what is wrong with it
  }
}

}  // namespace lctune::window
