// The varicap's curve as the parts oracle takes it: at 256 bits through the
// curve oracle of design_oracle.h, and its twin in doubles for screening.
#include <cmath>

#include "design_oracle/parts_oracle_math.h"

namespace design_oracle::parts_math {

namespace {

// The margins a curve oracle added beyond the curve's own.
void Append(std::vector<Big>* conditions, const Exact& e, std::size_t own) {
  // A null list means the caller wants only the value, and the oracle's margins are dropped.
  if (conditions == nullptr) return;
  for (std::size_t k = own; k < e.margins.size(); ++k) conditions->push_back(e.margins[k].value);
}

// ln C on piece k at t in 0..1, the cubic Hermite form.
double Hermite(const DoubleCurve& c, std::size_t k, double t) {
  // h rescales the stored slopes, which are per volt, to the unit interval in t. At t = 0 the form
  // gives lnC[k], and at t = 1 it gives lnC[k+1].
  const double h = c.V[k + 1] - c.V[k];
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * c.lnC[k] + (t3 - 2 * t2 + t) * h * c.d[k] +
         (3 * t2 - 2 * t3) * c.lnC[k + 1] + (t3 - t2) * h * c.d[k + 1];
}

}  // namespace

DoubleCurve ToDouble(const OracleCurve& curve) {
  DoubleCurve d;
  d.junction = curve.junction;
  // A junction curve needs only its four parameters, so the point lists stay empty.
  if (curve.junction) {
    d.C0 = Nearest(curve.j.C0);
    d.phi = Nearest(curve.j.phi);
    d.gamma = Nearest(curve.j.gamma);
    d.Cp = Nearest(curve.j.Cp);
    return d;
  }
  for (std::size_t k = 0; k < curve.i.V.size(); ++k) {
    d.V.push_back(Nearest(curve.i.V[k]));
    d.lnC.push_back(Nearest(curve.i.lnC[k]));
    d.d.push_back(Nearest(curve.i.d[k]));
  }
  return d;
}

bool CurveC(const OracleCurve& curve, const Big& V, Big& C, std::vector<Big>* conditions) {
  const Exact e = CurveAt(curve, V);
  Append(conditions, e, curve.margins.size());
  if (!e.Exists()) return false;
  C = e.values[0];
  return true;
}

bool CurveV(const OracleCurve& curve, const Big& C, Big& V, std::vector<Big>* conditions) {
  const Exact e = CurveVoltageFor(curve, C);
  Append(conditions, e, curve.margins.size());
  if (!e.Exists()) return false;
  V = e.values[0];
  return true;
}

bool CurveC(const DoubleCurve& c, double V, double& C, std::vector<double>* conditions) {
  if (c.junction) {
    // Conditions are recorded before the range test, so a caller sees how far outside V lies even
    // when false is returned.
    if (conditions != nullptr) conditions->insert(conditions->end(), {V, 1e4 - V});
    if (!(V >= 0 && V <= 1e4)) return false;
    // Computes Cp + C0·(1 + V/phi)^(−gamma) through log1p, which keeps precision where V is small
    // against phi.
    C = c.Cp + c.C0 * std::exp(-c.gamma * std::log1p(V / c.phi));
    return true;
  }
  if (conditions != nullptr)
    conditions->insert(conditions->end(), {V - c.V.front(), c.V.back() - V});
  if (!(V >= c.V.front() && V <= c.V.back())) return false;
  std::size_t k = 0;
  while (k + 2 < c.V.size() && V > c.V[k + 1]) ++k;
  C = std::exp(Hermite(c, k, (V - c.V[k]) / (c.V[k + 1] - c.V[k])));
  return true;
}

bool CurveV(const DoubleCurve& c, double C, double& V, std::vector<double>* conditions) {
  if (c.junction) {
    if (conditions != nullptr) conditions->push_back(C - c.Cp);
    if (!(C > c.Cp)) return false;
    // Inverts C = Cp + C0·(1 + V/phi)^(−gamma) with expm1. The range conditions follow, since V is
    // known only here.
    V = c.phi * std::expm1(std::log(c.C0 / (C - c.Cp)) / c.gamma);
    if (conditions != nullptr) conditions->insert(conditions->end(), {V, 1e4 - V});
    return V >= 0 && V <= 1e4;
  }
  // A non-positive C has no logarithm, so it fails without recording conditions.
  if (!(C > 0)) return false;
  const double z = std::log(C);
  if (conditions != nullptr) {
    // The range test treats lnC as falling along the points: the first value is the upper bound
    // and the last is the lower.
    conditions->insert(conditions->end(), {c.lnC.front() - z, z - c.lnC.back()});
  }
  if (!(z <= c.lnC.front() && z >= c.lnC.back())) return false;
  std::size_t k = 0;
  while (k + 2 < c.V.size() && z < c.lnC[k + 1]) ++k;
  double a = 0, b = 1;
  // Moves a up while the piece still lies above z, so this takes the piece as falling in t. Eighty
  // halvings shrink the interval below double resolution.
  for (int it = 0; it < 80; ++it) {
    const double t = (a + b) / 2;
    (Hermite(c, k, t) > z ? a : b) = t;
  }
  V = c.V[k] + (a + b) / 2 * (c.V[k + 1] - c.V[k]);
  return true;
}

}  // namespace design_oracle::parts_math
