/*
 * Fits and builds the varicap's C(V) curves. Points are first sorted and checked by Sorted, and
 * for the junction model also by CheckFalling. The junction model C = Cp + C0 / (1 + V/phi)^gamma
 * is fitted through three points, with phi found by bisection, or through two points with phi
 * given. The other model is a monotone Hermite curve of ln C against V. HeldJunction rounds a fit
 * to doubles and rejects parameters that are not positive. MakeCurve tries the junction fit and
 * falls back to interpolation on DesignFault; the file also holds sample lookup, SPICE line text
 * and "V:C" parsing.
 */
#include "design/varicap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "core/elementary.h"
#include "core/number_text.h"
#include "design/fault.h"
#include "design/quantity.h"
#include "design/varicap_detail.h"

namespace lctune::design {
namespace {

using varicap_detail::kJunctionMaxV;
using varicap_detail::LogRatio;
using varicap_detail::Short;

using core::Extended;
using core::Hold;

// The search range of the three-point fit's phi, in volts.
constexpr double kPhiLow = 1e-6;
// The bisection works on ln phi between these ends; a data ratio outside R's values over this span
// is reported as no fit.
constexpr double kPhiHigh = 1e6;

bool SameNoCase(std::string_view a, std::string_view b) {
  // The size test comes first so std::equal never reads past b; tolower takes unsigned char values
  // because a negative char is undefined there.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Num(double value) {
  return core::SignificantText(value, 6, '.');
}

std::string Said(double value) {
  return Figure(value);
}

// Works on a sorted copy, so any input order is accepted; duplicates then sit side by side and are
// caught by comparing neighbours.
std::vector<Point> Sorted(std::span<const Point> points, std::string_view what) {
  std::vector<Point> sorted(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(), [](Point a, Point b) { return a.V < b.V; });
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (!std::isfinite(sorted[k].V) || !std::isfinite(sorted[k].C) || sorted[k].V < 0 ||
        !(sorted[k].C > 0)) {
      throw DesignFault(std::string(what) +
                        ": a point needs a voltage of 0 V or more and a C above 0 pF");
    }
    // For example {5, 8} and {5, 9} throw "two points at 5 V"; a NaN voltage also fails here or in
    // the finiteness test.
    if (k > 0 && !(sorted[k].V > sorted[k - 1].V)) {
      throw DesignFault(std::string(what) + ": two points at " + Short(sorted[k].V) + " V");
    }
  }
  return sorted;
}

std::string Label(std::string_view name) {
  return name.empty() ? std::string("the varicap") : std::string(name);
}

std::string PointsText(const std::vector<Point>& p) {
  std::string text;
  for (std::size_t k = 0; k < p.size(); ++k) {
    // The last separator is " and ": three points read "a, b and c", two read "a and b".
    if (k > 0) text += k + 1 == p.size() ? " and " : ", ";
    text += Short(p[k].C) + " pF at " + Short(p[k].V) + " V";
  }
  return text;
}

// C must fall as V rises and stay above Cp.
void CheckFalling(const std::vector<Point>& p, double Cp, std::string_view name) {
  // Each C must be strictly above Cp so that every y = C - Cp taken later is positive and its
  // logarithm is finite; strict falling is needed because a junction curve with gamma above 0
  // falls.
  if (!std::isfinite(Cp) || Cp < 0) throw DesignFault("Cp must be 0 pF or more");
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (!(p[k].C > Cp)) {
      throw DesignFault(Label(name) + ": " + Short(p[k].C) + " pF at " + Short(p[k].V) +
                        " V is not above Cp = " + Short(Cp) + " pF");
    }
    if (k > 0 && !(p[k].C < p[k - 1].C)) {
      throw DesignFault(Label(name) + ": no junction curve passes through " + PointsText(p) +
                        ": C must fall as V rises");
    }
  }
}

