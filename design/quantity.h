// Values as a builder types them: a bare number in the working unit (uH, pF,
// MHz, V), or with an SI prefix, with or without the unit ("4.7u", "4.7uH",
// "4.7µH", "4.7μH", "100n", "2.2pF", "7.1MHz", "7100k"), or with the prefix in
// place of the decimal point ("4u7", "2p2"). Prefixes as SI writes them: p n
// u µ μ m k M G ("m" milli, "M" mega). The unit letters may be of either
// case. The decimal separator is passed in, as for the window's boxes; "." is
// read as well where the separator is ",". The result is the double nearest
// to the exact value in the working unit.
//
//   ReadQuantity("4u7", Inductance, '.')    -> 4.7
//   ReadQuantity("100n", Inductance, '.')   -> 0.1
//   ReadQuantity("7100k", Frequency, '.')   -> 7.1
//   ReadQuantity("2,2p", Capacitance, ',')  -> 2.2
//   ReadQuantity("4.7pF", Inductance, '.')  -> DesignFault
//     "4.7pF: a capacitance, where an inductance is wanted"
//   ReadQuantity("abc", Capacitance, '.')   -> DesignFault "abc: not a capacitance"
//   ReadRange("7..7.2M", Frequency, '.')    -> {7, 7.2}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lctune::design {

enum class Quantity { Inductance, Capacitance, Frequency, Voltage };
const char* QuantityName(Quantity quantity);  // "an inductance", ...
const char* WorkingUnit(Quantity quantity);   // "uH", "pF", "MHz", "V"

// Finite, else DesignFault; a value beyond a double's range is a fault too.
double ReadQuantity(std::string_view text, Quantity quantity, char separator);

struct Range {
  double from, to;
};
// "A..B"; a prefix or unit after B alone applies to A too when A has none
// ("7..7.2M" is 7 MHz to 7.2 MHz). `from` may exceed `to`: the callers say
// what order they need.
Range ReadRange(std::string_view text, Quantity quantity, char separator);

// The items of a list of pairs (points, readings) as typed: they end at ";"
// always and at "," where "," is not the decimal separator, so "a, b;c" ->
// "a", " b", "c" (inputs.h's ListItems, for lists of numbers, takes ";"
// alone once the text holds one); "" -> one empty item.
std::vector<std::string> PairItems(std::string_view text, char separator);

// A percentage or ppm figure: "5%", "5", "0.5%"; "50ppm", "50".
double ReadPercent(std::string_view text, char separator);

}  // namespace lctune::design
