/*
 * Solves, in extended precision, for the trimmer and padder values that map a varicap's
 * capacitance swing onto a band. Check validates the inputs and works out the band ratio r and the
 * swing once. Pad then tries the L-free kinds (trimmer only, padder only), or, with L given, turns
 * L into the branch capacitance each band end needs and tries the across and series layouts. Each
 * solver returns none rather than a negative part. Pad explains an empty result, adding the
 * workable L range from InductanceRange when L was given.
 */
#include "design/padding.h"
#include <algorithm>

#include <cmath>
#include <string>

#include "core/elementary.h"
#include "core/number_text.h"
#include "core/resonance.h"
#include "design/fault.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;

std::string ExtendedFigure(Extended value) {
  return Figure(static_cast<double>(value));
}

struct Inputs {
  Extended fmin, fmax, Cmin, Cmax, Cs;
  Extended r;        // (fmax / fmin)^2
  // Written as (fmax-fmin)(fmax+fmin)/fmin^2 so that a narrow band such as 7 to 7.2 MHz keeps its
  // digits instead of subtracting two nearly equal squares.
  Extended rMinus1;  // r - 1, without its cancellation
  Extended swing;    // (Cmax + Cs) / (Cmin + Cs)
};

Inputs Check(Band band, double Cmin, double Cmax, double Cs) {
  const auto finite = [](double x) { return std::isfinite(x); };
  if (!finite(band.fmin) || !finite(band.fmax) || !(band.fmin > 0) || !(band.fmin < band.fmax)) {
    throw DesignFault("the band must rise from above 0 MHz: " + Figure(band.fmin) + " MHz to " +
                      Figure(band.fmax) + " MHz");
  }
  if (!finite(Cmin) || !finite(Cmax) || !(Cmin > 0) || !(Cmin < Cmax)) {
    throw DesignFault("the varicap must swing from Cmin above 0 pF to a larger Cmax: " +
                      Figure(Cmin) + " pF to " + Figure(Cmax) + " pF");
  }
  if (!finite(Cs) || Cs < 0) throw DesignFault("the stray C must be 0 pF or more");
  Inputs in{band.fmin, band.fmax, Cmin, Cmax, Cs, 0, 0, 0};
  const Extended q = in.fmax / in.fmin;
  in.r = q * q;
  in.rMinus1 = (in.fmax - in.fmin) * (in.fmax + in.fmin) / (in.fmin * in.fmin);
  in.swing = (in.Cmax + in.Cs) / (in.Cmin + in.Cs);
  return in;
}

Extended Capacitance(Extended L, Extended f) {
  return ResonantCapacitance(L, f);
}

std::optional<PadSolution> TrimmerOnly(const Inputs& in) {
  // S is all the capacitance across the varicap: (Cmax+S)/(Cmin+S) = r gives S = (Cmax - r
  // Cmin)/(r - 1). For a band of 5 to 10 MHz, Cmin 10, Cmax 50 and Cs 2, r = 4, S = 10/3 and the
  // trimmer is 4/3 pF.
  const Extended S = (in.Cmax - in.r * in.Cmin) / in.rMinus1;
  const Extended T = S - in.Cs;
  if (T < 0) return std::nullopt;
  const Extended L = ResonantInductance(in.Cmin + S, in.fmax);
  return PadSolution{PadKind::TrimmerOnly, Hold(T), std::nullopt, Hold(L)};
}

