// Any text as a value, a range, a percentage or varicap points: a finite
// number in the working unit, or a fault with the user's text; never a crash,
// another exception, an infinity or a not-a-number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/fpenv.h"
#include "design/fault.h"
#include "design/quantity.h"
#include "design/varicap.h"

namespace {

void Finite(double value, std::string_view text) {
  if (std::isfinite(value)) return;
  std::fprintf(stderr, "value not finite for text \"%.*s\"\n", static_cast<int>(text.size()),
               text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  namespace design = lctune::design;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const auto quantity = static_cast<design::Quantity>((data[0] >> 1) % 4);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    Finite(design::ReadQuantity(text, quantity, separator), text);
  } catch (const design::DesignFault& fault) {
    if (std::string_view(fault.what()).empty()) std::abort();
  }
  try {
    const auto range = design::ReadRange(text, quantity, separator);
    Finite(range.from, text);
    Finite(range.to, text);
  } catch (const design::DesignFault&) {
  }
  try {
    Finite(design::ReadPercent(text, separator), text);
  } catch (const design::DesignFault&) {
  }
  try {
    for (const auto& point : design::ParsePoints(text, separator)) {
      Finite(point.V, text);
      Finite(point.C, text);
    }
  } catch (const design::DesignFault&) {
  }
  return 0;
}