// ln((phi + b) / (phi + a)) for b > a >= 0.
Extended LogShift(Extended phi, double a, double b) {
  // (phi + b) / (phi + a) is 1 + (b - a) / (phi + a), so log1p keeps the digits when phi is large
  // and the ratio is near 1.
  return core::Log1p((Extended{b} - a) / (phi + a));
}

Junction HeldJunction(Extended C0, Extended phi, Extended gamma, double Cp) {
  const Junction j{Hold(C0), Hold(phi), Hold(gamma), Cp};
  // The test is on the held doubles, so the Junction returned is the one checked; a NaN also fails
  // each !(x > 0).
  if (!(j.C0 > 0) || !(j.phi > 0) || !(j.gamma > 0)) {
    throw DesignFault("no junction curve with C0, phi and gamma above 0 fits");
  }
  return j;
}

}  // namespace

namespace varicap_detail {

// A number as a person writes it in a sentence: 6 digits, no trailing zeros.
std::string Short(double value) {
  // Splits at 'e' to keep any exponent and strips zeros only after a '.', so "4.50000" becomes
  // "4.5" and "2.000" becomes "2", while "120" keeps its zeros.
  std::string text = Said(value);
  if (!std::isfinite(value)) return text;
  const auto e = text.find('e');
  std::string tail = e == std::string::npos ? "" : text.substr(e);
  std::string head = text.substr(0, e);
  if (head.find('.') != std::string::npos) {
    while (head.back() == '0') head.pop_back();
    if (head.back() == '.') head.pop_back();
  }
  return head + tail;
}

// ln(a / b) for a, b > 0. Near 1, from the exact difference a - b (Sterbenz),
// since a rounded quotient would lose the logarithm's digits; elsewhere from
// the quotient, since 1 + (a - b)/b would cancel where a is far below b.
Extended LogRatio(Extended a, Extended b) {
  const Extended q = a / b;
  if (q >= Extended{0.5} && q <= Extended{2}) return core::Log1p((a - b) / b);
  return core::Log(q);
}

}  // namespace varicap_detail

std::span<const SampleVaricap> SampleVaricaps() {
  return kSampleVaricaps;
}

// A whole name is tried first; "BB153,178" also matches "BB153", or the stem "BB" (the first part
// less as many characters as the digits after the comma) plus exactly "178", so "bb178" matches.
const SampleVaricap* FindSample(std::string_view name) {
  for (const auto& sample : kSampleVaricaps) {
    if (SameNoCase(sample.name, name)) return &sample;
    // "BB153,178" names two types: BB153 and BB178.
    const auto comma = sample.name.find(',');
    if (comma == std::string_view::npos) continue;
    const auto first = sample.name.substr(0, comma);
    const auto digits = sample.name.substr(comma + 1);
    if (SameNoCase(first, name)) return &sample;
    const auto stem = first.substr(0, first.size() - digits.size());
    if (name.size() == stem.size() + digits.size() &&
        SameNoCase(name.substr(0, stem.size()), stem) && name.substr(stem.size()) == digits) {
      return &sample;
    }
  }
  return nullptr;
}

std::vector<Point> SamplePoints(const SampleVaricap& sample) {
  // The table's three columns become points at 0.5 V, 5 V and 10 V.
  return {{0.5, sample.c05}, {5, sample.c5}, {10, sample.c10}};
}

const char* ModelName(Model model) {
  return NameOf(kModelNames, model).data();
}

