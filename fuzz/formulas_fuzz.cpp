// The four operations on any finite inputs: the reference's results to the
// bit, or exactly the fault it finds; never an infinity or a not-a-number.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/fpenv.h"
#include "core/resonance.h"
#include "oracle/mpfr_oracle.h"

namespace {

using oracle::Fault;

// Core runs one core computation and maps each of the three arithmetic faults it may throw to the
// oracle's Fault with no values, so both sides are compared as the same Outcome shape; any other
// exception leaves Core uncaught and ends the run.
template <typename F>
oracle::Outcome Core(F f) {
  try {
    return {Fault::None, f()};
  } catch (const lctune::core::DivisionByZero&) {
    return {Fault::DivisionByZero, {}};
  } catch (const lctune::core::InvalidOperation&) {
    return {Fault::InvalidOperation, {}};
  } catch (const lctune::core::Overflow&) {
    return {Fault::Overflow, {}};
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One choice byte and four doubles are needed; shorter inputs are skipped, and bytes past the
  // first 33 are ignored.
  if (size < 1 + 4 * sizeof(double)) return 0;
  double in[4];
  std::memcpy(in, data + 1, sizeof in);
  for (double v : in) {
    // Non-finite inputs lie outside what the target checks, so such an input is dropped instead of
    // compared.
    if (!std::isfinite(v)) return 0;
  }
  namespace core = lctune::core;
  oracle::Outcome got, expected;
  // The first byte modulo 4 picks the operation, e.g. byte 6 gives 2, TuningCapacitances; the
  // three-argument operations leave in[3] unused.
  switch (data[0] % 4) {
    case 0:
      got = Core([&] {
        const auto f = core::Frequencies(in[0], in[1], in[2], in[3]);
        return std::vector<double>{f.MinF, f.MaxF};
      });
      expected = oracle::Frequencies(in[0], in[1], in[2], in[3]);
      break;
    case 1:
      got = Core([&] { return std::vector<double>{core::StrayCapacitance(in[0], in[1], in[2])}; });
      expected = oracle::StrayCapacitance(in[0], in[1], in[2]);
      break;
    case 2:
      got = Core([&] {
        const auto c = core::TuningCapacitances(in[0], in[1], in[2], in[3]);
        return std::vector<double>{c.MinC, c.MaxC};
      });
      expected = oracle::TuningCapacitances(in[0], in[1], in[2], in[3]);
      break;
    default:
      got = Core([&] { return std::vector<double>{core::Inductance(in[0], in[1], in[2])}; });
      expected = oracle::Inductance(in[0], in[1], in[2]);
      break;
  }
  // Agreement needs the same fault, the same count of values and each value equal bit for bit and
  // finite, so +0 and -0 differ and a NaN never passes even with matching bits.
  bool same = got.fault == expected.fault && got.values.size() == expected.values.size();
  for (std::size_t i = 0; same && i < got.values.size(); ++i) {
    same = std::bit_cast<std::uint64_t>(got.values[i]) ==
               std::bit_cast<std::uint64_t>(expected.values[i]) &&
           std::isfinite(got.values[i]);
  }
  if (!same) {
    std::fprintf(stderr, "operation %d inputs %a %a %a %a: core %s, oracle %s\n", data[0] % 4,
                 in[0], in[1], in[2], in[3], oracle::FaultName(got.fault),
                 oracle::FaultName(expected.fault));
    std::abort();
  }
  return 0;
}
