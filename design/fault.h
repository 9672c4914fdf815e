// A design that cannot be made: no curve through the points, no parts for
// the band, a voltage outside what a curve knows. what() is the user's text,
// with the numbers that show why.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

namespace lctune::design {

class DesignFault : public core::CalcError {
 public:
  using core::CalcError::CalcError;
};

// Typed text in a fault's text, with control characters written \xNN so that
// the message stays one readable line.
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out.append("\\x").append(1, kHex[u >> 4]).append(1, kHex[u & 15]);
    } else {
      out += c;
    }
  }
  return out;
}

// A number in a fault's text: six significant digits; never "inf" or "nan",
// since a text may quote a value that was not finite.
inline std::string Figure(double value) {
  if (!std::isfinite(value)) return "a value that is not finite";
  return core::SignificantText(value, 6, '.');
}

}  // namespace lctune::design
