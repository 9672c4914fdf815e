// The four operations against MPFR replaying every step: each result equal to
// the bit, each fault the same fault.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "core/resonance.h"
#include "oracle/mpfr_oracle.h"
#include "support/random_values.h"

namespace lctune::core {
namespace {

using oracle::Fault;
using testing_support::RandomValues;

// Runs the calculation f and turns either its values or one of the three arithmetic exceptions
// into an oracle::Outcome, so core and oracle results compare as one value; a fault carries no
// values, and any other exception type escapes and errors the test.
template <typename F>
oracle::Outcome Core(F f) {
  try {
    return {Fault::None, f()};
  } catch (const DivisionByZero&) {
    return {Fault::DivisionByZero, {}};
  } catch (const InvalidOperation&) {
    return {Fault::InvalidOperation, {}};
  } catch (const Overflow&) {
    return {Fault::Overflow, {}};
  }
}

// Prints the fault name and then each value in hexadecimal floating point (%a), so a mismatch
// shows the exact bits; 1.0 prints as " 0x1p+0".
std::string Show(const oracle::Outcome& o) {
  std::string s = oracle::FaultName(o.fault);
  for (double v : o.values) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " %a", v);
    s += buffer;
  }
  return s;
}

// Equality is by bit pattern, not ==, so +0 and -0 differ, and two NaNs match only when their bits
// match; values are compared only after the faults and the counts agree.
bool Same(const oracle::Outcome& a, const oracle::Outcome& b) {
  if (a.fault != b.fault || a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(a.values[i]) != std::bit_cast<std::uint64_t>(b.values[i])) {
      return false;
    }
  }
  return true;
}

// Random cases per test, passed through Scaled so the run length can be changed in one place.
const int kCases = testing_support::Scaled(60000);

class ResonanceOracle : public testing::Test {
 protected:
  // Each test seeds from Seed() and the report prints seed_, so a failing case can be replayed;
  // the tests below add 1 to 4 to it so their streams differ.
  void SetUp() override { seed_ = testing_support::Seed(); }
  std::uint64_t seed_ = 0;
};

// Evaluates each side once, and uses seed_, i and failures from the enclosing test body, so it
// only compiles where those names exist; on the eleventh mismatch it returns from the test, ending
// the loop to keep the report short.
#define EXPECT_SAME(mine, theirs, inputs)                                                     \
  do {                                                                                        \
    const auto m_ = (mine);                                                                   \
    const auto t_ = (theirs);                                                                 \
    if (!Same(m_, t_)) {                                                                      \
      ADD_FAILURE() << "seed " << seed_ << " case " << i << " inputs " << inputs << ": core " \
                    << Show(m_) << ", oracle " << Show(t_);                                   \
      if (++failures > 10) return;                                                            \
    }                                                                                         \
  } while (0)

// Formats the inputs in %a with a trailing space, so the printed arguments can be typed back in
// exactly.
std::string Args(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a ", v);
    s += buffer;
  }
  return s;
}

TEST_F(ResonanceOracle, Frequencies) {
  RandomValues r(seed_);
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    // The four draws come from the seeded stream in a fixed order; reordering them changes which
    // inputs a given seed reproduces.
    const double L = r.Mixed(), StrayC = r.Mixed(), MaxC = r.Mixed(), MinC = r.Mixed();
    EXPECT_SAME(Core([&] {
                  const auto f = Frequencies(L, StrayC, MaxC, MinC);
                  // MinF comes before MaxF because Same compares values by index, so this order
                  // must match the order of the oracle's values.
                  return std::vector<double>{f.MinF, f.MaxF};
                }),
                oracle::Frequencies(L, StrayC, MaxC, MinC), Args({L, StrayC, MaxC, MinC}));
  }
}

TEST_F(ResonanceOracle, StrayCapacitance) {
  RandomValues r(seed_ + 1);
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    const double L = r.Mixed(), MinC = r.Mixed(), MaxF = r.Mixed();
    EXPECT_SAME(Core([&] { return std::vector<double>{StrayCapacitance(L, MinC, MaxF)}; }),
                oracle::StrayCapacitance(L, MinC, MaxF), Args({L, MinC, MaxF}));
  }
}

TEST_F(ResonanceOracle, TuningCapacitances) {
  RandomValues r(seed_ + 2);
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    const double L = r.Mixed(), StrayC = r.Mixed(), MinF = r.Mixed(), MaxF = r.Mixed();
    EXPECT_SAME(Core([&] {
                  const auto c = TuningCapacitances(L, StrayC, MinF, MaxF);
                  return std::vector<double>{c.MinC, c.MaxC};
                }),
                oracle::TuningCapacitances(L, StrayC, MinF, MaxF), Args({L, StrayC, MinF, MaxF}));
  }
}

TEST_F(ResonanceOracle, Inductance) {
  RandomValues r(seed_ + 3);
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    const double StrayC = r.Mixed(), MinC = r.Mixed(), MaxF = r.Mixed();
    EXPECT_SAME(Core([&] { return std::vector<double>{Inductance(StrayC, MinC, MaxF)}; }),
                oracle::Inductance(StrayC, MinC, MaxF), Args({StrayC, MinC, MaxF}));
  }
}

// The inductance box's number in microhenries and back, for each unit the
// selector offers: a product or quotient held as a double, not one computed
// in double precision.
TEST_F(ResonanceOracle, UnitConversions) {
  RandomValues r(seed_ + 4);
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    // Picks one of the three selector factors by the index r.Int(0, 2), so millihenry, microhenry
    // and nanohenry scalings are all drawn.
    const double factor =
        std::array{1.0 / 1000, 1.0, 1000.0}[static_cast<std::size_t>(r.Int(0, 2))];
    const double value = r.Mixed();
    // Both directions use the same value and factor, so each case checks a product and a quotient.
    EXPECT_SAME(Core([&] { return std::vector<double>{ToMicrohenries(value, factor)}; }),
                oracle::ToMicrohenries(value, factor), Args({value, factor}));
    EXPECT_SAME(Core([&] { return std::vector<double>{FromMicrohenries(value, factor)}; }),
                oracle::FromMicrohenries(value, factor), Args({value, factor}));
  }
}

// The worked examples, to the bit: the start-up values and their repeats.
TEST_F(ResonanceOracle, WorkedExamplesToTheBit) {
  // i exists only because EXPECT_SAME's message names it; every example reports as case 0.
  const int i = 0;
  int failures = 0;
  // The same circuit with L given as 1, 0.001 and 1000, covering the start-up value in each unit
  // scaling.
  for (double L : {1.0, 0.001, 1000.0}) {
    EXPECT_SAME(Core([&] {
                  const auto f = Frequencies(L, 5, 415, 10);
                  return std::vector<double>{f.MinF, f.MaxF};
                }),
                oracle::Frequencies(L, 5, 415, 10), Args({L}));
  }
  // The inputs are fixed in the source, so the message leaves them out.
  EXPECT_SAME(Core([&] { return std::vector<double>{StrayCapacitance(1, 10, 41.094)}; }),
              oracle::StrayCapacitance(1, 10, 41.094), "");
  EXPECT_SAME(Core([&] {
                const auto c = TuningCapacitances(1, 5, 7.766, 41.094);
                return std::vector<double>{c.MinC, c.MaxC};
              }),
              oracle::TuningCapacitances(1, 5, 7.766, 41.094), "");
  EXPECT_SAME(Core([&] { return std::vector<double>{Inductance(5, 10, 41.094)}; }),
              oracle::Inductance(5, 10, 41.094), "");
}

}  // namespace
}  // namespace lctune::core
