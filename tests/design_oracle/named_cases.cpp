/*
 * Builds the fixed list of named oracle cases. Each case is a name, a one-letter kind and a flat
 * vector of doubles whose layout the kind decides. Build appends the cases through a small lambda.
 * Up and Down step values by whole doubles to put inputs just inside or just outside a boundary. A
 * few cases get their inputs from the oracle's own routines (CurveAt, Frequency, Branch), rounded
 * back with Nearest. NamedCases keeps the result in a function-local static, so Build runs on the
 * first call only and every caller shares one vector.
 */
#include "design_oracle/named_cases.h"

#include <cmath>
#include <limits>
#include <string>

#include "design/varicap.h"
#include "design_oracle/design_oracle.h"

namespace design_oracle {
namespace {

// The ends of the positive double range: the largest finite double, the least positive normal
// (2^-1022) and the least positive subnormal (2^-1074).
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// Steps v up by n doubles; n of 0 or less returns v, and kMax stays kMax. For example, Up(4) is 4
// + 2^-50, since doubles in [4, 8) lie 2^-50 apart.
double Up(double v, int n = 1) {
  for (; n > 0; --n) v = std::nextafter(v, kMax);
  return v;
}
// Steps v by n doubles toward zero, so it lowers a positive v, raises a negative one and leaves 0
// at 0.
double Down(double v, int n = 1) {
  for (; n > 0; --n) v = std::nextafter(v, 0.0);
  return v;
}

// The band a tank gives between two varicap C's, each end the double nearest.
std::pair<double, double> BandOf(const OracleTank& t, double Cmax, double Cmin) {
  // The Cmax end comes first, and the padding cases below store the pair as fmin then fmax.
  return {Nearest(Frequency(t.L, t.Cs + Branch(t, Big(Cmax)))),
          Nearest(Frequency(t.L, t.Cs + Branch(t, Big(Cmin))))};
}

std::vector<NamedCase> Build() {
  std::vector<NamedCase> c;
  // name must outlive the vector, which string literals do; in is moved into the case.
  auto add = [&c](const char* name, char kind, std::vector<double> in) {
    c.push_back({name, kind, std::move(in)});
  };
  // Elementary functions: the header's examples and their faults.
  add("Log(2)", 'l', {2, 0});
  add("Log(1) is 0", 'l', {1, 0});
  add("Log(0) is invalid", 'l', {0, 0});
  add("Log(-1) is invalid", 'l', {-1, 0});
  add("Log of the least subnormal", 'l', {kTiny, 0});
  add("Log of the largest double", 'l', {kMax, 0});
  // The second inputs, 2^-63 and -2^-64, are finer than the double step at 1 (2^-52 above, 2^-53
  // below), so no single double could carry these arguments.
  add("Log just above 1", 'l', {1, std::ldexp(1.0, -63)});
  add("Log just below 1", 'l', {1, -std::ldexp(1.0, -64)});
  add("Log1p(1e-10)", 'p', {1e-10, 0});
  add("Log1p(-0.5)", 'p', {-0.5, 0});
  add("Log1p(-1) is invalid", 'p', {-1, 0});
  add("Log1p of the least subnormal", 'p', {kTiny, 0});
  add("Exp(1)", 'e', {1, 0});
  add("Exp(0) is 1", 'e', {0, 0});
  // 709.78 sits just under ln of the largest double (about 709.78). e^-745 ≈ 2.8e-324 lies between
  // half the least subnormal and the least subnormal (4.9e-324), so it rounds to that least one.
  add("Exp(709.78), near the largest double", 'e', {709.78, 0});
  add("Exp(-745), near the least subnormal", 'e', {-745, 0});
  add("Exp(20000) overflows", 'e', {20000, 0});
  add("Pow(10, 0.5)", 'w', {10, 0, 0.5, 0});
  add("Pow(2, 10) is 1024", 'w', {2, 0, 10, 0});
  add("Pow(x, 0) is 1", 'w', {7.3, 0, 0, 0});
  add("Pow(1, y) is 1", 'w', {1, 0, 123.456, 0});
  add("Pow(0, 2) is invalid", 'w', {0, 0, 2, 0});
  // y ln x up to 2^10, where the double must still be within an ulp.
  add("Pow(2, 1000), y ln x 693", 'w', {2, 0, 1000, 0});
  add("Pow(10, 300), y ln x 691", 'w', {10, 0, 300, 0});
  add("Pow(10, -300)", 'w', {10, 0, -300, 0});
  add("Pow(1e-300, -1.02), y ln x 705", 'w', {1e-300, 0, -1.02, 0});
  add("Pow(3, -640), y ln x 703", 'w', {3, 0, -640, 0});
  // 2^-1070 is 16 times the least subnormal, so it is exact yet below the least normal.
  add("Pow(2, -1070), a subnormal", 'w', {2, 0, -1070, 0});
  // The largest double is just under 2^1024, so 2^1024 itself is out of range.
  add("Pow(2, 1024) overflows", 'w', {2, 0, 1024, 0});
  add("Pow(7, 364.7), near the largest double, y ln x 709.7", 'w', {7, 0, 364.7, 0});

  // Fits: every sample type; at the boundary of existence and around it.
  for (const auto& s : lctune::design::SampleVaricaps()) {
    // Each sample's capacitances at 0.5, 5 and 10 V, as three V, C pairs followed by a Cp of 0;
    // all the samples share one name.
    c.push_back({"a sample varicap", 'J', {0.5, s.c05, 5, s.c5, 10, s.c10, 0}});
  }
  add("fit: the header's BB135", 'J', {0.5, 19, 5, 8, 10, 4.5, 0});
  add("fit: the points in another order", 'J', {10, 4.5, 0.5, 19, 5, 8, 0});
  add("fit: BB200 does not fit", 'J', {0.5, 85, 5, 11, 10, 10, 0});
  // C halves with each volt (40, 20, 10), an exact geometric run.
  add("fit: geometric C at even V, phi infinite", 'J', {1, 40, 2, 20, 3, 10, 0});
  // Four doubles at 10 come to about 7e-15 either way.
  add("fit: just inside phi infinite", 'J', {1, 40, 2, 20, 3, Up(10, 4), 0});
  add("fit: just outside phi infinite", 'J', {1, 40, 2, 20, 3, Down(10, 4), 0});
  // Here C halves each time V doubles (1, 2, 4 V), so C goes as 1/V.
  add("fit: phi zero, at R(0+)", 'J', {1, 40, 2, 20, 4, 10, 0});
  add("fit: just inside phi zero", 'J', {1, 40, 2, 20, 4, Down(10, 8), 0});
  add("fit: from V = 0", 'J', {0, 30, 1, 20, 4, 10, 0});
  add("fit: C not falling", 'J', {0.5, 10, 5, 12, 10, 4, 0});
  add("fit: two equal voltages", 'J', {1, 20, 1, 15, 4, 10, 0});
  add("fit: a negative voltage", 'J', {-1, 20, 1, 15, 4, 10, 0});
  add("fit: Cp at the least C", 'J', {0.5, 19, 5, 8, 10, 4.5, 4.5});
  add("fit: Cp just below", 'J', {0.5, 19, 5, 8, 10, 4.5, 4.4});
  {
    // Data from phi at the ends of the searched range, 1e-6 and 1e6.
    for (double phi : {1e-6, 1e6, 2e-6, 5e5}) {
      // C0 20, phi, gamma 0.5 and Cp 0 in JunctionCurve's order; 2e-6 and 5e5 sit a factor of 2
      // inside the searched ends.
      const JunctionCurve j{Big(20), Big(phi), Big(0.5), Big(0)};
      OracleCurve curve;
      curve.j = j;
      std::vector<double> in;
      for (double V : {0.5, 5.0, 10.0}) {
        in.push_back(V);
        // The oracle's C at V, rounded to the nearest double, becomes the reading.
        in.push_back(Nearest(CurveAt(curve, Big(V)).values.at(0)));
      }
      in.push_back(0);
      c.push_back({"fit: phi at the searched range's end", 'J', in});
    }
  }
  add("fit2: the header's example", 'K', {1, 20, 4, 10, 0.7, 0});
  add("fit2: phi zero", 'K', {1, 20, 4, 10, 0, 0});
  add("fit2: C rising", 'K', {1, 10, 4, 20, 0.7, 0});

  // Curves.
  const std::vector<double> two = {1, 2, 1, 20, 4, 10};
  // base is taken by value, so the shared point lists stay as they are and each case gets its own
  // copy with the query appended.
  auto curve = [](std::vector<double> base, std::vector<double> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // 2.5 V is halfway from 1 to 4 V, and sqrt(200) ≈ 14.14 is the geometric mean of 20 and 10.
  add("interpolated: two points, C(2.5) = sqrt(200)", 'c', curve(two, {2.5}));
  add("interpolated: at its first point", 'c', curve(two, {1}));
  add("interpolated: at its last point", 'c', curve(two, {4}));
  add("interpolated: beyond its last point", 'c', curve(two, {Up(4)}));
  add("interpolated: below its first point", 'c', curve(two, {Down(1)}));
  // Points (0, 40), (1, 25), (2, 18), (5, 10) and (10, 6); the queries hit every knot and points
  // between the knots.
  const std::vector<double> five = {1, 5, 0, 40, 1, 25, 2, 18, 5, 10, 10, 6};
  for (double V : {0.0, 0.5, 1.0, 1.5, 2.0, 3.3, 5.0, 7.7, 10.0}) {
    c.push_back({"interpolated: five points", 'c', curve(five, {V})});
  }
  // A flat stretch and a turn: derivatives of 0 and the end clamp.
  const std::vector<double> turning = {1, 5, 0, 40, 1, 30, 2, 30, 3, 35, 6, 10};
  for (double V : {0.0, 0.7, 1.0, 1.5, 2.0, 2.5, 3.0, 4.5, 6.0}) {
    c.push_back({"interpolated: flat and turning", 'c', curve(turning, {V})});
  }
  const std::vector<double> clamp = {1, 3, 0, 10, 1, 100, 10, 90};
  for (double V : {0.0, 0.2, 1.0, 5.0, 10.0}) {
    c.push_back({"interpolated: the end clamp", 'c', curve(clamp, {V})});
  }
  // Three points, two of them at 1 V, queried at 0.5 V; the next case has the single point (0,
  // 10), queried at its own voltage.
  add("interpolated: a duplicate voltage", 'c', {1, 3, 0, 10, 1, 8, 1, 6, 0.5});
  add("interpolated: one point", 'c', {1, 1, 0, 10, 0});
  // 'v' asks for the voltage of a C. Here 40 and 6 are the five-point curve's end values, and 18
  // is its value at 2 V.
  add("interpolated: voltage for C at its first point", 'v', curve(five, {40}));
  add("interpolated: voltage for C at its last point", 'v', curve(five, {6}));
  add("interpolated: voltage for C at a knot", 'v', curve(five, {18}));
  add("interpolated: voltage for C above the curve", 'v', curve(five, {Up(40)}));
  add("interpolated: voltage for C below the curve", 'v', curve(five, {Down(6)}));
  // A junction: 0, then C0 23, phi 2.7, gamma 0.9 and Cp 0, the order NextCurve reads and
  // JunctionCurve takes below.
  const std::vector<double> bb135 = {0, 23.0, 2.7, 0.9, 0};
  // With Cp 1.5, C(0) is 23 + 1.5 = 24.5, which the voltage cases then ask for, along with 0.1
  // above it and Cp alone.
  add("junction: C(0) = C0 + Cp", 'c', {0, 23, 2.7, 0.9, 1.5, 0});
  add("junction: a negative voltage", 'c', curve(bb135, {-0.1}));
  add("junction: voltage for C0 + Cp is 0", 'v', {0, 23, 2.7, 0.9, 1.5, 24.5});
  add("junction: voltage for C above C0 + Cp", 'v', {0, 23, 2.7, 0.9, 1.5, 24.6});
  add("junction: voltage for C at Cp", 'v', {0, 23, 2.7, 0.9, 1.5, 1.5});
  add("junction: a huge voltage", 'c', curve(bb135, {1e300}));
  // The junction curve knows 0 V to 10 kV.
  add("junction: at 10 kV", 'c', curve(bb135, {1e4}));
  add("junction: just above 10 kV", 'c', curve(bb135, {Up(1e4)}));
  add("junction: just below 10 kV", 'c', curve(bb135, {Down(1e4)}));
  add("junction: a voltage for C far past 10 kV", 'v', curve(bb135, {1e-6}));
  {
    OracleCurve j;
    j.j = {Big(23), Big(2.7), Big(0.9), Big(0)};
    // The oracle's C at exactly 10 kV, rounded to a double; going 64 doubles either side keeps
    // each query clear of that rounding.
    const double at10k = Nearest(CurveAt(j, Big(1e4)).values.at(0));
    // C falls with V: a larger C lies below 10 kV.
    add("junction: a voltage for C just below 10 kV", 'v', curve(bb135, {Up(at10k, 64)}));
    add("junction: a voltage for C just above 10 kV", 'v', curve(bb135, {Down(at10k, 64)}));
  }

  // The tank, and values at the ends of the double range.
  const std::vector<double> plain = {1, 5, 0, 0, 0, 0, 0};
  // In µH, pF and MHz: 1/(2π√(1 µH × (5 + 10) pF)) ≈ 41.09 MHz, the f the matching 'q' case passes
  // back.
  add("tank: the window's MaxF", 'b', curve(plain, {10}));
  // Layout 1 or 2, then 1, 10 and 1, 100, where 100 is the padder the next cases raise to 1e6 and
  // kMax, then the varicap C 20.
  add("tank: across", 'b', {1, 5, 1, 1, 10, 1, 100, 20});
  add("tank: series", 'b', {1, 5, 2, 1, 10, 1, 100, 20});
  add("tank: a padder of 1e6 pF", 'b', {1, 5, 2, 1, 10, 1, 1e6, 20});
  add("tank: a padder of the largest double", 'b', {1, 5, 1, 1, 10, 1, kMax, 20});
  add("tank: L and C least subnormal", 'b', {kTiny, 0, 0, 0, 0, 0, 0, kTiny});
  add("tank: L and C least normal", 'b', {kMinNormal, 0, 0, 0, 0, 0, 0, kMinNormal});
  add("tank: L and C 1e-300", 'b', {1e-300, 0, 0, 0, 0, 0, 0, 1e-300});
  add("tank: L and C the largest double", 'b', {kMax, 0, 0, 0, 0, 0, 0, kMax});
  // Cs and C are both kMax, so their sum overflows.
  add("tank: the total beyond the largest double", 'b', {1, kMax, 0, 0, 0, 0, 0, kMax});
  add("tank: L zero", 'b', {0, 5, 0, 0, 0, 0, 0, 10});
  add("tank: C zero", 'b', {1, 0, 0, 0, 0, 0, 0, 0});
  add("tank: varicap for the window's MaxF", 'q', curve(plain, {41.09362960409999}));
  // Cs alone gives 1/(2π√(1 µH × 5 pF)) ≈ 71.2 MHz, so 80 MHz needs less capacitance than the
  // stray C.
  add("tank: varicap for an f the stray C alone passes", 'q', curve(plain, {80}));
  add("tank: varicap for f the largest double", 'q', curve(plain, {kMax}));
  add("tank: varicap for f the least subnormal", 'q', curve(plain, {kTiny}));
  add("tank: varicap across, beyond the padder", 'q', {1, 0, 1, 0, 0, 1, 10, 40});
  add("tank: varicap series", 'q', {1, 5, 2, 1, 10, 1, 100, 30});

  // Padding: the header's examples, the swing's limit, a padder of 1e6 pF.
  add("pad: the swing exactly the band's, L free", 'P', {5, 10, 10, 40, 0, 0, 0, 0});
  add("pad: the header's 7 to 7.2 MHz, L 3 uH", 'P', {7, 7.2, 10, 100, 5, 1, 3, 0});
  add("pad: the header's 7 to 7.2 MHz, L free", 'P', {7, 7.2, 10, 100, 5, 0, 0, 0});
  add("pad: the swing too small", 'P', {5, 10, 10, 30, 0, 0, 0, 0});
  add("pad: the swing too small, L given", 'P', {5, 10, 10, 30, 0, 1, 6, 0});
  add("pad: the swing exactly the band's, L of the bare varicap", 'P',
      {5, 10, 10, 40, 0, 1, 6.332573977646111, 0});
  add("pad: across only", 'P', {7, 7.2, 10, 100, 5, 1, 3, 1});
  add("pad: series only", 'P', {7, 7.2, 10, 100, 5, 1, 3, 2});
  add("pad: fmin equal to fmax", 'P', {7, 7, 10, 100, 5, 1, 3, 0});
  add("pad: Cmin equal to Cmax", 'P', {7, 7.2, 10, 10, 5, 1, 3, 0});
  add("pad: the largest double for fmax", 'P', {7, kMax, 10, 100, 5, 1, 3, 0});
  add("pad: the least subnormal for L", 'P', {7, 7.2, 10, 100, 5, 1, kTiny, 0});
  {
    // The band a series (and an across) padder of 1e6 pF gives: solving it
    // again must find about 1e6 pF.
    for (int layout : {1, 2}) {
      OracleTank t;
      t.L = Big(3);
      t.Cs = Big(5);
      t.layout = layout;
      t.hasT = t.hasP = true;
      t.T = Big(5);
      t.P = Big(1e6);
      const auto [fmin, fmax] = BandOf(t, 100, 10);
      c.push_back({"pad: a padder of 1e6 pF", 'P', {fmin, fmax, 10, 100, 5, 1, 3, 0}});
    }
  }

  // Preferred values: the header's examples, the range's ends, edges.
  add("snap: 50 in E12 is 47", 'n', {50, 1});
  add("snap: 52 in E12 is 56", 'n', {52, 1});
  add("snap: 9.6 in E6 is 10", 'n', {9.6, 0});
  add("snap: 1e6 in E12", 'n', {1e6, 1});
  add("snap: 0 is a fault", 'n', {0, 1});
  add("snap: -1 is a fault", 'n', {-1, 1});
  add("snap: 1e-15", 'n', {1e-15, 3});
  add("snap: below 1e-15", 'n', {Down(1e-15), 3});
  add("snap: 1e15", 'n', {1e15, 5});
  add("snap: above 1e15", 'n', {Up(1e15), 5});
  add("snap: 9.9e14 rounds up to 1e15", 'n', {9.9e14, 0});
  add("snap: the largest double", 'n', {kMax, 2});
  // E192 has 909, 920 and 931 here, and 919 lies between sqrt(909 × 920) ≈ 914.5 and sqrt(920 ×
  // 931) ≈ 925.5.
  add("snap: 919 in E192 is 920", 'n', {919, 5});
  add("snap: 918 in E192", 'n', {918, 5});
  for (int s = 0; s < 6; ++s) {
    // The edge between a decade's last member and the next decade's first.
    const double last = Decade(s).back();
    // The geometric mean of the decade's last member and 1000, scaled by 1/100. For a last member
    // of 820 this gives sqrt(820000)/100 ≈ 9.055. k then walks two doubles down and up across it.
    const double edge = std::sqrt(last * 1000) / 100;
    for (int k = -2; k <= 2; ++k) {
      c.push_back({"snap: the edge across decades",
                   'n',
                   {k < 0 ? Down(edge, -k) : Up(edge, k), static_cast<double>(s)}});
    }
  }

  // Six significant digits: the header's examples and where the form turns.
  for (double v : {7.765966028675016,
                   41.09362960409999,
                   1234567.0,
                   0.000123456789,
                   2.5e-5,
                   0.0,
                   -0.0,
                   1e-4,
                   Down(1e-4),
                   9.999995e-5,
                   999999.5,
                   999999.4,
                   1e6,
                   123456.5,
                   123457.5,
                   kMax,
                   -kMax,
                   kTiny,
                   kMinNormal,
                   1e100,
                   1e-100}) {
    // The second input is the decimal mark's character code, 46 for '.', and the next case uses 44
    // for ','.
    c.push_back({"six digits", 's', {v, 46}});
  }
  add("six digits with a comma", 's', {41.09362960409999, 44});

  // Tuning: the header's example and a voltage outside the range.
  const std::vector<double> junction = {0, 23.0, 2.7, 0.9, 0};
  add("tune: BB135-like over 0.5 to 10 V", 'u',
      curve(junction, {1, 5, 0, 0, 0, 0, 0, 0.5, 10, 20}));
  add("tune: two voltages", 'u', curve(junction, {1, 5, 0, 0, 0, 0, 0, 0.5, 10, 2}));
  add("tune: one voltage", 'u', curve(junction, {1, 5, 0, 0, 0, 0, 0, 0.5, 10, 1}));
  add("voltage for f: inside", 'f', curve(junction, {1, 5, 0, 0, 0, 0, 0, 30, 0.5, 10}));
  add("voltage for f: outside", 'f', curve(junction, {1, 5, 0, 0, 0, 0, 0, 7.5, 0.5, 10}));
  add("worst case: the header's tolerances", 'W',
      curve(junction, {1, 5, 1, 1, 10, 1, 100, 0.5, 10, 10, 12, 5, 5, 10}));
  add("worst case: no tolerances", 'W',
      curve(junction, {1, 5, 1, 1, 10, 1, 100, 0.5, 10, 10, 12, 0, 0, 0}));
  add("drift", 'T', curve(junction, {1, 5, 2, 1, 10, 1, 100, 0.5, 10, 100, 50, 60}));
  add("drift: no span", 'T', curve(junction, {1, 5, 0, 0, 0, 0, 0, 0.5, 10, 100, 50, 0}));

  // L and Cs from readings f:C: the errors (hasErrors ppm percent tolerance), then the readings.
  const auto measured = [](std::vector<double> errors, const std::vector<double>& readings) {
    // The count is size / 2, so an odd trailing value is carried but not counted.
    errors.push_back(static_cast<double>(readings.size() / 2));
    errors.insert(errors.end(), readings.begin(), readings.end());
    return errors;
  };
  // Error sets as hasErrors, ppm, percent, tolerance: none; 50 ppm; 50 ppm with a 1 percent
  // tolerance; and a 0.25 pF tolerance with ppm 0.
  const std::vector<double> exact = {0, 0, 1, 0}, counter = {1, 50, 1, 0}, percent = {1, 50, 1, 1},
                            picofarads = {1, 0, 0, 0.25};
  const std::vector<double> line3 = {2, 18, 1, 81, 0.5, 330};
  // 4.7 uH with 6.5 pF of its own, read to five digits.
  const std::vector<double> coil = {10.037, 47, 7.1523, 100, 4.9861, 220, 3.4560, 470};
  // Taking 1/f² as proportional to C + Cs, which the coil's readings fit, gives 81 + Cs = 4(18 +
  // Cs), so Cs = 3 pF and L = 1/(4π² × (1 MHz)² × 84 pF) ≈ 301.6 µH.
  add("measure: two readings exactly", 'M', measured(exact, {2, 18, 1, 81}));
  add("measure: two readings, the other way round", 'M', measured(exact, {1, 81, 2, 18}));
  add("measure: two readings with the counter's error", 'M', measured(counter, {2, 18, 1, 81}));
  add("measure: three readings", 'M', measured(exact, line3));
  add("measure: three readings, every error", 'M', measured(percent, line3));
  add("measure: three readings, a tolerance in pF", 'M', measured(picofarads, line3));
  add("measure: a coil read to five digits", 'M', measured(percent, coil));
  add("measure: the same coil through leads of 3 pF, a negative Cs", 'M',
      measured(exact, {10.037, 50, 7.1523, 103, 4.9861, 223, 3.4560, 473}));
  add("measure: a negative Cs from two readings", 'M', measured(exact, {2, 10, 1, 55}));
  add("measure: Cs of exactly 0 from two readings", 'M', measured(exact, {2, 10, 1, 40}));
  add("measure: three readings, two at one C", 'M', measured(exact, {2, 18, 1.9, 18, 1, 81}));
  add("measure: no readings", 'M', measured(exact, {}));
  add("measure: one reading", 'M', measured(exact, {2, 18}));
  add("measure: two readings at one C", 'M', measured(exact, {2, 18, 1, 18}));
  add("measure: the same reading twice", 'M', measured(exact, {2, 18, 2, 18}));
  add("measure: every reading at one C", 'M', measured(exact, {3, 18, 2, 18, 1, 18}));
  add("measure: f rising with C", 'M', measured(exact, {1, 18, 2, 81}));
  add("measure: f unchanged with C", 'M', measured(exact, {2, 18, 2, 81}));
  add("measure: f rising with C over three", 'M', measured(exact, {1, 18, 1.5, 81, 2, 330}));
  // 1/f² is 1 at both 1 and 2 pF but 1000 at 100 pF, so no line passes through all three.
  add("measure: a best line with no resonance at a reading", 'M',
      measured(exact, {1, 1, 1, 2, 1 / std::sqrt(1000.0), 100}));
  add("measure: a zero f", 'M', measured(exact, {0, 18, 1, 81}));
  add("measure: a negative f", 'M', measured(exact, {2, 18, -1, 81}));
  add("measure: a zero C", 'M', measured(exact, {2, 0, 1, 81}));
  add("measure: a negative C", 'M', measured(exact, {2, 18, 1, -81}));
  add("measure: C of the least subnormal", 'M', measured(exact, {2, kTiny, 1, 81}));
  add("measure: f at the largest double", 'M', measured(percent, {kMax, 18, 1, 81}));
  add("measure: f of 1e-300, L beyond a double", 'M', measured(exact, {1e-300, 18, 1e-301, 81}));
  add("measure: C of 1e300", 'M', measured(percent, {2, 1e300, 1, 4e300}));
  // The doubles at 18 are about 3.6e-15 apart.
  add("measure: readings one double apart in C", 'M', measured(exact, {2, 18, 1, Up(18)}));
  return c;
}

}  // namespace

const std::vector<NamedCase>& NamedCases() {
  static const std::vector<NamedCase> cases = Build();
  return cases;
}

}  // namespace design_oracle
