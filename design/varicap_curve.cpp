// A varicap curve evaluated: C and its slope at a voltage, and the voltage
// that gives a C.
#include <cmath>
#include <string>

#include "core/elementary.h"
#include "design/fault.h"
#include "design/varicap.h"
#include "design/varicap_detail.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;
using varicap_detail::kJunctionMaxV;
using varicap_detail::kSlack;
using varicap_detail::LogRatio;
using varicap_detail::Short;

// ln C just beyond the points' ends (never inside them) taken as the end: a
// C solved back from a frequency at an end may lie a rounding past it.
Extended OntoEnds(Extended target, const std::vector<Extended>& lnC) {
  Extended lowest = lnC.front(), highest = lnC.front();
  for (const Extended& y : lnC) {
    if (y < lowest) lowest = y;
    if (y > highest) highest = y;
  }
  const auto slack = [&](Extended end) { return kSlack * (1 + core::Abs(end)); };
  if (target > highest && target - highest <= slack(highest)) return highest;
  if (target < lowest && lowest - target <= slack(lowest)) return lowest;
  return target;
}

// The V of lo..hi where ln C is `target`, by bisection: the Hermite piece is
// monotone between its ends (Fritsch-Carlson).
Extended SolvePiece(const Curve& curve, Extended lo, Extended hi, Extended target, bool falling) {
  for (int step = 0; step < 200; ++step) {
    const Extended mid = core::Scale(lo + hi, -1);
    if (mid == lo || mid == hi) break;
    const bool below = core::Log(curve.CExtended(mid)) > target;
    (below == falling ? lo : hi) = mid;
  }
  const Extended clo = core::Abs(core::Log(curve.CExtended(lo)) - target);
  const Extended chi = core::Abs(core::Log(curve.CExtended(hi)) - target);
  return chi < clo ? hi : lo;
}

}  // namespace

namespace {

void CheckKnown(const Curve& curve, double V) {
  if (std::isfinite(V) && V >= curve.MinV() && V <= curve.MaxV()) return;
  const std::string range = Short(curve.MinV()) + " V to " + Short(curve.MaxV()) + " V";
  const std::string at = std::isfinite(V) ? Short(V) + " V" : std::string("that voltage");
  throw DesignFault(std::string("the ") + ModelName(curve.model()) + " curve knows " + range +
                    " only: " + at + " is outside");
}

// The Hermite piece holding V: its index, t in [0, 1] and its width.
struct Located {
  std::size_t k;
  Extended t, h;
};

Located Locate(const std::vector<Point>& p, Extended V) {
  std::size_t k = 0;
  while (k + 2 < p.size() && V > p[k + 1].V) ++k;
  const Extended h = Extended{p[k + 1].V} - p[k].V;
  return {k, (V - p[k].V) / h, h};
}

// ln C on the piece: the cubic Hermite form through the ends' values and slopes.
Extended LnHermite(const Located& at, const std::vector<Extended>& y,
                   const std::vector<Extended>& d) {
  const std::size_t k = at.k;
  const Extended t = at.t, h = at.h;
  const Extended t2 = t * t, t3 = t2 * t;
  const Extended h00 = Extended{2} * t3 - Extended{3} * t2 + 1;
  const Extended h10 = t3 - Extended{2} * t2 + t;
  const Extended h01 = Extended{3} * t2 - Extended{2} * t3;
  const Extended h11 = t3 - t2;
  return h00 * y[k] + h10 * h * d[k] + h01 * y[k + 1] + h11 * h * d[k + 1];
}

}  // namespace

namespace {

// The junction's own part of C, C0 / (1 + V/phi)^gamma, without Cp.
Extended JunctionPart(const Junction& j, Extended V) {
  return Extended{j.C0} * core::Exp(core::Negate(Extended{j.gamma}) * core::Log1p(V / j.phi));
}

}  // namespace

Extended Curve::CExtended(Extended V) const {
  CheckKnown(*this, static_cast<double>(V));
  if (model_ == Model::Junction) return Extended{junction_.Cp} + JunctionPart(junction_, V);
  return core::Exp(LnHermite(Locate(points_, V), lnC_, slope_));
}

Extended Curve::SlopeExtended(Extended V) const {
  Extended C, slope;
  Evaluate(V, C, slope);
  return slope;
}

void Curve::Evaluate(Extended V, Extended& C, Extended& slope) const {
  if (model_ == Model::Junction) {
    CheckKnown(*this, static_cast<double>(V));
    const Junction& j = junction_;
    // -gamma C0 / phi (1 + V/phi)^(-gamma - 1) = -gamma part / (phi + V), from
    // the part itself: C - Cp would cancel where the part is small beside Cp.
    const Extended part = JunctionPart(j, V);
    C = Extended{j.Cp} + part;
    slope = core::Negate(Extended{j.gamma}) * part / (Extended{j.phi} + V);
    return;
  }
  CheckKnown(*this, static_cast<double>(V));
  // One search for the piece serves C and its slope.
  const Located at = Locate(points_, V);
  C = core::Exp(LnHermite(at, lnC_, slope_));
  const std::size_t k = at.k;
  const Extended t = at.t, h = at.h;
  const Extended t2 = t * t;
  const Extended dH = (Extended{6} * t2 - Extended{6} * t) / h * (lnC_[k] - lnC_[k + 1]) +
                      (Extended{3} * t2 - Extended{4} * t + 1) * slope_[k] +
                      (Extended{3} * t2 - Extended{2} * t) * slope_[k + 1];
  slope = C * dH;
}

double Curve::C(double V) const {
  CheckKnown(*this, V);
  return Hold(CExtended(V));
}

double Curve::Slope(double V) const {
  CheckKnown(*this, V);
  return Hold(SlopeExtended(V));
}

Extended Curve::VoltageForExtended(Extended C) const {
  const double Cd = static_cast<double>(C);
  const auto none = [&] {
    return DesignFault(std::string("the ") + ModelName(model_) + " curve reaches " + Short(Cd) +
                       " pF at no voltage from " + Short(MinV()) + " V to " + Short(MaxV()) + " V");
  };
  if (model_ == Model::Junction) {
    const Junction& j = junction_;
    const Extended above = C - j.Cp;
    // A C within rounding of C(0) is C(0), so that a frequency computed at
    // 0 V comes back to 0 V.
    if (!(above > 0) || above > Extended{j.C0} * (1 + kSlack)) throw none();
    // V = phi ((C0 / (C - Cp))^(1/gamma) - 1)
    Extended V = Extended{j.phi} * core::Expm1(LogRatio(j.C0, above) / j.gamma);
    if (V < 0) V = 0;
    if (V > kJunctionMaxV) throw none();
    return V;
  }
  if (!(C > 0)) throw none();
  const Extended target = OntoEnds(core::Log(C), lnC_);
  for (std::size_t k = 0; k + 1 < points_.size(); ++k) {
    const Extended a = lnC_[k], b = lnC_[k + 1];
    if (!((a >= target && target >= b) || (a <= target && target <= b))) continue;
    return SolvePiece(*this, points_[k].V, points_[k + 1].V, target, a > b);
  }
  throw none();
}

double Curve::VoltageFor(double C) const {
  if (!std::isfinite(C)) throw DesignFault("a varicap C must be finite");
  return Hold(VoltageForExtended(C));
}

}  // namespace lctune::design
