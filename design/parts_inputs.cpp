/*
 * Turns the text a builder types into the parts search's inputs: the part tolerances, the margin,
 * the slug's reach, the padder's part count and the number of designs. Each reader checks its own
 * range and throws DesignFault quoting the typed text with the reason, so every bad field gets one
 * message.
 */
#include "design/parts_inputs.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "design/fault.h"
#include "design/inputs.h"
#include "design/parts.h"
#include "design/quantity.h"

namespace lctune::design {

namespace {

DesignFault Bad(std::string_view text, std::string_view why) {
  return DesignFault(Quoted(text) + ": " + std::string(why));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

Tolerances ReadPartTolerances(std::string_view text, char separator) {
  Tolerances tolerances = kPartTolerances;
  const Tolerances typed = ReadTolerances(text, separator);
  // ReadTolerances parses every field, but only the names present in the text replace the
  // defaults, so "C=2%" keeps L 5 and varicap 10 and sets C to 2.
  for (const auto& item : NamedItems(text)) {
    if (item.first == "l") tolerances.L = typed.L;
    if (item.first == "c") tolerances.C = typed.C;
    if (item.first == "varicap") tolerances.varicap = typed.varicap;
  }
  return tolerances;
}

MarginSpec ReadMargin(std::string_view text, char separator) {
  const std::string_view t = Trimmed(text);
  MarginSpec margin;
  // The trailing % is looked for on the trimmed text, so "5% " still reads as a percentage.
  margin.percent = !t.empty() && t.back() == '%';
  try {
    margin.value =
        margin.percent ? ReadPercent(t, separator) : ReadQuantity(t, Quantity::Voltage, separator);
  } catch (const DesignFault&) {
    throw Bad(text, "not a margin: volts (0.3, 300m) or a percentage of the range (5%)");
  }
  // Written as !(>= 0) so that NaN is rejected as well as negatives.
  if (!(margin.value >= 0))
    throw Bad(text, "a margin is 0 V or more, or a percentage of the range");
  // Below 50 % at each end, so the two ends together take less than the whole range.
  if (margin.percent && !(margin.value < 50)) {
    throw Bad(text, "a margin at each end must leave room: below 50 % of the range");
  }
  return margin;
}

double ReadLAdjust(std::string_view text, char separator) {
  const double reach = ReadPercent(text, separator);
  if (!(reach > 0 && reach < 100)) {
    throw Bad(text, "a slug moves L by more than 0 % and below 100 % either way");
  }
  return reach;
}

int ReadPadderParts(std::string_view text) {
  const std::string_view t = Trimmed(text);
  if (t == "1") return 1;
  if (t == "2") return 2;
  throw Bad(text, "one part or two (1 or 2)");
}

int ReadDesignCount(std::string_view text, char separator) {
  double n = 0;
  try {
    n = core::ReadNumber(text, separator);
  } catch (const core::CalcError&) {
    // A parse error is folded into 0, which fails the range check below, so bad text and
    // out-of-range numbers give the same message.
    n = 0;
  }
  // n == floor(n) rejects fractions such as 2.5; because n is whole and at most kMaxDesigns, the
  // cast below is exact.
  if (!(n >= 1 && n <= kMaxDesigns && n == std::floor(n))) {
    throw Bad(text, "not a whole number from 1 to " + std::to_string(kMaxDesigns));
  }
  return static_cast<int>(n);
}

}  // namespace lctune::design
