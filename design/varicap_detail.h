// What the varicap's files share and nothing outside them needs: its limits
// and the number and logarithm its messages and solves use.
#pragma once

#include <string>

#include "core/extended.h"

namespace lctune::design::varicap_detail {

// The voltages a junction curve is taken to know.
inline constexpr double kJunctionMaxV = 1e4;
// The relative rounding a C solved back from a frequency may carry.
inline constexpr double kSlack = 1e-15;

// A number as a person writes it in a sentence: 6 digits, no trailing zeros.
std::string Short(double value);

// ln(a / b) for a, b > 0, to the working precision near 1 as well.
core::Extended LogRatio(core::Extended a, core::Extended b);

}  // namespace lctune::design::varicap_detail
