/*
 * Generates random inputs for the 'A' and 'S' case kinds. RandomSetup draws a curve, a voltage
 * range, a band and margins into a BandSetup, and Inputs flattens that in the setup layout. Each
 * family's lambda then appends parts or a search request. For 'A', the parts come six times in ten
 * from running SearchParts on the setup itself, sometimes with one part moved, so many cases land
 * near designs that align. Every draw comes from one RandomValues, so the draws depend on call
 * order.
 */
#include "design_oracle/parts_cases.h"

#include <cmath>
#include <optional>

#include "core/extended.h"
#include "design/padding.h"
#include "design/parts.h"
#include "design/varicap.h"

namespace design_oracle {

using lctune::testing_support::RandomValues;
namespace design = lctune::design;

namespace {

// Flag 0 followed by C0, phi, gamma and Cp, the layout CurveOf and NextCurve read back.
std::vector<double> JunctionInputs(const design::Curve& curve) {
  const design::Junction& j = curve.junction();
  return {0, j.C0, j.phi, j.gamma, j.Cp};
}

// `digits` significant digits, as typed.
double Typed(double v, int digits) {
  if (v == 0 || !std::isfinite(v)) return v;
  // For example, Typed(123.456, 2): floor(log10 123.456) is 2, so scale is 10^(2-1-2) = 0.1, and
  // round(12.3456) / 0.1 = 120. Zero and non-finite values return early because log10 would fail
  // on them.
  const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(v))));
  return std::round(v * scale) / scale;
}

double LogUniform(RandomValues& r, double lo, double hi) {
  // Uniform in log10, so each decade is equally likely; lo and hi must be positive.
  return std::pow(10.0, r.Uniform(std::log10(lo), std::log10(hi)));
}

// A curve and the range of voltages it knows.
void RandomCurve(RandomValues& r, BandSetup& s, double& lo, double& hi) {
  const int pick = r.Int(0, 9);
  lo = 0;
  hi = 30;
  // Picks 0 to 6 take a sample varicap. BB200 comes as its three measured points over 0.5 to 10 V,
  // and every other sample as its junction.
  if (pick < 7) {
    const auto samples = design::SampleVaricaps();
    const auto& sample = samples[static_cast<std::size_t>(r.Int(0, 9))];
    if (sample.name != std::string_view("BB200")) {
      s.curve = JunctionInputs(design::SampleCurve(sample));
      return;
    }
    s.curve = {1, 3, 0.5, sample.c05, 5, sample.c5, 10, sample.c10};
    lo = 0.5;
    hi = 10;
    return;
  }
  // Picks 7 and 8 draw a random junction, with Cp 0 half the time.
  if (pick < 9) {
    s.curve = {0, LogUniform(r, 5, 200), r.Uniform(0.4, 5), r.Uniform(0.4, 2.2),
               r.Chance(0.5) ? r.Uniform(0, 2) : 0};
    return;
  }
  // Pick 9 draws 3 to 6 points with V rising by 1 to 6 and C shrinking to 0.3 to 0.8 of itself at
  // each step; lo and hi become the first and last V.
  const int n = r.Int(3, 6);
  s.curve = {1, static_cast<double>(n)};
  double V = Typed(r.Uniform(0, 1), 2), C = LogUniform(r, 20, 150);
  lo = V;
  for (int k = 0; k < n; ++k) {
    s.curve.insert(s.curve.end(), {V, Typed(C, 3)});
    hi = V;
    V = Typed(V + r.Uniform(1, 6), 3);
    C *= r.Uniform(0.3, 0.8);
  }
}

void RandomRange(RandomValues& r, BandSetup& s, double lo, double hi) {
  const double starts[] = {0.5, 1, 1, 1.5, 2};
  s.V0 = lo > 0 ? Typed(lo + r.Uniform(0, 1), 2) : starts[r.Int(0, 4)];
  if (r.Chance(0.2)) s.V0 = Typed(r.Uniform(lo, lo + 3), 2);
  // V1 is capped at hi, and when it is not more than 1 V above V0 it is set to hi.
  s.V1 = std::min(hi, Typed(s.V0 + r.Uniform(3, 20), 2));
  if (!(s.V1 > s.V0 + 1)) s.V1 = hi;
}

void RandomBand(RandomValues& r, BandSetup& s) {
  // Cs is 5 half the time, otherwise a multiple of 0.5 from 0 to 15.
  s.Cs = r.Chance(0.5) ? 5 : std::round(r.Uniform(0, 15) * 2) / 2;
  s.fmin = Typed(LogUniform(r, 3.6, 100), r.Int(2, 4));
  // fmax lies 2 to 10 percent above fmin, and the check keeps it above fmin after rounding.
  s.fmax = Typed(s.fmin * (1 + r.Uniform(0.02, 0.10)), 4);
  if (!(s.fmax > s.fmin)) s.fmax = s.fmin * 1.05;
}

