// The tuning designer's scenario figures (tests/scenarios/designer_scenarios.h)
// re-derived from the MPFR oracle alone: a text there that the oracle does
// not give fails here, whatever the program shows.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "design_oracle/design_oracle.h"
#include "scenarios/designer_scenarios.h"

namespace {

using design_oracle::Big;
using lctune::scenarios::designer::OracleDesign;

// The oracle's exact value is rounded to the nearest double and then written with six significant
// digits. This is the form the scenario texts are compared in.
std::string Text(const Big& value, char separator = '.') {
  return design_oracle::SignificantText(design_oracle::Nearest(value), 6, separator);
}

// d.points holds count (V, C) pairs laid out flat, so it holds 2*count doubles, and each becomes a
// Big exactly.
std::vector<Big> Pairs(const OracleDesign& d) {
  std::vector<Big> pairs;
  for (int k = 0; k < 2 * d.count; ++k) pairs.emplace_back(d.points[static_cast<std::size_t>(k)]);
  return pairs;
}

// Three points through the junction curve where one passes, else interpolated.
design_oracle::OracleCurve Curve(const OracleDesign& d) {
  const std::vector<Big> pairs = Pairs(d);
  // Only a three-point design can take the junction fit, which uses a Cp of 0. Its values are C0,
  // phi and gamma in that order. A fit that does not exist, or a design with any other count,
  // falls back to the interpolated curve.
  if (d.count == 3) {
    const design_oracle::Exact fit = design_oracle::FitJunction3(pairs, Big(0));
    if (fit.Exists()) {
      design_oracle::OracleCurve curve;
      curve.j = {fit.values[0], fit.values[1], fit.values[2], Big(0)};
      return curve;
    }
  }
  return design_oracle::MakeInterpolated(pairs);
}

design_oracle::OracleTank Tank(const OracleDesign& d) {
  design_oracle::OracleTank tank;
  tank.L = Big(d.L);
  tank.Cs = Big(d.Cs);
  tank.layout = d.layout;
  // A trimmer or padder of 0 means the part is absent. Only a positive value sets the flag that
  // makes the tank use it.
  tank.hasT = d.trimmer > 0;
  tank.T = Big(d.trimmer);
  tank.hasP = d.padder > 0;
  tank.P = Big(d.padder);
  return tank;
}

// V, C, C total, f, Kvco.
std::vector<Big> At(const OracleDesign& d, double V) {
  // On failure a test failure is recorded and five ones are returned instead, so that callers
  // indexing [3] or [4] still read valid elements.
  const design_oracle::Exact e = design_oracle::TunePointAt(Curve(d), Tank(d), Big(V));
  EXPECT_TRUE(e.Exists()) << d.name << " at " << V << " V";
  return e.Exists() ? e.values : std::vector<Big>(5, Big(1));
}

TEST(DesignerOracle, FiguresOfEveryDesign) {
  for (const OracleDesign* d : lctune::scenarios::designer::kOracleDesigns) {
    const char sep = d->separator;
    // Index 3 is f: min f is read at V0 and max f at V1.
    EXPECT_EQ(Text(At(*d, d->V0)[3], sep), d->minF) << d->name << " min f";
    EXPECT_EQ(Text(At(*d, d->V1)[3], sep), d->maxF) << d->name << " max f";
    // Kvco over the picture's 500 even voltages, each the double nearest.
    Big lowest, highest;
    const int n = 500;
    for (int k = 0; k < n; ++k) {
      // The 500 voltages are computed exactly as V0 + (V1 - V0)k/499 and then rounded to doubles.
      // The last one is taken as V1 itself, because rounding the sum might not land on V1. Lowest
      // and highest start from the k = 0 Kvco.
      const Big V = Big(d->V0) + (Big(d->V1) - Big(d->V0)) * Big(k) / Big(n - 1);
      const Big kvco = At(*d, k == n - 1 ? d->V1 : design_oracle::Nearest(V))[4];
      if (k == 0 || kvco < lowest) lowest = kvco;
      if (k == 0 || kvco > highest) highest = kvco;
    }
    EXPECT_EQ(Text(lowest, sep), d->kvcoMin) << d->name << " Kvco min";
    EXPECT_EQ(Text(highest, sep), d->kvcoMax) << d->name << " Kvco max";
    // The ratio and the geometric mean sqrt(highest*lowest) are computed from the unrounded oracle
    // values, and only the results are rounded to text.
    EXPECT_EQ(Text(highest / lowest, sep), d->ratio) << d->name << " Kvco ratio";
    EXPECT_EQ(Text(design_oracle::Sqrt(highest * lowest), sep), d->mean) << d->name << " mean";
    // A step of 0 means the design has no table.
    if (d->step == 0) continue;
    std::string table = "V (V)\tC (pF)\tf (MHz)\tKvco (MHz/V)";
    for (int k = 0;; ++k) {
      const double V = d->V0 + d->step * k;  // exact for the steps here
      // Rows are taken at V0 + step*k until V is no longer below V1, and the final row is taken at
      // V1 exactly. With V0 0, step 3 and V1 10, for example, the rows fall at 0, 3, 6, 9 and then
      // 10. C total, p[2], is left out of the table.
      const bool last = !(V < d->V1);
      const std::vector<Big> p = At(*d, last ? d->V1 : V);
      table += "\n" + Text(p[0], sep) + "\t" + Text(p[1], sep) + "\t" + Text(p[3], sep) + "\t" +
               Text(p[4], sep);
      if (last) break;
    }
    EXPECT_EQ(table, d->table) << d->name << " table";
  }
}

TEST(DesignerOracle, FitAndNoFit) {
  namespace s = lctune::scenarios::designer;
  const OracleDesign& fitted = s::kBB135Fitted;
  const design_oracle::OracleCurve curve = Curve(fitted);
  // The C read at V1 is taken as Cmin and the one at V0 as Cmax.
  const Big Cmin = design_oracle::CurveAt(curve, Big(fitted.V1)).values[0];
  const Big Cmax = design_oracle::CurveAt(curve, Big(fitted.V0)).values[0];
  const Big fmin(s::kFitFmin), fmax(s::kFitFmax);
  // to_chars with no precision writes the shortest text that reads back to the same double, so 47
  // becomes "47" and 2.2 becomes "2.2".
  const auto shortest = [](double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  // Padding kind 0 with the design's L gives the trimmer in values[0] and the padder in values[1].
  // Each is snapped to E12, series 1, before being compared.
  const design_oracle::Exact across =
      design_oracle::PadSolve(0, fmin, fmax, Cmin, Cmax, Big(fitted.Cs), Big(fitted.L));
  ASSERT_TRUE(across.Exists());
  const double T = design_oracle::Snap(design_oracle::Nearest(across.values[0]), 1);
  const double P = design_oracle::Snap(design_oracle::Nearest(across.values[1]), 1);
  EXPECT_EQ(shortest(T), s::kFitTrimmer);
  EXPECT_EQ(shortest(P), s::kFitPadder);
  // The fitted design's figures are those of its snapped parts.
  EXPECT_EQ(fitted.trimmer, T);
  EXPECT_EQ(fitted.padder, P);

  // 1 uH: the band's ends need these totals, and only this L range would do.
  const Big K = Big(1e6) / (Big(4) * design_oracle::Pi() * design_oracle::Pi() * Big(1));
  EXPECT_EQ(Text(K / (fmin * fmin)), s::kNoFitCAtFmin);
  EXPECT_EQ(Text(K / (fmax * fmax)), s::kNoFitCAtFmax);
  const Big Cs(fitted.Cs);
  // Trimmer-only and padder-only solutions with L free each give an L in values[2]. Whichever is
  // smaller is where the printed range starts and the other is where it ends, whatever order they
  // come in.
  const design_oracle::Exact trimmer =
      design_oracle::PadSolve(2, fmin, fmax, Cmin, Cmax, Cs, Big(0));
  const design_oracle::Exact padder =
      design_oracle::PadSolve(3, fmin, fmax, Cmin, Cmax, Cs, Big(0));
  ASSERT_TRUE(trimmer.Exists() && padder.Exists());
  const Big L1 = trimmer.values[2], L2 = padder.values[2];
  EXPECT_EQ(Text(L1 < L2 ? L1 : L2), s::kNoFitLFrom);
  EXPECT_EQ(Text(L1 < L2 ? L2 : L1), s::kNoFitLTo);
}

TEST(DesignerOracle, SpiceLineOfTheJunctionCurve) {
  const design_oracle::OracleCurve curve = Curve(lctune::scenarios::designer::kBB135);
  // This fails if the three points did not fit a junction curve. The line then writes C0, phi and
  // gamma as CJO (with a "p" after it), VJ and M, each to six digits.
  ASSERT_TRUE(curve.junction);
  EXPECT_EQ(".model BB135 D(CJO=" + Text(curve.j.C0) + "p VJ=" + Text(curve.j.phi) +
                " M=" + Text(curve.j.gamma) + ")",
            lctune::scenarios::designer::kBB135Spice);
}

}  // namespace
