// L and the stray C from resonances measured with known capacitors. With C
// across the coil and its stray Cs, 1/f^2 = 4 pi^2 L C + 4 pi^2 L Cs: a line
// in C whose slope gives L and whose intercept over the slope gives Cs. Two
// readings give them exactly, more by least squares of 1/f^2 on C, with the
// residual of each reading in Hz and the standard errors from the scatter
// about the line (Cs's to first order). The instruments' errors, where
// given, are carried to first order: the bound is each reading's worst
// effect, summed, which holds whether a counter's error is common to every
// reading or each reading's own.
//
//   Measure({{2, 18}, {1, 81}})  -> L 301.551 uH, Cs 3 pF, self-resonance 5.29150 MHz
//   Measure({{1, 18}, {2, 81}})  -> DesignFault "f rises with C: ..."
//   Measure({{2, 18}, {1, 18}})  -> DesignFault "both readings are at 18.0000 pF ..."
//   ParseReadings("2M:18p,1M:81p", '.') -> {{2, 18}, {1, 81}}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lctune::design {

struct Reading {
  double f;  // MHz, as the counter read it
  double C;  // pF, the known capacitor across the coil
};

// The capacitors' tolerance: per cent of each C, or pF on each.
struct CTolerance {
  double value = 0;
  bool percent = true;
};

// Each reading within these: f within counterPpm, C within the tolerance.
struct InstrumentErrors {
  double counterPpm = 0;
  CTolerance c;
};

struct Measured {
  double L;                         // uH
  double Cs;                        // pF; below 0, the readings include C the tank does not see
  std::optional<double> srf;        // MHz, 1 / (2 pi sqrt(L Cs)), where Cs > 0
  std::vector<double> residualHz;   // f read less f of the line, each reading; none with two
  std::optional<double> Lsd, Cssd;  // standard errors, with three readings or more
  std::optional<double> Lbound, Csbound;  // the instruments' first-order bounds, where given
};

// DesignFault, with the numbers, where the readings cannot make a line of
// rising 1/f^2: fewer than two, an f or a C not above 0, one C only, f not
// falling as C rises, or a best line that gives no resonance at a reading;
// and where they span more than any coil is read over: C over 10^12 to 1,
// f over 10^6 to 1.
Measured Measure(const std::vector<Reading>& readings,
                 const std::optional<InstrumentErrors>& errors = std::nullopt);

// How the instruments' bounds are made, as the outputs state it.
inline constexpr const char* kBoundRule = "first order: each reading's worst effect, summed";

// What a result means where a person should be told: a negative stray C,
// none, or one within its standard error of none; empty otherwise.
std::string MeasureNote(const Measured& measured, char separator);

// "2M:18p,1M:81p": readings f:C (a bare f in MHz, a bare C in pF), split at
// ";" always and at "," where the decimal separator is not ",".
std::vector<Reading> ParseReadings(std::string_view text, char separator);
// "50", "50ppm": 0 or more, below 1000000.
double ReadCounterPpm(std::string_view text, char separator);
// "1%" or a bare "1": per cent, 0 to below 100; "0.25p", "0.25pF": pF, 0 or more.
CTolerance ReadCTolerance(std::string_view text, char separator);

}  // namespace lctune::design
