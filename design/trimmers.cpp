/*
 * Serves the trimmer catalogue, reads a typed trimmer range through ReadRange, and writes ranges
 * back as text such as 6..50 pF.
 */
#include "design/trimmers.h"

#include <cmath>

#include "core/number_text.h"
#include "design/fault.h"
#include "design/quantity.h"

namespace lctune::design {

std::span<const TrimmerRange> TrimmerCatalogue() {
  return kTrimmerCatalogue;
}

TrimmerRange ReadTrimmerRange(std::string_view text, char separator) {
  const Range range = ReadRange(text, Quantity::Capacitance, separator);
  // The negated form also rejects a NaN end; equal ends fail too, as 5..5 has no span.
  if (!(range.from >= 0 && range.from < range.to)) {
    throw DesignFault(Quoted(text) +
                      ": a trimmer's range must rise from 0 pF or more (min..max, 0 <= min < max)");
  }
  return {range.from, range.to};
}

std::string Plain(double value, char separator) {
  if (!std::isfinite(value)) return Figure(value);
  std::string text = core::SignificantText(value, 6, separator);
  const auto e = text.find('e');
  const std::string tail = e == std::string::npos ? "" : text.substr(e);
  std::string head = text.substr(0, e);
  // Zeros go only after a separator, so 100 keeps its own; 5.50000 becomes 5.5 and 6.00000 becomes
  // 6, and any exponent tail is put back unchanged.
  if (head.find(separator) != std::string::npos) {
    while (head.back() == '0') head.pop_back();
    if (head.back() == separator) head.pop_back();
  }
  return head + tail;
}

std::string TrimmerText(const TrimmerRange& range, char separator) {
  return Plain(range.min, separator) + ".." + Plain(range.max, separator) + " pF";
}

}  // namespace lctune::design
