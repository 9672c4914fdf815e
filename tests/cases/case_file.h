// The case file carries the oracle's answers from a native build to any other
// build of the core (WebAssembly under node among them). Plain text, one case
// a line, every double as the 16 hex digits of its bits, so that it reads back
// exactly and cheaply:
//
//   lctune-cases <count>                       the first line: how many cases follow
//   R<sep> <bits|C|O> <text>                   ReadNumber(text, sep); the text runs to the end
//   T<sep> <bits> <text>                       ResultText(bits, sep) is text
//   F <L> <StrayC> <MaxC> <MinC> <MinF> <MaxF>  Frequencies
//   S <L> <MinC> <MaxF> <StrayC>               StrayCapacitance
//   C <L> <StrayC> <MinF> <MaxF> <MinC> <MaxC>  TuningCapacitances
//   L <StrayC> <MinC> <MaxF> <L>               Inductance
//   U <number> <factor> <L>                    ToMicrohenries
//   M <L> <factor> <number>                    FromMicrohenries
//   X<op> <a> <b> <result> <bits>              one step of the software extended type,
//                                              op + - * / or r (the root of a; b unused),
//                                              and the result rounded to a double
//
// Where a calculation has results, a single fault letter may stand instead of
// them: Z division by zero, I invalid operation, O overflow; C is the
// conversion error. An extended value is written <sign><16 hex digits of the
// significand><signed decimal exponent>: +c90fdaa22168c235-61 is 2 pi.
#pragma once

#include <cstdint>
#include <cstdio>

namespace lctune::cases {

inline constexpr char kMagic[] = "lctune-cases";

inline constexpr char kDivisionByZero = 'Z';
inline constexpr char kInvalidOperation = 'I';
inline constexpr char kOverflow = 'O';
inline constexpr char kConversion = 'C';

// Writes 16 lowercase hex digits, no terminator.
inline void PutHex(char* out, std::uint64_t bits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int k = 15; k >= 0; --k, bits >>= 4) out[k] = kDigits[bits & 15];
}

}  // namespace lctune::cases