std::optional<PadSolution> PadderOnly(const Inputs& in) {
  // a is the P^2 coefficient of Total(Cmax) = r Total(Cmin), with Total = Cs + C P/(C + P). At a =
  // 0 only an infinite padder would fit, so no padder-only solution is returned.
  const Extended a = in.Cs + in.Cmax - in.r * (in.Cs + in.Cmin);
  if (!(a > 0)) return std::nullopt;
  const Extended sum = in.Cmax + in.Cmin, product = in.Cmax * in.Cmin;
  const Extended minusB = in.rMinus1 * (in.Cs * sum + product);
  const Extended minusC = in.rMinus1 * in.Cs * product;
  // The constant term is -minusC, which is 0 or less because r exceeds 1 and Cs is 0 or more, so
  // this + root is the root of 0 or more; with Cs = 0 it reduces to minusB / a.
  const Extended P =
      (minusB + core::Root(minusB * minusB + Extended{4} * a * minusC)) / (Extended{2} * a);
  const Extended total = in.Cs + in.Cmin * P / (in.Cmin + P);
  const Extended L = ResonantInductance(total, in.fmax);
  return PadSolution{PadKind::PadderOnly, std::nullopt, Hold(P), Hold(L)};
}

// With L given: the branch the band needs at each end.
struct Needs {
  Extended high;  // at Cmax, for fmin
  Extended low;   // at Cmin, for fmax
};

std::optional<PadSolution> Across(const Inputs& in, Extended L, const Needs& need) {
  // 1/(Cmin + T) - 1/(Cmax + T) = 1/B_low - 1/B_high = D, so
  // (Cmin + T)(Cmax + T) = (Cmax - Cmin) / D = Q.
  const Extended D = (need.high - need.low) / (need.low * need.high);
  const Extended Q = (in.Cmax - in.Cmin) / D;
  const Extended sum = in.Cmin + in.Cmax;
  const Extended difference = in.Cmax - in.Cmin;
  // The root of T^2 + sum T + (Cmin Cmax - Q), in the form that does not cancel.
  const Extended T = Extended{2} * (Q - in.Cmin * in.Cmax) /
                     (sum + core::Root(difference * difference + Extended{4} * Q));
  if (T < 0) return std::nullopt;
  // The padder follows from the Cmax end: 1/P = 1/B_high - 1/(Cmax + T). A value of exactly 0
  // means the trimmer alone fits, so the padder is left absent (infinite).
  const Extended inverseP = Extended{1} / need.high - Extended{1} / (in.Cmax + T);
  if (inverseP < 0) return std::nullopt;
  std::optional<double> P;
  if (inverseP > 0) P = Hold(Extended{1} / inverseP);
  return PadSolution{PadKind::Across, Hold(T), P, Hold(L)};
}

std::optional<PadSolution> Series(const Inputs& in, Extended L, const Needs& need) {
  const Extended delta = need.high - need.low;
  // Setting the rise of T + C P/(C + P) from Cmin to Cmax equal to delta gives a P^2 -
  // delta(Cmax+Cmin) P - delta Cmax Cmin = 0. A negative a means even the bare varicap rises less
  // than delta. For Cmin 10, Cmax 40, high 30 and low 10: a = 10, P = 107.4, padded = 9.15, T =
  // 0.85.
  const Extended a = in.Cmax - in.Cmin - delta;
  if (a < 0) return std::nullopt;
  std::optional<double> held;
  Extended padded = in.Cmin;  // Cmin in series with P
  if (a > 0) {
    const Extended sum = in.Cmax + in.Cmin, product = in.Cmax * in.Cmin;
    const Extended minusB = delta * sum;
    const Extended minusC = delta * product;
    const Extended P =
        (minusB + core::Root(minusB * minusB + Extended{4} * a * minusC)) / (Extended{2} * a);
    held = Hold(P);
    padded = in.Cmin * P / (in.Cmin + P);
  }
  const Extended T = need.low - padded;
  if (T < 0) return std::nullopt;
  return PadSolution{PadKind::Series, Hold(T), held, Hold(L)};
}

std::string SwingReason(const Inputs& in) {
  return "the varicap's swing with the stray C, (Cmax+Cs)/(Cmin+Cs) = " + ExtendedFigure(in.swing) +
         ", is less than the band needs, (fmax/fmin)\u00b2 = " + ExtendedFigure(in.r) +
         ": no trimmer or padder widens a swing; use a wider voltage range or a varicap with more "
         "swing";
}

}  // namespace

