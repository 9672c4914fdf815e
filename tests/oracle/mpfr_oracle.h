// An independent reference for the core, written without looking at how the
// core computes: MPFR replays each formula step by step (64-bit precision with
// an unbounded exponent for the unheld steps, double precision with subnormals
// for every hold), GMP integers give the exact decimal expansion of a double,
// and a regular expression recognises the number grammar.
#pragma once

#include <string>
#include <vector>

#include "support/extended_operands.h"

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

// One step of extended arithmetic: 64-bit precision, round to nearest with
// ties to even, an unbounded exponent, IEEE signed zeros. The divisor must
// not be zero, nor the radicand (a) below zero; Root ignores b.
enum class ExtendedOperation { Sum, Difference, Product, Quotient, Root };
using lctune::testing_support::ExtendedParts;
ExtendedParts Extended(ExtendedOperation operation, const ExtendedParts& a, const ExtendedParts& b);

// An extended value rounded to a double as a hold rounds it; an infinity
// beyond the double's range.
double ExtendedToDouble(const ExtendedParts& value);

}  // namespace oracle
