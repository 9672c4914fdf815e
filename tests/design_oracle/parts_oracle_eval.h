// One design judged corner by corner, in either number type: the template
// behind EvaluateParts (Big) and ScreenParts (double). Shared by the parts
// oracle's files only.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "design_oracle/parts_oracle_math.h"

namespace design_oracle::parts_math {

template <typename T>
struct Circuit {
  int layout = 0;
  bool padded = false;
  T L, k, P, u;
};

template <typename T>
T Br(const Circuit<T>& c, const T& kv) {
  if (!c.padded) return kv + c.u;
  if (c.layout == 1) {
    const T x = kv + c.u;
    return x * c.P / (x + c.P);
  }
  return kv * c.P / (kv + c.P) + c.u;
}

struct Signs {
  int L = 0, v = 0, p1 = 0, p2 = 0;
};

template <typename T>
struct Outcome {
  bool valid = false, aligned = false, covered = false;
  int binding = 0;
  std::vector<T> figures;
  bool failure = false, reached = true;
  T need, have, room;
  T Va, Vb, m;
  std::vector<T> conditions, scales;
};

// The setup and parts in one number type, and the corners' circuits.
template <typename T, typename CurveT>
class Evaluator {
 public:
  Evaluator(const CurveT& curve, int bits) : curve_(curve), bits_(bits) {}
  T Cs, fmin, fmax, V0, V1, K;
  T marginValue, tolL, tolC, tolV, reach, tcL, tcC, span;
  bool percent = true, tempco = false;
  PartsX parts;
  T L, p1, p2, F, tmin, tmax;
  Outcome<T> out;

  void Run();

 private:
  void Condition(const T& value, const T& scale) {
    out.conditions.push_back(value);
    out.scales.push_back(scale);
  }
  bool Setup();
  std::vector<Signs> Corners() const;
  Circuit<T> Base(const Signs& s) const;
  bool AlignOne(Circuit<T>& c);
  bool AlignTwo(Circuit<T>& c);
  bool Settings();
  void Slug();
  bool EdgeV(const Circuit<T>& c, const T& total, T& V, T& Cv);
  bool TopEdges(T& topMost);
  bool Drift(T& low, T& high);
  bool Nominal();
  void Fail(int binding, const T& need, const T& have, bool reached = true);
  void Finish(const T& low, const T& high, const T& topMost);

  const CurveT& curve_;
  int bits_;
  T m_, Va_, Vb_, Cva_, Cvb_, r_;
  std::vector<Signs> corners_;
  std::vector<Circuit<T>> circuits_;
  Circuit<T> nominal_;
  T uLow_, uHigh_, sLow_, sHigh_;
  T swingNeed_, vHigh_, designedF_;
  std::array<T, 2> lowBind_, highBind_;  // where the worst drift is reached, and the end it passes
};

}  // namespace design_oracle::parts_math
