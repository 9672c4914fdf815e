/*
 * Judges what design/ gave for a parts case. Kind 'A' is checked here and every other kind goes to
 * the search judge. For 'A', a DesignCase evaluates the inputs at 256 bits. A fault passes only
 * where the oracle has no design, where an input lies near the ends of the double range, or where
 * a condition sits within a hair of its boundary. Otherwise the record after Va and Vb is parsed
 * and judged.
 */
#include "design_oracle/parts_check.h"

#include <cmath>
#include <stdexcept>

#include "design_oracle/parts_calls.h"
#include "design_oracle/parts_judge.h"

namespace design_oracle {

using lctune::design_cases::Outcome;
using namespace parts_judge;

namespace {

bool AtRangeEnds(std::span<const double> inputs) {
  for (double v : inputs) {
    const double a = std::fabs(v);
    // Any input whose magnitude is above 2^1000, or nonzero and below 2^-1000, counts: both kMax
    // and denorm_min qualify. Zero does not count.
    if (a > 0x1p1000 || (a > 0 && a < 0x1p-1000)) return true;
  }
  return false;
}

// A fault is right where the oracle finds no design, or at the ends of the
// double range where a figure may leave it.
std::string JudgeFault(DesignCase& c, std::span<const double> inputs, const Outcome& got, Tally& t,
                       bool& hair) {
  // '?' is an exception design/ did not classify, so it is never accepted.
  if (got.fault == '?') return "an unexpected exception: " + got.note;
  if (got.fault == 'O' && AtRangeEnds(inputs)) {
    ++t.rangeFaults;
    return "";
  }
  if (!c.exact().valid) {
    ++t.faults;
    ++t.faultLetters[got.fault];
    return "";
  }
  if (c.NearBoundary()) {
    hair = true;
    return "";
  }
  return std::string("faults (") + got.fault + ": " + got.note + ") where the oracle has a design";
}

std::string CheckAlign(std::span<const double> inputs, const Outcome& got, Tally& t, bool& relaxed,
                       bool& hair) {
  DesignCase c(std::vector<Big>(inputs.begin(), inputs.end()));
  if (got.fault != 0) return JudgeFault(c, inputs, got, t, hair);
  GotRecord r;
  // values[0] and values[1] hold Va and Vb, and the record starts at 2. It must use up every
  // remaining value.
  if (got.values.size() < 2 || !ParseRecord(got.values, 2, r) || r.size + 2 != got.values.size()) {
    return "a malformed record";
  }
  return JudgeRecord(c, r, std::span<const double>(got.values.data(), 2), t, relaxed, hair);
}

}  // namespace

// Defined in parts_check_search.cpp.
std::string CheckPartsSearch(std::span<const double> inputs, const Outcome& got, Tally& t,
                             bool& relaxed, bool& hair);

std::string CheckParts(char kind, std::span<const double> inputs, const Outcome& got, Tally& t,
                       bool& relaxed, bool& hair) {
  try {
    if (kind == 'A') return CheckAlign(inputs, got, t, relaxed, hair);
    return CheckPartsSearch(inputs, got, t, relaxed, hair);
  } catch (const std::out_of_range&) {
    return "inputs the oracle cannot read";
  } catch (const std::logic_error& e) {
    return std::string("the oracle fails: ") + e.what();
  }
}

}  // namespace design_oracle
