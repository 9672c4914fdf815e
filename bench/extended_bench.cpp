// The working precision's operations in both of its types on this processor,
// the x87's long double and the software type, on the same operands: each
// operation over independent operand pairs, and the series step of the
// elementary functions (s = s * r + c, a chain of dependent steps). Prints
// the median nanoseconds an operation over many rounds, the two types
// alternating, and their ratio. Usage: extended_bench [rounds]
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "core/fpenv.h"
#include "core/soft_extended.h"

static_assert(LDBL_MANT_DIG == 64, "compares the software type with the x87's long double");

namespace {

using lctune::core::SoftExtended;

constexpr int kPairs = 4096;
constexpr int kSeriesTerms = 17;  // as many as the exponential's

volatile double sink = 0;

template <typename T>
struct Operands {
  std::vector<T> a, b, out;
  std::vector<T> r;  // series arguments, |r| <= 0.35
  std::vector<T> c;  // series coefficients
};

template <typename T>
Operands<T> Make(std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::uniform_real_distribution<double> unit(0.5, 2), small(-0.35, 0.35);
  Operands<T> o;
  for (int k = 0; k < kPairs; ++k) {
    // Either sign, magnitudes a few octaves apart, as a formula's terms are.
    const double a = std::ldexp(unit(engine), static_cast<int>(engine() % 16) - 8);
    const double b = std::ldexp(unit(engine), static_cast<int>(engine() % 16) - 8);
    o.a.push_back(T{(engine() & 1) != 0 ? -a : a});
    o.b.push_back(T{(engine() & 1) != 0 ? -b : b});
    o.r.push_back(T{small(engine)});
  }
  T factorial = 1;
  for (int n = 0; n < kSeriesTerms; ++n) {
    o.c.push_back(T{1} / factorial);
    factorial = factorial * T{static_cast<double>(n + 1)};
  }
  o.out.resize(kPairs);
  return o;
}

template <typename T>
T Root(T x) {
  using std::sqrt;  // or the software type's own
  return sqrt(x < 0 ? T{0} - x : x);
}

// One pass over the operands; returns the operations done.
template <typename T>
using Pass = int (*)(Operands<T>&);

template <typename T>
int Sum(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) o.out[k] = o.a[k] + o.b[k];
  return kPairs;
}
template <typename T>
int Difference(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) o.out[k] = o.a[k] - o.b[k];
  return kPairs;
}
template <typename T>
int Product(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) o.out[k] = o.a[k] * o.b[k];
  return kPairs;
}
template <typename T>
int Quotient(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) o.out[k] = o.a[k] / o.b[k];
  return kPairs;
}
template <typename T>
int SquareRoot(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) o.out[k] = Root(o.a[k]);
  return kPairs;
}
template <typename T>
int ToDouble(Operands<T>& o) {
  double total = 0;
  for (int k = 0; k < kPairs; ++k) total += static_cast<double>(o.a[k]);
  sink = sink + total;
  return kPairs;
}
template <typename T>
int Comparison(Operands<T>& o) {
  int below = 0;
  for (int k = 0; k < kPairs; ++k) below += o.a[k] < o.b[k] ? 1 : 0;
  sink = sink + below;
  return kPairs;
}
// A product and a sum each step, as the series of exp and atanh compute.
template <typename T>
int Series(Operands<T>& o) {
  for (int k = 0; k < kPairs; ++k) {
    T s = o.c[kSeriesTerms - 1];
    for (int n = kSeriesTerms - 2; n >= 0; --n) s = s * o.r[k] + o.c[n];
    o.out[k] = s;
  }
  return kPairs * (kSeriesTerms - 1);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Nanoseconds an operation of one pass.
template <typename T>
double Time(Pass<T> pass, Operands<T>& o) {
  const auto start = std::chrono::steady_clock::now();
  const int done = pass(o);
  const auto stop = std::chrono::steady_clock::now();
  sink = sink + static_cast<double>(o.out[kPairs / 2]);
  return std::chrono::duration<double, std::nano>(stop - start).count() / done;
}

struct Row {
  const char* what;
  Pass<long double> x87;
  Pass<SoftExtended> soft;
};

}  // namespace

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  auto x87 = Make<long double>(1);
  auto soft = Make<SoftExtended>(1);
  const Row rows[] = {
      {"sum", Sum<long double>, Sum<SoftExtended>},
      {"difference", Difference<long double>, Difference<SoftExtended>},
      {"product", Product<long double>, Product<SoftExtended>},
      {"quotient", Quotient<long double>, Quotient<SoftExtended>},
      {"square root", SquareRoot<long double>, SquareRoot<SoftExtended>},
      {"to a double", ToDouble<long double>, ToDouble<SoftExtended>},
      {"comparison", Comparison<long double>, Comparison<SoftExtended>},
      {"series step (product and sum, dependent)", Series<long double>, Series<SoftExtended>},
  };
  std::printf("%-44s %12s %12s %8s\n", "operation, ns each (median)", "x87", "software", "ratio");
  for (const Row& row : rows) {
    std::vector<double> hardware, software;
    for (int k = 0; k < rounds; ++k) {
      hardware.push_back(Time(row.x87, x87));
      software.push_back(Time(row.soft, soft));
    }
    const double h = Median(hardware), s = Median(software);
    std::printf("%-44s %12.2f %12.2f %8.2f\n", row.what, h, s, s / h);
  }
  return 0;
}
