// The designer's computations as the design case file names them: each kind
// of case takes its inputs as a list of doubles and gives its results as a
// list of doubles (or a text, or a fault). The case file's writer and every
// replay call design/ through this one table, so that they cannot differ in
// how they call it.
//
// The file: a first line "lctune-design-cases <count>", then one case a
// line, every double as the 16 hex digits of its bits:
//   [*]<kind> <input>... = <result>...     results
//   [*]<kind> <input>... = <F>             a fault: D design, I invalid,
//                                          O overflow, Z division by zero
//   [*]<kind> <input>... = <text>          a text, to the end of the line
// '*' marks a named edge case, which every replay runs; the random ones may
// be thinned with LCTUNE_RANDOM_SCALE.
//
// Inputs by kind (a curve is 0 C0 phi gamma Cp, or 1 n V1 C1 ... Vn Cn; a
// tank is L Cs layout hasT T hasP P, layout 0 none, 1 across, 2 series; an
// extended value is two doubles hi lo whose exact sum it is):
//   l p e  Log, Log1p, Exp of an extended x        -> the extended result
//   w      Pow(base, exponent), both extended       -> the extended result
//   J      FitJunction: V1 C1 V2 C2 V3 C3 Cp        -> C0 phi gamma Cp
//   K      FitJunction2: V1 C1 V2 C2 phi Cp         -> C0 phi gamma Cp
//   c      curve V                                  -> C(V) Slope(V)
//   v      curve C                                  -> VoltageFor(C)
//   b      tank Cv                                  -> Branch Total Frequency
//   q      tank f                                   -> VaricapFor(f)
//   a      curve tank V                             -> At: V C Ctotal f kvco
//   u      curve tank V0 V1 count                   -> Tune over EvenVoltages: count minF
//                                                      maxF kvcoMin kvcoMax hasRatio ratio
//                                                      hasGeomean geomean, the voltages
//   f      curve tank f V0 V1                       -> VoltageFor
// (an optional result is two: 1 and the value, or 0 0)
//   P      fmin fmax Cmin Cmax Cs hasL L layouts     -> per solution: kind hasT T hasP P L
//          (layouts: bit 0 across, bit 1 series; 0 both)
//   n      value series (0..5 = E6..E192)           -> Snap
//   s      value separator (its character code)     -> SignificantText(value, 6)
//   W      curve tank V0 V1 fmin fmax tolL tolC tolVaricap -> lowEdge highEdge covered
//   T      curve tank V0 V1 tcL tcC span            -> Drift's six figures
//   M      hasErrors ppm percent tolerance n f1 C1 ... fn Cn
//                                                   -> Measure: L Cs, srf Lsd Cssd Lbound
//                                                      Csbound optional, each reading's
//                                                      residual optional
//   A S    the parts search: a design aligned, a search (parts_calls.h)
#pragma once

#include <span>
#include <string>
#include <vector>

namespace lctune::design_cases {

inline constexpr char kMagic[] = "lctune-design-cases";

struct Outcome {
  char fault = 0;  // 0: results
  std::vector<double> values;
  std::string text;
  std::string note;  // an unexpected exception's message
};

// Whether the kind gives a text rather than numbers.
bool GivesText(char kind);
bool KnownKind(char kind);

// Runs one case through design/ (and core/).
Outcome Call(char kind, std::span<const double> inputs);

// 16 lowercase hex digits of a double's bits, and back.
std::string Hex(double value);
bool FromHex(const char* p, double& value);

}  // namespace lctune::design_cases
