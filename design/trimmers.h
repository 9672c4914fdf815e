// Trimmers as they are bought: an adjustable capacitor with the range its
// body is marked with. A small catalogue of the common ranges, or the one a
// builder types.
//
//   TrimmerCatalogue()                 -> 2..6, 2..10, 4..20, 2..22, 5..30, 6..50, 10..60, 5.5..65
//   ReadTrimmerRange("5..30", '.')     -> {5, 30}
//   ReadTrimmerRange("5p..30p", '.')   -> {5, 30}
//   ReadTrimmerRange("30..5", '.')     -> DesignFault "30..5: a trimmer's range must rise
//                                         from 0 pF or more (min..max, 0 <= min < max)"
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace lctune::design {

struct TrimmerRange {
  double min, max;  // pF
};

// The ranges the common trimmers are marked with, as hobby and trade
// catalogues list them: the 7.5 mm and 10 mm ceramic disc trimmers (2-6,
// 2-10, 4-20, 5-30 and 10-60 pF), the foil trimmers (2-22 and 5.5-65 pF) and
// the 6-50 pF air and foil trimmers of many amateur designs. By rising span,
// the order a search tries them in.
inline constexpr std::array<TrimmerRange, 8> kTrimmerCatalogue = {{
    {2, 6},
    {2, 10},
    {4, 20},
    {2, 22},
    {5, 30},
    {6, 50},
    {10, 60},
    {5.5, 65},
}};
std::span<const TrimmerRange> TrimmerCatalogue();

// "5..30", with prefixes and units as ReadQuantity reads a capacitance.
TrimmerRange ReadTrimmerRange(std::string_view text, char separator);

// A value as a person writes it: six significant digits, trailing zeros
// dropped ("6", "5.5", "1.35", "0.000123").
std::string Plain(double value, char separator);
// "6..50 pF".
std::string TrimmerText(const TrimmerRange& range, char separator);

}  // namespace lctune::design
