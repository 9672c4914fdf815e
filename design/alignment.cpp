/*
 * Validates a design's setup and parts, and aligns its tank at every tolerance corner. An Aligner
 * checks the setup once and derives the margin, Va, Vb and the varicap's C at both, so it can
 * align many tanks. AlignDesign then turns the aligned C beside the trimmer into a trimmer setting
 * and checks it against the trimmer's range.
 */
#include "design/alignment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/elementary.h"
#include "design/alignment_circuit.h"
#include "design/fault.h"

namespace lctune::design {

using alignment::Circuit;
using core::Extended;
using core::Hold;

// L and the trimmer are always counted: one padder plus a fixed part gives 2 + 1 + 1 = 4.
int DesignParts::Count() const {
  return 2 + tank.padderCount + (fixed ? 1 : 0);
}

// The trimmer takes what the fixed part leaves, and the low setting pairs the fixed part at its
// high end: 82 pF at 5 % takes 86.1 pF from uLow. With no fixed part F is 0, and the setting is
// the C beside the trimmer.
TrimmerSetting SettingOf(const TankAlignment& tank, const std::optional<double>& fixed,
                         double tolC) {
  const Extended F = fixed.value_or(0);
  const Extended c = Extended{tolC} / 100;
  return {Hold(tank.uNominal - F), Hold(tank.uLow - F * (1 + c)), Hold(tank.uHigh - F * (1 - c))};
}

bool Fits(const TrimmerSetting& setting, const TrimmerRange& range) {
  return setting.low >= range.min && setting.high <= range.max;
}

namespace {

void CheckSetup(const PartsSetup& s) {
  const auto finite = [](double x) { return std::isfinite(x); };
  if (!finite(s.band.fmin) || !finite(s.band.fmax) || !(s.band.fmin > 0) ||
      !(s.band.fmin < s.band.fmax)) {
    throw DesignFault("the band must rise from above 0 MHz: " + Figure(s.band.fmin) + " MHz to " +
                      Figure(s.band.fmax) + " MHz");
  }
  if (!finite(s.Cs) || s.Cs < 0) throw DesignFault("the stray C must be 0 pF or more");
  if (!finite(s.V0) || !finite(s.V1) || !(s.V0 < s.V1)) {
    throw DesignFault("the voltage range must rise: " + Figure(s.V0) + " V to " + Figure(s.V1) +
                      " V");
  }
  const auto percent = [](double value, const char* what) {
    if (!std::isfinite(value) || value < 0 || value >= 100) {
      throw DesignFault(std::string("the tolerance of ") + what + " must be 0 % to below 100 %");
    }
  };
  percent(s.tolerances.L, "L");
  percent(s.tolerances.C, "the capacitors");
  percent(s.tolerances.varicap, "the varicap");
  if (!finite(s.lAdjust) || s.lAdjust < 0 || s.lAdjust >= 100) {
    throw DesignFault("a slug moves L by 0 % to below 100 % either way");
  }
  if (s.tempco) alignment::CheckTempCo(*s.tempco);
}

Extended MarginOf(const PartsSetup& s) {
  const Extended span = Extended{s.V1} - s.V0;
  const MarginSpec& m = s.margin;
  // A percentage of 50 or more would let the two margins fill the whole range, so it is refused
  // before the span check.
  if (!std::isfinite(m.value) || m.value < 0 || (m.percent && !(m.value < 50))) {
    throw DesignFault("the margin must be 0 or more and leave room: below 50 % of the range");
  }
  // With 1 to 8 V and 5 %, the margin is 7 * 5 / 100 = 0.35 V.
  const Extended margin = m.percent ? span * m.value / 100 : Extended{m.value};
  if (!(core::Scale(margin, 1) < span)) {
    throw DesignFault("a margin of " + Figure(Hold(margin)) + " V at each end leaves no room in " +
                      Figure(s.V0) + " V to " + Figure(s.V1) + " V");
  }
  return margin;
}

void CheckTank(const TankParts& t) {
  if (!std::isfinite(t.L) || !(t.L > 0)) throw DesignFault("L must be above 0 uH");
  // With Layout::None, any padder count other than 0 differs from wanted and fails; the other
  // layouts need 1 or 2.
  const int wanted = t.layout == Layout::None ? 0 : t.padderCount;
  if (wanted != t.padderCount || t.padderCount < 0 || t.padderCount > 2 ||
      (t.layout != Layout::None && t.padderCount == 0)) {
    throw DesignFault("a padder is one or two capacitors, in the across or series layout");
  }
  for (int i = 0; i < t.padderCount; ++i) {
    const double p = t.padders[static_cast<std::size_t>(i)];
    if (!std::isfinite(p) || !(p > 0)) throw DesignFault("the padder must be above 0 pF");
  }
}

}  // namespace

Aligner::Aligner(const Curve& curve, const PartsSetup& setup) : curve_(curve), setup_(setup) {
  CheckSetup(setup_);
  margin_ = MarginOf(setup_);
  Va_ = Extended{setup_.V0} + margin_;
  Vb_ = Extended{setup_.V1} - margin_;
  Cva_ = curve_.CExtended(Va_);
  Cvb_ = curve_.CExtended(Vb_);
  // The C must fall from Va to Vb and stay above zero: for 1..8 V with a 0.35 V margin, that means
  // C(1.35 V) > C(7.65 V) > 0.
  if (!(Cvb_ > 0) || !(Cva_ > Cvb_)) {
    throw DesignFault("the varicap must fall from " + Figure(Hold(Va_)) + " V to " +
                      Figure(Hold(Vb_)) + " V");
  }
}

TankAlignment Aligner::Align(const TankParts& tank, bool edges) const {
  CheckTank(tank);
  State s{*this, tank, {}, 0, {}, {}, {}};
  // The margin and voltages are reported even when the tank fails.
  s.result.margin = Hold(margin_);
  s.result.Va = Hold(Va_);
  s.result.Vb = Hold(Vb_);
  Settings(tank, s);
  if (s.result.aligned && edges) Edges(s);
  return s.result;
}

DesignAlignment AlignDesign(const Curve& curve, const PartsSetup& setup, const DesignParts& parts) {
  if (parts.fixed && (!std::isfinite(*parts.fixed) || !(*parts.fixed > 0))) {
    throw DesignFault("the fixed part beside the trimmer must be above 0 pF");
  }
  const TrimmerRange& r = parts.trimmer;
  if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.min >= 0) || !(r.min < r.max)) {
    throw DesignFault("a trimmer's range must rise from 0 pF or more");
  }
  const Aligner aligner(curve, setup);
  DesignAlignment d{aligner.Align(parts.tank), {0, 0, 0}, false};
  // An unaligned tank returns with a zero trimmer setting and covered false.
  if (!d.tank.aligned) return d;
  d.trimmer = SettingOf(d.tank, parts.fixed, setup.tolerances.C);
  const bool fits = Fits(d.trimmer, parts.trimmer);
  d.covered = d.tank.failure.what == Binding::None && fits;
  // A trimmer that does not fit is recorded only when alignment found no failure, so an earlier
  // failure is kept.
  if (!fits && d.tank.failure.what == Binding::None) d.tank.failure.what = Binding::Trimmer;
  return d;
}

}  // namespace lctune::design
