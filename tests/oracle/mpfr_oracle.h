// An independent reference for the core, written without looking at how the
// core computes: MPFR replays each formula step by step (64-bit precision with
// an unbounded exponent for the unheld steps, double precision with subnormals
// for every hold), GMP integers give the exact decimal expansion of a double,
// and a regular expression recognises the number grammar.
#pragma once

#include <string>
#include <vector>

namespace oracle {

enum class Fault { None, DivisionByZero, InvalidOperation, Overflow, Conversion };

const char* FaultName(Fault fault);

struct Outcome {
  Fault fault = Fault::None;
  std::vector<double> values;  // empty unless fault is None
};

Outcome Frequencies(double L, double StrayC, double MaxC, double MinC);         // {MinF, MaxF}
Outcome StrayCapacitance(double L, double MinC, double MaxF);                   // {StrayC}
Outcome TuningCapacitances(double L, double StrayC, double MinF, double MaxF);  // {MinC, MaxC}
Outcome Inductance(double StrayC, double MinC, double MaxF);                    // {L}

// The number in the inductance box in microhenries, and back: {L}, {number}.
Outcome ToMicrohenries(double number, double InductanceFactor);
Outcome FromMicrohenries(double L, double InductanceFactor);

// The number a box text denotes: a double, Conversion, or Overflow.
Outcome ReadNumber(const std::string& text, char separator);

// The text a result box shows for a finite value.
std::string ResultText(double value, char separator);

}  // namespace oracle
