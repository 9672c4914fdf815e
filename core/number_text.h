// Conversion between the text of a box and a double. The decimal separator is
// passed in; nothing here reads the process locale, so results never change
// when it does.
#pragma once

#include <string>
#include <string_view>

namespace lctune::core {

// Reads a box text of exactly this form, from its first character to its last:
//   blanks, optional "+" or "-", digits, optional separator and digits (at
//   least one digit or the separator), optional "E" or "e" with an optional
//   sign and digits (digits are taken until the exponent reaches 500; none
//   means 0), blanks.
// Blanks are spaces only. The result is the double nearest to the number;
// one too small for a double becomes a subnormal or zero silently.
//
// Throws ConversionError quoting the whole text for anything else, and for a
// number beyond the extended range (about 1.19e4932); throws Overflow for a
// number beyond the range of a double but within the extended range.
//
// With separator '.':
//   "415" -> 415        " 4.5 " -> 4.5       "+1.5e3" -> 1500    "2E-3" -> 0.002
//   "1e"  -> 1          ".5" -> 0.5          "5." -> 5           "." -> 0
//   " "   -> ConversionError "' ' is not a valid floating point value"
//   "4,5" -> ConversionError (with separator ',' it reads 4.5)
//   "10pF", "1 000" -> ConversionError
//   "1e400" -> Overflow
double ReadNumber(std::string_view text, char separator);

// Writes a value in fixed point with three decimals and at most seven
// significant digits, switching to scientific form at 10000000:
//   1. the exact value's first 18 significant digits, rounded half to even;
//   2. cut at the 7th significant digit or the 3rd decimal, whichever comes
//      first, rounding half away from zero on those 18 digits;
//   3. zero carries no sign.
//   7.765966028675016 -> "7.766"       0.0005 -> "0.001"     -0.0004 -> "0.000"
//   2.0625  -> "2.063"                 1.8085 -> "1.809" (the double is just below)
//   12345.6789 -> "12345.680"          9999999.4 -> "9999999.000"
//   9999999.7 -> "1E7"                 12345678.9 -> "1.234568E7"   20000000 -> "2E7"
// The value must be finite (the formulas never give anything else); a
// non-finite one throws std::domain_error.
std::string ResultText(double value, char separator);

// `digits` significant digits (1 to 17) of the exact value, rounded to nearest
// with ties to even, trailing zeros kept; fixed point from 1e-4 up to below
// 10^digits, otherwise d.ddddde-5 style with the exponent's sign and at least
// two digits. Zero is "0.00000" (digits - 1 zeros), a negative zero "-0.00000".
//   SignificantText(7.765966028675016, 6, '.')  -> "7.76597"
//   SignificantText(41.09362960409999, 6, ',')  -> "41,0936"
//   SignificantText(1234567, 6, '.')            -> "1.23457e+06"
//   SignificantText(0.000123456789, 6, '.')     -> "0.000123457"
//   SignificantText(2.5e-5, 6, '.')             -> "2.50000e-05"
// The value must be finite; a non-finite one throws std::domain_error.
std::string SignificantText(double value, int digits, char separator);

}  // namespace lctune::core
