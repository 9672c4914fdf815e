/*
 * Evaluates one design corner by corner for the Evaluator template, instantiated at the end for
 * Big and for double. Run fixes the order. Setup checks the inputs and turns per cent into
 * fractions. Settings aligns every tolerance corner and the nominal circuit, by the trimmer's C
 * alone (AlignOne) or, with a slug, by that C and L together (AlignTwo). Slug checks the fitted L
 * against reach. TopEdges and Drift find edge voltages through EdgeV, and Nominal and Finish fill
 * the figures and settle the binding. Each check appends a signed distance and scale through
 * Condition.
 */
#include "design_oracle/parts_oracle_eval.h"

#include <numbers>
#include <type_traits>

namespace design_oracle::parts_math {

namespace {

template <typename T>
T PiOf() {
  if constexpr (std::is_same_v<T, double>) {
    return std::numbers::pi;
  } else {
    return Pi();
  }
}

// 10^-6 exactly where the type can hold it so.
template <typename T>
T Micro() {
  if constexpr (std::is_same_v<T, double>) {
    return 1e-6;
  } else {
    return Big::Decimal("1e-6");
  }
}

template <typename T>
T Min(const T& a, const T& b) {
  return b < a ? b : a;
}

}  // namespace

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::Setup() {
  const T zero(0), hundred(100);
  // fmin must be positive, and both the band and the voltage range must increase; Cs may be zero.
  if (!(fmin > zero) || !(fmax > fmin) || Cs < zero || !(V1 > V0)) return false;
  for (const T* t : {&tolL, &tolC, &tolV, &reach}) {
    if (*t < zero || !(*t < hundred)) return false;
  }
  if (tempco && (Abs(tcL) > T(1e5) || Abs(tcC) > T(1e5) || span < zero || span > T(1000))) {
    return false;
  }
  // A per-cent margin must stay under 50, since 2m must fit inside V1 − V0. For example, V0 = 1,
  // V1 = 9 at 10 per cent gives m = 0.8, so Va = 1.8 and Vb = 8.2.
  if (marginValue < zero || (percent && !(marginValue < T(50)))) return false;
  m_ = percent ? (V1 - V0) * marginValue / hundred : marginValue;
  Condition(V1 - V0 - T(2) * m_, V1 - V0);
  if (!(T(2) * m_ < V1 - V0)) return false;
  Va_ = V0 + m_;
  Vb_ = V1 - m_;
  if (!CurveC(curve_, Va_, Cva_, nullptr) || !CurveC(curve_, Vb_, Cvb_, nullptr)) return false;
  Condition(Cva_ - Cvb_, Cva_);
  // C must fall from Va to Vb, or no tuning ratio exists.
  if (!(Cvb_ > zero) || !(Cva_ > Cvb_)) return false;
  const int n = parts.count;
  // Layout 0 requires no padder, and layouts 1 and 2 require one or two padder parts.
  if (!(L > zero) || (parts.layout == 0) != (n == 0) || n < 0 || n > 2) return false;
  if ((n >= 1 && !(p1 > zero)) || (n == 2 && !(p2 > zero))) return false;
  if ((parts.hasFixed && !(F > zero)) || tmin < zero || !(tmax > tmin)) return false;
  // Without a fixed part F is zero, so Finish gives the whole C beside the trimmer to the trimmer.
  if (!parts.hasFixed) F = zero;
  tolL = tolL / hundred;
  tolC = tolC / hundred;
  tolV = tolV / hundred;
  reach = reach / hundred;
  // r_ is the squared frequency ratio, which AlignTwo matches as the ratio of total C. K makes f²
  // = K/(L·C) throughout.
  r_ = fmax * fmax / (fmin * fmin);
  K = T(1e6) / (T(4) * PiOf<T>() * PiOf<T>());
  return true;
}

template <typename T, typename CurveT>
std::vector<Signs> Evaluator<T, CurveT>::Corners() const {
  const T zero(0);
  // With a slug, L is refitted at each corner, so its tolerance is left to Slug. Each toleranced
  // quantity adds ends −1 and +1, otherwise just 0; all four toleranced gives 16 corners.
  const bool slug = reach > zero;
  const auto ends = [](bool toleranced) {
    return toleranced ? std::vector<int>{-1, 1} : std::vector<int>{0};
  };
  std::vector<Signs> all;
  for (const int l : ends(!slug && tolL > zero))
    for (const int v : ends(tolV > zero))
      for (const int a : ends(parts.count >= 1 && tolC > zero))
        for (const int b : ends(parts.count >= 2 && tolC > zero)) all.push_back({l, v, a, b});
  return all;
}

template <typename T, typename CurveT>
Circuit<T> Evaluator<T, CurveT>::Base(const Signs& s) const {
  const T one(1);
  Circuit<T> c;
  c.layout = parts.layout;
  c.padded = parts.count > 0;
  // Each sign scales its value by 1 ± tolerance, and k multiplies the varicap's C. The two padder
  // parts' values add.
  c.L = L * (one + tolL * T(s.L));
  c.k = one + tolV * T(s.v);
  c.P = T(0);
  if (parts.count >= 1) c.P = p1 * (one + tolC * T(s.p1));
  if (parts.count >= 2) c.P = c.P + p2 * (one + tolC * T(s.p2));
  c.u = T(0);
  return c;
}

template <typename T, typename CurveT>
void Evaluator<T, CurveT>::Fail(int binding, const T& need, const T& have, bool reached) {
  out.binding = binding;
  out.failure = true;
  out.need = need;
  out.have = have;
  out.reached = reached;
  // A failure where no edge voltage was found also withdraws alignment.
  if (!reached) out.aligned = false;
}

// One adjustment: the C beside the trimmer that puts fmin at Va, by root
// finding on the C in all the tank has there.
template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::AlignOne(Circuit<T>& c) {
  // The total C that puts fmin at this corner's L, from f² = K/(L·C).
  const T target = K / (c.L * fmin * fmin);
  const T ka = c.k * Cva_;
  if (c.padded && c.layout == 1) {
    // Across the branch, Br stays below P, so no setting reaches a target at or above Cs + P.
    Condition(Cs + c.P - target, target);
    if (!(target < Cs + c.P)) {
      Fail(1, target, Cs + c.P);
      return false;
    }
  }
  const auto g = [&](const T& u) {
    Circuit<T> x = c;
    x.u = u;
    return Cs + Br(x, ka) - target;
  };
  const T g0 = g(T(0));
  Condition(-g0, target);
  // g rises with u, so g(0) > 0 means even a zero setting overshoots.
  if (g0 > T(0)) {
    Fail(1, target, g0 + target);
    return false;
  }
  T hi = target > T(1) ? target : T(1);
  // Doubling hi until g is non-negative gives Root its bracket; 3000 doublings bound the loop.
  for (int n = 0; n < 3000 && g(hi) < T(0); ++n) hi = hi * T(2);
  c.u = Root(g, T(0), hi, bits_);
  return true;
}

// Two adjustments: the C beside the trimmer that gives the band's ratio of
// the C in all between Va and Vb, then the L that puts fmin at Va.
template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::AlignTwo(Circuit<T>& c) {
  const T ka = c.k * Cva_, kb = c.k * Cvb_;
  const auto ratio = [&](const T& u) {
    Circuit<T> x = c;
    x.u = u;
    return (Cs + Br(x, ka)) / (Cs + Br(x, kb));
  };
  const T r0 = ratio(T(0));
  Condition(r0 - r_, r_);
  if (r0 < r_) {
    Fail(2, r_, r0);
    return false;
  }
  // Root needs f increasing from f(0) ≤ 0, which the check on r0 above guarantees at the low end.
  const auto f = [&](const T& u) { return r_ - ratio(u); };
  T hi(1);
  for (int n = 0; n < 3000 && f(hi) < T(0); ++n) hi = hi * T(2);
  c.u = Root(f, T(0), hi, bits_);
  // With the ratio set, L follows from putting fmin at Va.
  c.L = K / (fmin * fmin * (Cs + Br(c, ka)));
  return true;
}

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::Settings() {
  const bool slug = reach > T(0);
  corners_ = Corners();
  circuits_.clear();
  for (const Signs& s : corners_) {
    Circuit<T> c = Base(s);
    // Any corner that cannot align ends the evaluation with aligned false.
    if (!(slug ? AlignTwo(c) : AlignOne(c))) return false;
    circuits_.push_back(c);
  }
  nominal_ = Base(Signs{});
  if (!(slug ? AlignTwo(nominal_) : AlignOne(nominal_))) return false;
  uLow_ = uHigh_ = circuits_.front().u;
  for (const auto& c : circuits_) {
    uLow_ = Min(uLow_, c.u);
    if (c.u > uHigh_) uHigh_ = c.u;
  }
  return true;
}

template <typename T, typename CurveT>
void Evaluator<T, CurveT>::Slug() {
  const T one(1);
  sLow_ = sHigh_ = one;
  if (!(reach > T(0))) return;
  T worst(0), need(0);
  bool first = true;
  for (const auto& c : circuits_) {
    for (const int sL : tolL > T(0) ? std::vector<int>{-1, 1} : std::vector<int>{0}) {
      // s is the fitted L as a share of the L part at each tolerance end. For example, 1.1 against
      // a 0.05 reach overruns by 0.05.
      const T s = c.L / (L * (one + tolL * T(sL)));
      if (first || s < sLow_) sLow_ = s;
      if (first || s > sHigh_) sHigh_ = s;
      first = false;
      Condition(one + reach - s, one);
      Condition(s - (one - reach), one);
      const T up = s - (one + reach), down = (one - reach) - s;
      const T excess = up > down ? up : down;
      if (excess > worst) {
        worst = excess;
        need = s;
      }
    }
  }
  // Only the worst overrun is reported, with the s that produced it.
  if (worst > T(0)) Fail(3, need, reach);
}

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::EdgeV(const Circuit<T>& c, const T& total, T& V, T& Cv) {
  // Works back from a wanted total C to a voltage: B is the branch's share, undone through the
  // padder to the varicap's kv, then divided by k before inverting the curve.
  const T zero(0), B = total - Cs;
  T kv = B - c.u;
  Cv = zero;
  if (c.padded && c.layout == 1) {
    Condition(B, total);
    Condition(c.P - B, total);
    if (!(B > zero) || !(B < c.P)) return false;
    // Across: B = x·P/(x + P) with x = kv + u gives x = B·P/(P − B), which needs 0 < B < P.
    kv = B * c.P / (c.P - B) - c.u;
  } else if (c.padded) {
    const T y = B - c.u;
    Condition(y, total);
    Condition(c.P - y, total);
    if (!(y > zero) || !(y < c.P)) return false;
    // Series: y = kv·P/(kv + P) inverts to kv = y·P/(P − y).
    kv = y * c.P / (c.P - y);
  }
  Condition(kv, total);
  if (!(kv > zero)) return false;
  Cv = kv / c.k;
  const bool known = CurveV(curve_, Cv, V, &out.conditions);
  // The curve's own conditions carry no scale, so they get V1 − V0.
  out.scales.resize(out.conditions.size(), V1 - V0);
  return known;
}

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::TopEdges(T& topMost) {
  for (std::size_t i = 0; i < circuits_.size(); ++i) {
    const Circuit<T>& c = circuits_[i];
    T V, Cv;
    // fmax fixes each corner's top total C. The highest voltage over the corners is the swing
    // needed, and swingNeed_ keeps the varicap C there.
    if (!EdgeV(c, K / (c.L * fmax * fmax), V, Cv)) {
      Fail(2, Cv, T(0), false);
      return false;
    }
    Condition(Vb_ - V, V1 - V0);
    if (i == 0 || V > topMost) {
      topMost = V;
      swingNeed_ = Cv;
    }
  }
  return true;
}

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::Drift(T& low, T& high) {
  for (const int sign : {1, -1}) {
    // Both drift signs are tried: the coefficients times span, scaled by 10^-6, divide the total C
    // wanted at each edge.
    const T aL = tcL * span * Micro<T>() * T(sign), aC = tcC * span * Micro<T>() * T(sign);
    const T scaling = (T(1) + aL) * (T(1) + aC);
    for (const auto& c : circuits_) {
      for (const bool top : {false, true}) {
        const T f = top ? fmax : fmin;
        T V, Cv;
        if (!EdgeV(c, K / (c.L * f * f) / scaling, V, Cv)) {
          Fail(5, Cv, T(0), false);
          return false;
        }
        const T margin = top ? V1 - V : V - V0;
        Condition(margin, V1 - V0);
        T& worst = top ? high : low;
        // low and high start at m_ (high at V1 − topMost without a slug), so only a drift that
        // narrows a margin is recorded, with its voltage and the end it nears.
        if (margin < worst) {
          worst = margin;
          (top ? highBind_ : lowBind_) = {V, top ? V1 : V0};
        }
      }
    }
  }
  return true;
}

template <typename T, typename CurveT>
bool Evaluator<T, CurveT>::Nominal() {
  // With a slug, AlignTwo matched the ratio, so fmax lands on Vb by construction.
  if (reach > T(0)) {
    vHigh_ = Vb_;
    designedF_ = fmax;
    return true;
  }
  T V, Cv;
  if (!EdgeV(nominal_, K / (nominal_.L * fmax * fmax), V, Cv)) {
    Fail(2, Cv, T(0), false);
    return false;
  }
  vHigh_ = V;
  const T total = Cs + Br(nominal_, Cvb_);
  // The frequency the nominal circuit gives at Vb, from f = 1000/(2π·√(L·C)).
  designedF_ = T(1000) / (T(2) * PiOf<T>() * Sqrt(nominal_.L * total));
  return true;
}

template <typename T, typename CurveT>
void Evaluator<T, CurveT>::Finish(const T& low, const T& high, const T& topMost) {
  const T one(1);
  // F at +tolC meets the lowest setting and F at −tolC meets the highest. For example, uLow 20,
  // uHigh 30 and F 10 at 5% give tLow 9.5 and tHigh 20.5.
  const T tLow = uLow_ - F * (one + tolC), tHigh = uHigh_ - F * (one - tolC);
  out.figures = {nominal_.u - F, tLow, tHigh,  nominal_.L / L, sLow_, sHigh_, low,
                 high,           Va_,  vHigh_, designedF_};
  if (!(reach > T(0))) out.figures[3] = one;
  // An earlier failure keeps its binding; otherwise a short swing is judged before drift.
  if (!out.failure) {
    if (!(reach > T(0)) && topMost > Vb_) {
      Fail(2, swingNeed_, topMost);
    } else if (low < T(0) || high < T(0)) {
      const auto& bind = low < high ? lowBind_ : highBind_;
      Fail(5, bind[0], bind[1]);
    }
  }
  Condition(tLow - tmin, uHigh_ + one);
  Condition(tmax - tHigh, uHigh_ + one);
  const bool fits = !(tLow < tmin) && !(tHigh > tmax);
  // The trimmer binds only where nothing else did, and it carries no failure figures.
  if (!fits && out.binding == 0) {
    out.binding = 4;
    out.failure = false;
  }
  out.covered = out.binding == 0;
  // The tighter trimmer end as a share of its span; with a slug, also the slug's slack over its
  // travel 2·reach, taking the smaller. For example, 9.5 and 20.5 in 5..30 give min(4.5, 9.5)/25 =
  // 0.18.
  out.room = Min(tLow - tmin, tmax - tHigh) / (tmax - tmin);
  if (reach > T(0)) {
    out.room = Min(out.room, Min(sLow_ - (one - reach), one + reach - sHigh_) / (T(2) * reach));
  }
}

template <typename T, typename CurveT>
void Evaluator<T, CurveT>::Run() {
  out.valid = Setup();
  if (!out.valid) return;
  out.Va = Va_;
  out.Vb = Vb_;
  out.m = m_;
  if (!Settings()) return;
  out.aligned = true;
  Slug();
  T topMost(0), low = m_, high = m_;
  // Without a slug, the top edge is checked per corner, and high becomes V1 less the highest top
  // voltage.
  if (!(reach > T(0))) {
    if (!TopEdges(topMost)) return;
    high = V1 - topMost;
  }
  if (tempco && !Drift(low, high)) return;
  if (!Nominal()) return;
  Finish(low, high, topMost);
}

// Instantiates the two types the oracle uses, so the template bodies can stay in this file.
template class Evaluator<Big, OracleCurve>;
template class Evaluator<double, DoubleCurve>;

}  // namespace design_oracle::parts_math
