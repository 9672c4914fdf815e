// A design that cannot be made: no curve through the points, no parts for
// the band, a voltage outside what a curve knows. what() is the user's text,
// with the numbers that show why.
#pragma once

#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"

namespace lctune::design {

class DesignFault : public core::CalcError {
 public:
  using core::CalcError::CalcError;
};

// A number in a fault's text: six significant digits; never "inf" or "nan",
// since a text may quote a value that was not finite.
inline std::string Figure(double value) {
  if (!std::isfinite(value)) return "a value that is not finite";
  return core::SignificantText(value, 6, '.');
}

}  // namespace lctune::design