// With y = C - Cp, ln(y1/y2) = gamma ln((phi+V2)/(phi+V1)) and likewise for y2/y3, so their
// quotient drops gamma and C0 and leaves one equation R(phi) = target in phi alone.
Junction FitJunction(std::span<const Point> points, double Cp, std::string_view name) {
  if (points.size() != 3) throw DesignFault("a junction fit takes three points");
  const std::vector<Point> p = Sorted(points, Label(name));
  CheckFalling(p, Cp, name);
  const Extended y1 = Extended{p[0].C} - Cp, y2 = Extended{p[1].C} - Cp, y3 = Extended{p[2].C} - Cp;
  const Extended target = LogRatio(y1, y2) / LogRatio(y2, y3);
  // R(phi) falls from its value near phi = 0 to its value at infinity.
  const auto R = [&](Extended phi) {
    return LogShift(phi, p[0].V, p[1].V) / LogShift(phi, p[1].V, p[2].V);
  };
  Extended lo = core::Log(kPhiLow), hi = core::Log(kPhiHigh);
  const Extended rLow = R(kPhiLow), rHigh = R(kPhiHigh);
  // Target at or above R near phi = 0 means the first drop is too large beside the second for any
  // phi in range; at or below R at infinity means it is too small.
  if (!(target < rLow) || !(target > rHigh)) {
    const std::string why = !(target < rLow) ? "flattens too fast" : "flattens too little";
    throw DesignFault(Label(name) + ": no junction curve passes through " + PointsText(p) +
                      ": the curve " + why + " above " + Short(p[1].V) + " V");
  }
  // R above target means phi is still too small, since R falls, so lo moves up; the loop stops
  // early once the midpoint equals an end and the bracket can shrink no further.
  for (int step = 0; step < 200; ++step) {
    const Extended mid = core::Scale(lo + hi, -1);
    if (mid == lo || mid == hi) break;
    (R(core::Exp(mid)) > target ? lo : hi) = mid;
  }
  // phi is taken at the midpoint of the final bracket in ln phi.
  const Extended phi = core::Exp(core::Scale(lo + hi, -1));
  // gamma follows from the first pair once phi is known: ln(y1/y2) / ln((phi+V2)/(phi+V1)).
  const Extended gamma = LogRatio(y1, y2) / LogShift(phi, p[0].V, p[1].V);
  // C0 inverts y1 = C0 / (1 + V1/phi)^gamma.
  const Extended C0 = y1 * core::Exp(gamma * core::Log1p(Extended{p[0].V} / phi));
  return HeldJunction(C0, phi, gamma, Cp);
}

// The same closed forms as the three-point fit, with phi given: {1, 20}, {4, 10}, phi 0.7, Cp 0
// give gamma near 0.6815 and C0 = 20 * (1 + 1/0.7)^gamma, near 36.6.
Junction FitJunction2(std::span<const Point> points, double phi, double Cp, std::string_view name) {
  if (points.size() != 2) throw DesignFault("a junction fit with phi given takes two points");
  if (!std::isfinite(phi) || !(phi > 0)) throw DesignFault("phi must be above 0 V");
  const std::vector<Point> p = Sorted(points, Label(name));
  CheckFalling(p, Cp, name);
  const Extended y1 = Extended{p[0].C} - Cp, y2 = Extended{p[1].C} - Cp;
  const Extended gamma = LogRatio(y1, y2) / LogShift(phi, p[0].V, p[1].V);
  const Extended C0 = y1 * core::Exp(gamma * core::Log1p(Extended{p[0].V} / phi));
  return HeldJunction(C0, phi, gamma, Cp);
}

// Checks the parameters itself because any Junction may be passed in, not only a fitted one; the
// points are only sorted and kept for points(), and MinV and MaxV ignore them for a junction
// curve.
Curve Curve::FromJunction(const Junction& junction, std::vector<Point> points) {
  if (!(junction.C0 > 0) || !(junction.phi > 0) || !(junction.gamma > 0) || !(junction.Cp >= 0) ||
      !std::isfinite(junction.C0) || !std::isfinite(junction.phi) ||
      !std::isfinite(junction.gamma) || !std::isfinite(junction.Cp)) {
    throw DesignFault("a junction curve needs C0, phi and gamma above 0 and Cp of 0 or more");
  }
  Curve curve;
  curve.model_ = Model::Junction;
  curve.junction_ = junction;
  std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.V < b.V; });
  curve.points_ = std::move(points);
  return curve;
}