void RandomParts(RandomValues& r, BandSetup& s) {
  // Draws 0 to 11 keep the default margin, 12 to 16 set a margin of 0 to 15, and 17 to 19 set an
  // absolute margin of 0 to 0.6.
  const int margin = r.Int(0, 19);
  if (margin >= 12 && margin < 17) s.margin = Typed(r.Uniform(0, 15), 2);
  if (margin >= 17) {
    s.marginPercent = 0;
    s.margin = Typed(r.Uniform(0, 0.6), 2);
  }
  if (r.Chance(0.5)) {
    s.tolL = r.Chance(0.1) ? 0 : Typed(r.Uniform(0, 10), 2);
    s.tolC = r.Chance(0.1) ? 0 : Typed(r.Uniform(0, 10), 2);
    s.tolV = r.Chance(0.1) ? 0 : Typed(r.Uniform(0, 15), 2);
  }
  if (r.Chance(0.3)) {
    s.hasTempco = 1;
    s.tcL = std::round(r.Uniform(-100, 150));
    s.tcC = std::round(r.Uniform(-250, 150));
    s.span = std::round(r.Uniform(5, 50));
  }
  if (r.Chance(0.2)) s.lAdjust = Typed(r.Uniform(3, 20), 2);
}

// Fills only the setup; L, layouts, the trimmer and the count stay at their defaults.
design::PartsRequest RequestOf(const BandSetup& s) {
  design::PartsRequest q;
  q.setup.band = {s.fmin, s.fmax};
  q.setup.Cs = s.Cs;
  q.setup.V0 = s.V0;
  q.setup.V1 = s.V1;
  q.setup.margin = {s.margin, s.marginPercent != 0};
  q.setup.tolerances = {s.tolL, s.tolC, s.tolV};
  if (s.hasTempco != 0) q.setup.tempco = design::TempCo{s.tcL, s.tcC, s.span};
  q.setup.lAdjust = s.lAdjust;
  return q;
}

design::Curve CurveOf(const BandSetup& s) {
  if (s.curve[0] == 0) {
    return design::Curve::FromJunction({s.curve[1], s.curve[2], s.curve[3], s.curve[4]});
  }
  std::vector<design::Point> p;
  // The points start at index 2, past the flag and count, and the vector's length rather than the
  // stored count decides how many are read.
  for (std::size_t k = 2; k + 1 < s.curve.size(); k += 2) p.push_back({s.curve[k], s.curve[k + 1]});
  return design::Curve::Interpolated(p);
}