const char* PadKindName(PadKind kind) {
  switch (kind) {
    case PadKind::Across:
      return "across";
    case PadKind::Series:
      return "series";
    case PadKind::TrimmerOnly:
      return "trimmer";
    case PadKind::PadderOnly:
      return "padder";
  }
  return "";
}

Tank PadSolution::TankWith(double Cs) const {
  Layout layout = Layout::None;
  if (kind == PadKind::Across) layout = Layout::Across;
  // A padder-only solution's padder sits in series with the varicap, as in the series layout, with
  // no trimmer; a trimmer-only solution has no padding layout.
  if (kind == PadKind::Series || kind == PadKind::PadderOnly) layout = Layout::Series;
  return Tank{L, Cs, layout, trimmer, padder};
}

std::optional<std::pair<double, double>> InductanceRange(Band band, double Cmin, double Cmax,
                                                         double Cs) {
  const Inputs in = Check(band, Cmin, Cmax, Cs);
  const auto trimmer = TrimmerOnly(in);
  const auto padder = PadderOnly(in);
  if (!trimmer && !padder) return std::nullopt;
  double a = trimmer ? trimmer->L : padder->L;
  double b = padder ? padder->L : trimmer->L;
  if (a > b) std::swap(a, b);
  return std::make_pair(a, b);
}

namespace {

bool Wanted(const std::vector<Layout>& layouts, Layout layout) {
  return layouts.empty() || std::find(layouts.begin(), layouts.end(), layout) != layouts.end();
}

// Why no trimmer and padder fit with the given L, and the L range that would.
std::string FixedLReason(Band band, double Cmin, double Cmax, double Cs, double L,
                         const Needs& need, Extended strayC) {
  std::string reason =
      "with L = " + Figure(L) + " uH the band needs " + ExtendedFigure(need.high + strayC) +
      " pF in all at " + Figure(band.fmin) + " MHz and " + ExtendedFigure(need.low + strayC) +
      " pF at " + Figure(band.fmax) +
      " MHz, which no trimmer and padder of 0 pF or "
      "more make from the varicap's " +
      Figure(Cmin) + " to " + Figure(Cmax) + " pF with " + Figure(Cs) + " pF stray";
  if (const auto range = InductanceRange(band, Cmin, Cmax, Cs)) {
    reason +=
        "; an L from " + Figure(range->first) + " uH to " + Figure(range->second) + " uH would";
  }
  return reason;
}

}  // namespace

PadResult Pad(Band band, double Cmin, double Cmax, double Cs, std::optional<double> L,
              const std::vector<Layout>& layouts) {
  const Inputs in = Check(band, Cmin, Cmax, Cs);
  PadResult result;
  // This check comes before the L branch, so even with L given, a short swing gets this reason
  // rather than FixedLReason.
  if (in.swing < in.r) {
    result.reason = SwingReason(in);
    return result;
  }
  if (!L) {
    if (auto s = TrimmerOnly(in)) result.solutions.push_back(*s);
    if (auto s = PadderOnly(in)) result.solutions.push_back(*s);
    if (result.solutions.empty()) result.reason = SwingReason(in);
    return result;
  }
  if (!std::isfinite(*L) || !(*L > 0)) throw DesignFault("L must be above 0 uH");
  const Extended Lx = *L;
  const Needs need{Capacitance(Lx, in.fmin) - in.Cs, Capacitance(Lx, in.fmax) - in.Cs};
  // When the stray alone is already more than fmax allows with this L, no branch of 0 pF or more
  // fits, so both layouts are skipped.
  if (need.low > 0) {
    if (Wanted(layouts, Layout::Across)) {
      if (auto s = Across(in, Lx, need)) result.solutions.push_back(*s);
    }
    if (Wanted(layouts, Layout::Series)) {
      if (auto s = Series(in, Lx, need)) result.solutions.push_back(*s);
    }
  }
  if (result.solutions.empty()) result.reason = FixedLReason(band, Cmin, Cmax, Cs, *L, need, in.Cs);
  return result;
}

}  // namespace lctune::design
