// The parts oracle's arithmetic in either number type: at 256 bits (Big)
// for the verdicts, in doubles to screen a search. Shared by the parts
// oracle's files only.
#pragma once

#include <cmath>
#include <vector>

#include "design_oracle/design_oracle.h"
#include "design_oracle/parts_oracle.h"

namespace design_oracle::parts_math {

inline double Sqrt(double x) {
  return std::sqrt(x);
}
inline double Abs(double x) {
  return std::fabs(x);
}
// Big's own Sqrt and Abs come by argument-dependent lookup.
inline int Sign(double x) {
  return x > 0 ? 1 : x < 0 ? -1 : 0;
}
inline int Sign(const Big& x) {
  return x.Sign();
}

// A varicap curve in doubles: the junction's parameters, or the points'
// ln C and PCHIP slopes rounded.
struct DoubleCurve {
  bool junction = true;
  double C0 = 0, phi = 1, gamma = 1, Cp = 0;
  std::vector<double> V, lnC, d;
};
DoubleCurve ToDouble(const OracleCurve& curve);

// C(V) and its inverse; false outside what the curve knows.
bool CurveC(const OracleCurve& curve, const Big& V, Big& C, std::vector<Big>* conditions);
bool CurveV(const OracleCurve& curve, const Big& C, Big& V, std::vector<Big>* conditions);
bool CurveC(const DoubleCurve& curve, double V, double& C, std::vector<double>* conditions);
bool CurveV(const DoubleCurve& curve, double C, double& V, std::vector<double>* conditions);

// The root of an increasing f with f(lo) <= 0 <= f(hi): regula falsi kept
// from stalling (Illinois), then bisection, to the type's last bits.
template <typename T, typename F>
T Root(F f, T lo, T hi, int bits) {
  T flo = f(lo), fhi = f(hi);
  int side = 0;
  for (int k = 0; k < 2000; ++k) {
    T x = lo - flo * (hi - lo) / (fhi - flo);
    if (!(x > lo && x < hi) || k % 8 == 7) x = (lo + hi) / T(2);
    const T fx = f(x);
    if (Sign(fx) == 0) return x;
    if (Sign(fx) < 0) {
      lo = x;
      flo = fx;
      if (side == -1) fhi = fhi / T(2);
      side = -1;
    } else {
      hi = x;
      fhi = fx;
      if (side == 1) flo = flo / T(2);
      side = 1;
    }
    T width = Abs(hi - lo), scale = Abs(hi) + Abs(lo);
    if (!(width * T(std::ldexp(1.0, bits)) > scale)) break;
  }
  return (lo + hi) / T(2);
}

}  // namespace design_oracle::parts_math