// An L about the range where the band can be held exactly.
std::optional<double> NearL(RandomValues& r, const BandSetup& s) {
  try {
    const design::Curve curve = CurveOf(s);
    const design::Aligner aligner(curve, RequestOf(s).setup);
    const auto range = design::InductanceRange({s.fmin, s.fmax}, lctune::core::Hold(aligner.CvB()),
                                               lctune::core::Hold(aligner.CvA()), s.Cs);
    if (!range) return std::nullopt;
    // Interpolates geometrically between the range's ends, reaching 10 percent (in log terms)
    // beyond each. For a range of 2 to 8, an exponent of 0.5 gives 4 and -0.1 gives 2 × 4^-0.1 ≈
    // 1.74.
    return Typed(range->first * std::pow(range->second / range->first, r.Uniform(-0.1, 1.1)), 2);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The same nine values, in the same order, as Cursor::NextParts reads.
std::vector<double> PartsOf(const design::DesignParts& p) {
  return {static_cast<double>(p.tank.layout),
          p.tank.L,
          static_cast<double>(p.tank.padderCount),
          p.tank.padders[0],
          p.tank.padders[1],
          p.fixed ? 1.0 : 0.0,
          p.fixed.value_or(0),
          p.trimmer.min,
          p.trimmer.max};
}

// Parts of no search: an L about the exact range, any layout and padder,
// any fixed part and trimmer.
std::vector<double> AnyParts(RandomValues& r, const BandSetup& s) {
  const double L = NearL(r, s).value_or(Typed(LogUniform(r, 0.1, 50), 2));
  const int count = r.Int(0, 2);
  // Layout 0 goes only with no padder, and a second padder is 0.1 to 1 times the first.
  const int layout = count == 0 ? 0 : r.Int(1, 2);
  const double p1 = count >= 1 ? Typed(LogUniform(r, 20, 3000), 2) : 0;
  const double p2 = count >= 2 ? Typed(p1 * r.Uniform(0.1, 1), 2) : 0;
  const bool fixed = r.Chance(0.5);
  const auto trimmers = design::TrimmerCatalogue();
  design::TrimmerRange t = trimmers[static_cast<std::size_t>(r.Int(0, 7))];
  // One time in five, a random trimmer replaces the catalogue one; its min of 0 to 10 always stays
  // below its max of 12 to 120.
  if (r.Chance(0.2)) t = {Typed(r.Uniform(0, 10), 2), Typed(r.Uniform(12, 120), 2)};
  return {static_cast<double>(layout),
          L,
          static_cast<double>(count),
          p1,
          p2,
          fixed ? 1.0 : 0.0,
          fixed ? Typed(LogUniform(r, 1, 300), 2) : 0.0,
          t.min,
          t.max};
}

// Parts the search chose, or came nearest with, now and then with one part
// moved: the trimmer, the fixed part or the padder.
std::vector<double> SearchedParts(RandomValues& r, const BandSetup& s) {
  design::PartsRequest q = RequestOf(s);
  q.L = r.Chance(0.5) ? NearL(r, s) : std::nullopt;
  q.padderParts = r.Int(1, 2);
  q.count = 5;
  std::optional<design::DesignParts> parts;
  try {
    const design::PartsResult found = design::SearchParts(CurveOf(s), q);
    if (!found.designs.empty()) {
      const int last = static_cast<int>(found.designs.size()) - 1;
      // Picks one of the found designs uniformly.
      parts = found.designs[static_cast<std::size_t>(r.Int(0, last))].parts;
    } else if (found.nearest) {
      parts = found.nearest->parts;
    }
  } catch (const std::exception&) {
  }
  // With no design, no nearest one, or an exception, random parts stand in.
  if (!parts) return AnyParts(r, s);
  std::vector<double> p = PartsOf(*parts);
  // Moves 0 to 2 change the trimmer, the fixed part or the first padder, and moves 3 to 5 leave
  // the parts as found.
  const int move = r.Int(0, 5);
  if (move == 0) {
    const auto& t = design::TrimmerCatalogue()[static_cast<std::size_t>(r.Int(0, 7))];
    p[7] = t.min;
    p[8] = t.max;
  }
  if (move == 1 && p[5] != 0) p[6] = Typed(p[6] * r.Uniform(0.8, 1.25), 2);
  if (move == 2 && p[2] != 0) p[3] = Typed(p[3] * r.Uniform(0.8, 1.25), 2);
  // Keeps the trimmer's min below its max; equal values stay as they are.
  if (p[7] >= p[8]) std::swap(p[7], p[8]);
  return p;
}

}  // namespace

std::vector<double> BandSetup::Inputs() const {
  std::vector<double> in = curve;
  // The fifteen setup values in Cursor::NextSetup's order.
  in.insert(in.end(), {Cs, fmin, fmax, V0, V1, marginPercent, margin, tolL, tolC, tolV, hasTempco,
                       tcL, tcC, span, lAdjust});
  return in;
}

BandSetup ReadmeSetup() {
  BandSetup s;
  // The BB135 sample's junction, with the setup's other fields left at their defaults.
  s.curve = JunctionInputs(design::SampleCurve(*design::FindSample("BB135")));
  return s;
}

BandSetup RandomSetup(RandomValues& r) {
  BandSetup s;
  double lo = 0, hi = 30;
  RandomCurve(r, s, lo, hi);
  RandomRange(r, s, lo, hi);
  RandomBand(r, s);
  RandomParts(r, s);
  return s;
}

std::vector<PartsFamily> PartsFamilies() {
  std::vector<PartsFamily> f;
  f.push_back({'A', 3000, [](RandomValues& r) {
                 const BandSetup s = RandomSetup(r);
                 std::vector<double> in = s.Inputs();
                 const std::vector<double> p = r.Chance(0.6) ? SearchedParts(r, s) : AnyParts(r, s);
                 in.insert(in.end(), p.begin(), p.end());
                 return in;
               }});
  f.push_back({'S', 200, [](RandomValues& r) {
                 const BandSetup s = RandomSetup(r);
                 std::vector<double> in = s.Inputs();
                 // The 'S' request in NextRequest's order. Series 1 is drawn twice as often. Two
                 // padder parts come three times in ten. The layout mask is 0 seven times in ten,
                 // else 1 or 2. The trimmer is used 15 percent of the time, though tmin and tmax
                 // are always written. The count is 3 six times in ten, else 1 to 5.
                 const std::optional<double> L = r.Chance(0.6) ? NearL(r, s) : std::nullopt;
                 const double series[] = {0, 1, 1, 2, 3};
                 const bool typed = r.Chance(0.15);
                 const double tmin = Typed(r.Uniform(0, 10), 2);
                 in.insert(in.end(), {L ? 1.0 : 0.0, L.value_or(0), series[r.Int(0, 4)],
                                      r.Chance(0.3) ? 2.0 : 1.0,
                                      r.Chance(0.7) ? 0.0 : static_cast<double>(r.Int(1, 2)),
                                      typed ? 1.0 : 0.0, tmin, Typed(tmin + r.Uniform(5, 80), 2),
                                      r.Chance(0.6) ? 3.0 : static_cast<double>(r.Int(1, 5))});
                 return in;
               }});
  return f;
}

}  // namespace design_oracle
