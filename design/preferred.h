// Preferred values (IEC 60063): E6, E12, E24 (two significant digits) and
// E48, E96, E192 (three). A value snaps to the nearest member, the bin edges
// lying at the geometric midpoints sqrt(a * b) of neighbours; a value on an
// edge goes up.
//
//   Snap(50, E12)   -> 47   (the edge between 47 and 56 is sqrt(47 * 56) = 51.30...)
//   Snap(52, E12)   -> 56
//   Snap(9.6, E6)   -> 10   (past sqrt(6.8 * 10) = 8.24...)
//   Snap(1e6, E12)  -> 1e6
//   Snap(0, E12), Snap(-1, E12) -> DesignFault
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "design/names.h"

namespace lctune::design {

enum class Series { E6, E12, E24, E48, E96, E192 };
inline constexpr std::array<EnumName<Series>, 6> kSeriesNames = {{
    {Series::E6, "E6"},
    {Series::E12, "E12"},
    {Series::E24, "E24"},
    {Series::E48, "E48"},
    {Series::E96, "E96"},
    {Series::E192, "E192"},
}};
const char* SeriesName(Series series);                     // "E12"
std::optional<Series> SeriesNamed(std::string_view name);  // "E12" or "e12"
// The members of one decade as integers: two digits for E6 to E24 (10 to
// 91), three for E48 to E192 (100 to 988).
std::span<const int> SeriesDecade(Series series);

// The rule as the output names it.
inline constexpr const char* kSnapRule =
    "nearest preferred value, bin edges at the geometric midpoints sqrt(a*b)";

// value from 1e-15 to 1e15 of the working unit, else DesignFault. The edge
// is decided exactly, and the member returned is the double nearest to it.
double Snap(double value, Series series);

}  // namespace lctune::design
