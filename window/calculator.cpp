/*
 * Carries out the calculator's commands on the six quantity boxes through the Controls interface.
 * Each calculation goes through Run, which checks that its input boxes hold text and highlights
 * them aqua. It then calls a body that reads numbers, applies the core formulas and writes results
 * highlighted yellow. The inductance box is converted to and from microhenries with
 * inductanceFactor_. UnitChange sets that factor from the unit selector and then repeats whichever
 * calculation last completed, as recorded in lastCalc_.
 */
#include "window/calculator.h"

#include <cctype>
#include <string>

#include "core/number_text.h"
#include "core/resonance.h"

namespace lctune::window {
namespace {

constexpr std::array<BoxRole, 6> kAllBoxes = {BoxRole::L,    BoxRole::StrayC, BoxRole::MaxC,
                                              BoxRole::MinC, BoxRole::MinF,   BoxRole::MaxF};

}  // namespace

int UnitNamedBy(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  // Trims blanks at both ends; a non-blank exists here, so find_last_not_of finds one: "  mH "
  // becomes "mH".
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (std::size_t i = 0; i < kInductanceUnits.size(); ++i) {
    const std::string_view unit = kInductanceUnits[i].name;
    if (text.size() != unit.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < unit.size(); ++k) {
      // Compares byte by byte through std::tolower, so only letter case may differ from the list's
      // name; a length mismatch was already skipped.
      same = same && std::tolower(static_cast<unsigned char>(text[k])) ==
                         std::tolower(static_cast<unsigned char>(unit[k]));
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

std::string_view BoxName(BoxRole role) {
  static constexpr std::array<std::string_view, 6> kNames = {"Edit1", "Edit2", "Edit3",
                                                             "Edit4", "Edit5", "Edit6"};
  // The enumerator's value indexes the array, so the names must keep BoxRole's order: MinF, value
  // 4, is "Edit5".
  return kNames[static_cast<std::size_t>(role)];
}

void Calculator::ResetBoxColours() {
  for (const BoxRole box : kAllBoxes) controls_.SetColour(BoxName(box), Colour::clWindow);
}

template <typename Body>
void Calculator::Run(CalcKind kind, std::initializer_list<BoxRole> required, Body body) {
  ResetBoxColours();
  // Every required box is checked before any is highlighted, so the message shows with all of them
  // aqua, empty or not; the reset afterwards clears the highlight.
  bool inputsPresent = true;
  for (const BoxRole box : required) {
    if (controls_.Text(BoxName(box)).empty()) inputsPresent = false;
  }
  for (const BoxRole box : required) controls_.SetColour(BoxName(box), Colour::clAqua);
  if (!inputsPresent) {
    controls_.ShowMessage(kDataErrorText, kDataErrorCaption, MessageIcon::None);
    ResetBoxColours();
    return;
  }
  // lastCalc_ changes only once body returns: a body that throws leaves the previous calculation
  // as the one UnitChange repeats, with its inputs still aqua.
  body();
  lastCalc_ = kind;
}

double Calculator::Read(BoxRole role) const {
  return core::ReadNumber(controls_.Text(BoxName(role)), controls_.DecimalSeparator());
}

double Calculator::ReadInductance() const {
  return core::ToMicrohenries(Read(BoxRole::L), inductanceFactor_);
}

void Calculator::Write(std::initializer_list<Result> results) {
  for (const Result& result : results) {
    controls_.SetText(BoxName(result.box),
                      core::ResultText(result.value, controls_.DecimalSeparator()));
  }
  for (const Result& result : results) controls_.SetColour(BoxName(result.box), Colour::clYellow);
}

void Calculator::CalcFrequencies() {
  using enum BoxRole;
  Run(CalcKind::CalcFrequencies, {L, StrayC, MaxC, MinC}, [this] {
    const double l = ReadInductance();
    const double strayC = Read(StrayC);
    const double maxC = Read(MaxC);
    const double minC = Read(MinC);
    const core::FrequencyRange f = core::Frequencies(l, strayC, maxC, minC);
    Write({{MinF, f.MinF}, {MaxF, f.MaxF}});
  });
}

void Calculator::CalcStrayC() {
  using enum BoxRole;
  Run(CalcKind::CalcStrayC, {L, MinC, MaxF}, [this] {
    const double l = ReadInductance();
    const double minC = Read(MinC);
    const double maxF = Read(MaxF);
    Write({{StrayC, core::StrayCapacitance(l, minC, maxF)}});
  });
}

void Calculator::CalcCaps() {
  using enum BoxRole;
  Run(CalcKind::CalcCaps, {L, StrayC, MinF, MaxF}, [this] {
    // The outputs are emptied first, so a body that throws leaves them blank rather than showing
    // results from other inputs.
    controls_.SetText(BoxName(MaxC), "");
    controls_.SetText(BoxName(MinC), "");
    const double l = ReadInductance();
    const double minF = Read(MinF);
    const double maxF = Read(MaxF);
    const double strayC = Read(StrayC);
    const core::TuningRange c = core::TuningCapacitances(l, strayC, minF, maxF);
    Write({{MaxC, c.MaxC}, {MinC, c.MinC}});
  });
}

void Calculator::CalcInductance() {
  using enum BoxRole;
  Run(CalcKind::CalcInductance, {StrayC, MinC, MaxF}, [this] {
    const double maxF = Read(MaxF);
    const double strayC = Read(StrayC);
    const double minC = Read(MinC);
    const double l = core::Inductance(strayC, minC, maxF);
    Write({{L, core::FromMicrohenries(l, inductanceFactor_)}});
  });
}

void Calculator::Clear() {
  ResetBoxColours();
  for (const BoxRole box : kAllBoxes) controls_.SetText(BoxName(box), "");
}

void Calculator::UnitChange() {
  // A typed unit counts as the item it names, so that the factor always
  // matches what the selector shows; other text follows the selected item.
  int unit = UnitNamedBy(controls_.Text(kUnitSelector));
  // The selector's index, -1 when no item is chosen, serves only where the text names no unit.
  if (unit < 0) unit = controls_.SelectedIndex(kUnitSelector);

  // Neither a typed nor a selected unit (no item chosen): microhenries.
  inductanceFactor_ = unit >= 0 && unit < static_cast<int>(kInductanceUnits.size())
                          ? kInductanceUnits[static_cast<std::size_t>(unit)].microhenries
                          : 1.0;

  // Rerunning reads the inductance box in the new unit, or for CalcInductance writes it in that
  // unit; before any calculation, or after Reset, nothing runs.
  switch (lastCalc_) {
    case CalcKind::CalcFrequencies:
      CalcFrequencies();
      break;
    case CalcKind::CalcStrayC:
      CalcStrayC();
      break;
    case CalcKind::CalcCaps:
      CalcCaps();
      break;
    case CalcKind::CalcInductance:
      CalcInductance();
      break;
    case CalcKind::CalcNone:
      break;
  }
}

void Calculator::Reset() {
  // Box texts and colours are left as they are.
  inductanceFactor_ = 1.0;
  lastCalc_ = CalcKind::CalcNone;
}

}  // namespace lctune::window