// Builds the Fritsch-Carlson slopes of ln C: delta holds each piece's secant slope and h its
// width.
Curve Curve::Interpolated(std::vector<Point> points) {
  if (points.size() < 2) throw DesignFault("an interpolated curve needs two points or more");
  Curve curve;
  curve.model_ = Model::Interpolated;
  curve.points_ = Sorted(points, "the varicap");
  const auto& p = curve.points_;
  const std::size_t n = p.size();
  std::vector<Extended> h(n - 1), delta(n - 1);
  curve.lnC_.resize(n);
  for (std::size_t k = 0; k < n; ++k) curve.lnC_[k] = core::Log(p[k].C);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    h[k] = Extended{p[k + 1].V} - p[k].V;
    // LogRatio keeps the digits where neighbouring C values are close.
    delta[k] = LogRatio(p[k + 1].C, p[k].C) / h[k];
  }
  std::vector<Extended>& d = curve.slope_;
  d.assign(n, Extended{0});
  const auto sign = [](Extended x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
  // With two points both slopes equal the one secant, so ln C is a straight line: 20 pF at 1 V and
  // 10 pF at 4 V give ln 0.5 / 3, about -0.231 per volt.
  if (n == 2) {
    d[0] = d[1] = delta[0];
    return curve;
  }
  for (std::size_t k = 1; k + 1 < n; ++k) {
    // Where the secants differ in sign, or one is 0, the point is a local extremum and its slope
    // stays 0 so neither piece overshoots.
    if (sign(delta[k - 1]) * sign(delta[k]) <= 0) continue;
    const Extended w1 = Extended{2} * h[k] + h[k - 1];
    const Extended w2 = h[k] + Extended{2} * h[k - 1];
    // A weighted harmonic mean of the two secants; with equal widths w1 = w2 = 3h, so secants of
    // -0.2 and -0.1 give 2 / (-5 - 10), about -0.133.
    d[k] = (w1 + w2) / (w1 / delta[k - 1] + w2 / delta[k]);
  }
  // The ends: a three-point formula, kept monotone.
  const auto edge = [&](Extended h0, Extended h1, Extended m0, Extended m1) {
    Extended e = ((Extended{2} * h0 + h1) * m0 - h0 * m1) / (h0 + h1);
    // An end estimate pointing against its own piece's secant is set to 0, so the end piece does
    // not overshoot.
    if (sign(e) != sign(m0)) return Extended{0};
    // Where the secants change sign, the estimate is clipped to three times the end secant to keep
    // the end piece monotone.
    if (sign(m0) != sign(m1) && core::Abs(e) > core::Abs(Extended{3} * m0)) return Extended{3} * m0;
    return e;
  };
  d[0] = edge(h[0], h[1], delta[0], delta[1]);
  // The far end uses the last two pieces in reverse order; this needs n of 3 or more, which the
  // early return for n == 2 leaves.
  d[n - 1] = edge(h[n - 2], h[n - 3], delta[n - 2], delta[n - 3]);
  return curve;
}

Curve Interpolate(std::vector<Point> points) {
  return Curve::Interpolated(std::move(points));
}

double Curve::MinV() const {
  // A junction curve knows 0 V to kJunctionMaxV whatever points it holds.
  if (model_ == Model::Junction) return 0;
  // points_ is sorted, so front and back are the span's ends.
  return points_.front().V;
}

double Curve::MaxV() const {
  if (model_ == Model::Junction) return kJunctionMaxV;
  return points_.back().V;
}

Curve MakeCurve(std::vector<Point> points, std::optional<double> Cp, std::optional<double> phi,
                std::string_view name, std::string* fallback) {
  // Cp defaults to 0 for both fits; phi, defaulting to kDefaultPhi, is used only by the two-point
  // fit; four points or more go straight to interpolation.
  if (points.size() == 3 || points.size() == 2) {
    try {
      const Junction j = points.size() == 3 ? FitJunction(points, Cp.value_or(0), name)
                                            : FitJunction2(points, phi.value_or(kDefaultPhi),
                                                           Cp.value_or(0), name);
      return Curve::FromJunction(j, points);
    } catch (const DesignFault& fault) {
      // fallback is written only here, so a caller's earlier text stays when the fit succeeds or
      // is not tried; the interpolated curve below may still throw on points Sorted rejects.
      if (fallback != nullptr) *fallback = fault.what();
    }
  }
  return Curve::Interpolated(std::move(points));
}

Curve MakeCurve(std::vector<Point> points, std::optional<double> Cp, std::optional<double> phi,
                CurveModel model, std::string_view name, std::string* fallback) {
  switch (model) {
    case CurveModel::Auto:
      break;
    case CurveModel::Interpolated:
      return Interpolate(std::move(points));
    // Unlike Auto, a failed fit throws to the caller and fallback is left untouched.
    case CurveModel::Junction: {
      // As the default rule fits: three points fix phi, two need it.
      if (points.size() != 2 && points.size() != 3) {
        throw DesignFault("the junction model needs two or three points, not " +
                          std::to_string(points.size()));
      }
      const Junction junction =
          points.size() == 2 ? FitJunction2(points, phi.value_or(kDefaultPhi), Cp.value_or(0), name)
                             : FitJunction(points, Cp.value_or(0), name);
      return Curve::FromJunction(junction, points);
    }
  }
  return MakeCurve(std::move(points), Cp, phi, name, fallback);
}

Curve SampleCurve(const SampleVaricap& sample, std::string* fallback) {
  // A sample has no Cp or phi, so its three points fit phi with Cp at 0.
  return MakeCurve(SamplePoints(sample), std::nullopt, std::nullopt, sample.name, fallback);
}

std::string SpiceLine(std::string_view name, const Junction& junction, std::string* warning) {
  std::string model;
  // Each character that is not a letter or digit becomes '_', so "BB153,178" gives "BB153_178" and
  // "BB208-03" gives "BB208_03".
  for (char c : name) model += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  if (model.empty()) model = "VARICAP";
  std::string line = ".model " + model + " D(CJO=" + Num(junction.C0) +
                     "p VJ=" + Num(junction.phi) + " M=" + Num(junction.gamma) + ")";
  // Cp is no part of the diode model, so it is written as a '*' comment line after it.
  if (junction.Cp != 0) line += "\n* with " + Num(junction.Cp) + " pF in parallel";
  if (warning != nullptr) {
    // Cleared first so a reused string keeps no earlier warning.
    warning->clear();
    if (junction.gamma > 0.9) {
      *warning = "M = " + Num(junction.gamma) +
                 " is above 0.9, where common simulators clamp the grading coefficient";
    }
  }
  return line;
}

std::string SpiceLineOf(const Curve& curve, std::string_view label, bool sample,
                        std::string* warning) {
  if (curve.model() != Model::Junction) {
    throw DesignFault("a SPICE diode model needs the junction curve; " + std::string(label) +
                      "'s is interpolated");
  }
  // A custom label is replaced by "VARICAP" and only a sample's type name is used.
  return SpiceLine(sample ? label : "VARICAP", curve.junction(), warning);
}

std::vector<Point> ParsePoints(std::string_view text, char separator) {
  std::vector<Point> points;
  for (const std::string& item : PairItems(text, separator)) {
    // The first colon splits voltage from capacitance; points are neither sorted nor checked here,
    // as Sorted does that when a curve is built.
    const auto colon = item.find(':');
    if (colon == std::string::npos) {
      throw DesignFault("\"" + Quoted(item) + "\": a point is V:C, as in 0.5:19p");
    }
    points.push_back({ReadQuantity(item.substr(0, colon), Quantity::Voltage, separator),
                      ReadQuantity(item.substr(colon + 1), Quantity::Capacitance, separator)});
  }
  if (points.size() < 2) throw DesignFault("a varicap needs two points or more");
  return points;
}

}  // namespace lctune::design
