/*
 * Finds a coil's L and its stray C from frequencies read at known capacitances: 1/f² is fitted
 * against C by least squares, the slope giving L and the line's zero, at C = -Cs, giving the stray
 * C. Measure checks the readings, fits them in Pair sums carrying about twice the working digits,
 * then adds the self-resonance, residuals and standard errors where there are more than two
 * readings, and bounds where instrument errors are given. The readers parse f:C text and the
 * instrument errors.
 */
#include "design/measure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "core/elementary.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/resonance.h"
#include "design/fault.h"
#include "design/quantity.h"

namespace lctune::design {
namespace {

using core::Extended;
using core::Hold;

// uH per unit of slope: 1/f^2 = (2 pi)^2 L C / 10^6 with f in MHz.
Extended MicrohenriesPerSlope() {
  // Solving 1/f² = (2π)² L C / 10^6 for L gives L = slope × 10^6 / (2π)², about 25330 uH per unit
  // of slope.
  return Extended{1000000} / (core::TwoPi * core::TwoPi);
}

std::string At(const Reading& r) {
  return Figure(r.f) + " MHz at " + Figure(r.C) + " pF";
}

// No coil is read over more than these, and within them the fit's digits
// hold every result.
constexpr double kCSpan = 1e12, kFSpan = 1e6;

void SpanWithin(const std::vector<Reading>& readings) {
  Reading lo = readings[0], hi = readings[0];
  for (const Reading& r : readings) {
    lo = {std::min(lo.f, r.f), std::min(lo.C, r.C)};
    hi = {std::max(hi.f, r.f), std::max(hi.C, r.C)};
  }
  // With readings at 1 pF and 2e12 pF the ratio is over 10^12 and this throws.
  if (Extended{hi.C} > Extended{lo.C} * kCSpan) {
    throw DesignFault("the readings' C run from " + Figure(lo.C) + " pF to " + Figure(hi.C) +
                      " pF, over 10^12 to 1: no coil is read over such a range");
  }
  if (Extended{hi.f} > Extended{lo.f} * kFSpan) {
    throw DesignFault("the readings' f run from " + Figure(lo.f) + " MHz to " + Figure(hi.f) +
                      " MHz, over 10^6 to 1: no coil is read over such a range");
  }
}

void CheckReadings(const std::vector<Reading>& readings) {
  // Counts come first, then each value must be finite and above 0, so SpanWithin compares only
  // positive figures.
  if (readings.empty()) throw DesignFault("no readings: L and the stray C need two f:C or more");
  if (readings.size() == 1) {
    throw DesignFault("one reading only (" + At(readings[0]) +
                      "): L and the stray C need two f:C or more");
  }
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const Reading& r = readings[i];
    const std::string which = "reading " + std::to_string(i + 1) + " (" + At(r) + "): ";
    if (!std::isfinite(r.f) || !(r.f > 0)) throw DesignFault(which + "f must be above 0 MHz");
    if (!std::isfinite(r.C) || !(r.C > 0)) throw DesignFault(which + "C must be above 0 pF");
  }
  SpanWithin(readings);
  for (const Reading& r : readings) {
    // Any C unlike the first makes a line possible and ends the checks.
    if (r.C != readings[0].C) return;
  }
  if (readings.size() == 2) {
    if (readings[0].f == readings[1].f) {
      throw DesignFault("both readings are " + At(readings[0]) + ": a line needs two capacitances");
    }
    throw DesignFault("both readings are at " + Figure(readings[0].C) + " pF (" +
                      Figure(readings[0].f) + " MHz and " + Figure(readings[1].f) +
                      " MHz): a line needs two capacitances");
  }
  throw DesignFault("every reading is at " + Figure(readings[0].C) +
                    " pF: a line needs two capacitances or more");
}

[[noreturn]] void NotFalling(const std::vector<Reading>& readings, Extended slope) {
  // Reached only where the slope is not above 0. Two readings are named in rising C; more are
  // summed up by the L, at or below 0 uH, that the slope gives.
  if (readings.size() == 2) {
    const Reading& lo = readings[0].C < readings[1].C ? readings[0] : readings[1];
    const Reading& hi = readings[0].C < readings[1].C ? readings[1] : readings[0];
    if (lo.f == hi.f) {
      throw DesignFault("f stays at " + Figure(lo.f) + " MHz from " + Figure(lo.C) + " pF to " +
                        Figure(hi.C) + " pF: a tank's f falls as C rises");
    }
    throw DesignFault("f rises with C: " + At(lo) + ", " + At(hi) +
                      "; a tank's f falls as C rises");
  }
  throw DesignFault("f does not fall as C rises over these readings (the best line gives L = " +
                    Figure(static_cast<double>(slope * MicrohenriesPerSlope())) +
                    " uH): a tank's f falls as C rises");
}

// A value as the unevaluated sum hi + lo of two extended values: the fit's
// sums cancel, and a reading far from the others would otherwise lose its
// residual's digits. Error-free sums and products need only the four
// correctly rounded operations, so the bits are the same on every processor.
struct Pair {
  // hi is the rounded value and lo what its rounding dropped.
  Extended hi, lo;
};

Pair QuickTwoSum(Extended a, Extended b) {  // |a| >= |b|
  // Exact only where |a| >= |b|: lo is then the rounding error of s.
  const Extended s = a + b;
  return {s, b - (s - a)};
}

Pair TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  // No order is needed: bb is the part of s that came from b, and the two differences recover what
  // each side lost.
  const Extended bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Halves of 32 bits each, whose products are exact.
Pair Split(Extended a) {
  const Extended c = Extended{4294967297.0} * a;
  // c - (c - a) keeps the upper half of a's significand, and a - hi is the rest exactly.
  const Extended hi = c - (c - a);
  return {hi, a - hi};
}

Pair TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const Pair x = Split(a), y = Split(b);
  // The half products are exact, so the bracket is p's rounding error.
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair operator+(Pair x, Pair y) {
  // High and low parts are summed apart, then normalised twice so that hi is the rounded sum and
  // lo small beside it.
  Pair s = TwoSum(x.hi, y.hi);
  const Pair t = TwoSum(x.lo, y.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}

Pair operator-(Pair x, Pair y) {
  return x + Pair{core::Negate(y.hi), core::Negate(y.lo)};
}

Pair operator*(Pair x, Pair y) {
  const Pair p = TwoProduct(x.hi, y.hi);
  // x.lo × y.lo is left out, lying below the digits a Pair keeps.
  return QuickTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

Pair operator/(Pair x, Pair y) {
  // Long division: q1 from the high parts, q2 from the remainder r1, and a third term from r2.
  const Extended q1 = x.hi / y.hi;
  const Pair r1 = x - y * Pair{q1, 0};
  const Extended q2 = r1.hi / y.hi;
  const Pair r2 = r1 - y * Pair{q2, 0};
  return QuickTwoSum(q1, q2) + Pair{r2.hi / y.hi, 0};
}

// 1 / sqrt(x), x > 0: one Newton step from the working precision's.
Pair InverseRoot(Pair x) {
  const Extended s = Extended{1} / core::Root(x.hi);
  // t = 1 - x s² is s's relative residual; the Newton step for 1 / sqrt adds s × t / 2.
  const Pair t = Pair{1, 0} - x * TwoProduct(s, s);
  return Pair{s, 0} + TwoProduct(s, core::Scale(t.hi, -1));
}

// The fit's sums, centred on the means.
struct Line {
  std::size_t n;
  Pair meanC, meanY, Sxx, a;
  std::vector<Pair> dx, y, fitted, e;  // C - mean C, 1/f^2, the line's, their difference
  Pair q;                              // mean 1/f^2 over the slope: mean C + Cs
};

Line Fit(const std::vector<Reading>& readings) {
  Line line;
  line.n = readings.size();
  const Pair n{static_cast<double>(line.n), 0};
  Pair sumC{0, 0}, sumY{0, 0};
  for (const Reading& r : readings) {
    // y is 1 over the exact product f × f, so no rounding of the square enters it.
    line.y.push_back(Pair{1, 0} / TwoProduct(r.f, r.f));
    sumC = sumC + Pair{r.C, 0};
    sumY = sumY + line.y.back();
  }
  line.meanC = sumC / n;
  line.meanY = sumY / n;
  Pair Sxy{0, 0};
  line.Sxx = {0, 0};
  // Deviations from the means are summed, not raw products, so Sxy and Sxx do not cancel.
  for (std::size_t i = 0; i < line.n; ++i) {
    line.dx.push_back(Pair{readings[i].C, 0} - line.meanC);
    Sxy = Sxy + line.dx[i] * (line.y[i] - line.meanY);
    line.Sxx = line.Sxx + line.dx[i] * line.dx[i];
  }
  // For C 10 and 20 pF with y 0.01 and 0.015: dx is -5 and 5, Sxy 0.025, Sxx 50, a 0.0005, q 25,
  // so Cs = 25 - 15 = 10 pF and L is about 12.7 uH.
  line.a = Sxy / line.Sxx;
  // !(a > 0) also catches a NaN slope; NotFalling always throws.
  if (!(line.a.hi > 0)) NotFalling(readings, line.a.hi);
  // The line is y = a (C + Cs), so mean y over a is mean C plus Cs.
  line.q = line.meanY / line.a;
  for (std::size_t i = 0; i < line.n; ++i) {
    const Pair fitted = line.meanY + line.a * line.dx[i];
    // Two readings lie on their own line, so only with more can a fitted 1/f² reach 0 or below,
    // where no frequency fits.
    if (line.n > 2 && !(fitted.hi > 0)) {
      throw DesignFault("the best line gives no resonance at " + Figure(readings[i].C) +
                        " pF (1/f\u00b2 below 0 there): the readings lie too far from a line");
    }
    line.fitted.push_back(fitted);
    line.e.push_back(line.y[i] - fitted);
  }
  return line;
}

// Each reading's worst effect on L and on Cs, summed: d/dy and d/dC of the
// slope and intercept of least squares.
void Bounds(const std::vector<Reading>& readings, const Line& line, const InstrumentErrors& errors,
            Measured& m) {
  const Extended perSlope = MicrohenriesPerSlope();
  const Extended n = static_cast<double>(line.n);
  const Extended ppm = Extended{errors.counterPpm} / 1000000;
  const Extended a = line.a.hi, q = line.q.hi, Sxx = line.Sxx.hi;
  // Each reading's contribution is added as an absolute value, so the bounds assume no error
  // cancels another.
  Extended dL = 0, dCs = 0;
  for (std::size_t i = 0; i < line.n; ++i) {
    // f within ppm moves 1/f^2 by 2 ppm of itself.
    const Extended dy = core::Scale(line.y[i].hi * ppm, 1);
    // aByY is d a / d y_i = dx_i / Sxx; Cs = q - mean C then gives d Cs / d y_i = (1/n - q aByY) /
    // a.
    const Extended aByY = line.dx[i].hi / Sxx;
    dL = dL + core::Abs(aByY) * dy * perSlope;
    dCs = dCs + core::Abs(Extended{1} / n - q * aByY) * dy / a;

    const Extended C = readings[i].C;
    // The C error t is a share of the reading's C where given in per cent, else a fixed figure in
    // pF.
    const Extended t = errors.c.percent ? C * errors.c.value / 100 : Extended{errors.c.value};
    // aByC is d a / d C_i, with both mean C and C_i moving; d Cs / d C_i is -(q aByC / a + 1/n).
    const Extended aByC = (line.e[i].hi - a * line.dx[i].hi) / Sxx;
    dL = dL + core::Abs(aByC) * t * perSlope;
    dCs = dCs + core::Abs(q * aByC / a + Extended{1} / n) * t;
  }
  m.Lbound = Hold(dL);
  m.Csbound = Hold(dCs);
}

}  // namespace

Measured Measure(const std::vector<Reading>& readings,
                 const std::optional<InstrumentErrors>& errors) {
  CheckReadings(readings);
  const Line line = Fit(readings);
  const Extended perSlope = MicrohenriesPerSlope();
  const Extended a = line.a.hi;
  // The difference is taken on the Pairs and rounded after, so near values of q and mean C keep
  // their digits.
  const Extended Cs = (line.q - line.meanC).hi;
  Measured m{Hold(a * perSlope), Hold(Cs), std::nullopt, {}, {}, {}, {}, {}};
  // The line's 1/f^2 at C = 0 is that of L with Cs alone.
  if (Cs > 0) m.srf = Hold(Extended{1} / core::Root(a * Cs));
  // Residuals and standard errors need n - 2 degrees of freedom, so only more than two readings
  // give them.
  if (line.n > 2) {
    Extended squares = 0;
    for (std::size_t i = 0; i < line.n; ++i) {
      // Each residual is the reading's f less the fitted line's f, in MHz, turned to Hz.
      const Pair residual = Pair{readings[i].f, 0} - InverseRoot(line.fitted[i]);
      m.residualHz.push_back(Hold(residual.hi * Extended{1000000}));
      squares = squares + line.e[i].hi * line.e[i].hi;
    }
    const Extended variance = squares / static_cast<double>(line.n - 2);
    const Extended Sxx = line.Sxx.hi, q = line.q.hi;
    // Lsd is the slope's standard error sqrt(variance / Sxx) in uH; Cssd is q's, sqrt(variance
    // (1/n + q²/Sxx)), over a.
    m.Lsd = Hold(core::Root(variance / Sxx) * perSlope);
    const Extended n = static_cast<double>(line.n);
    m.Cssd = Hold(core::Root(variance * (Extended{1} / n + q * q / Sxx)) / a);
  }
  if (errors) Bounds(readings, line, *errors, m);
  return m;
}

std::string MeasureNote(const Measured& m, char separator) {
  const auto figure = [separator](double v) { return core::SignificantText(v, 6, separator); };
  // Notes come in order: negative Cs, with a hint where it lies within one standard error; Cs of
  // 0; Cs within its standard error; else an empty string.
  if (m.Cs < 0) {
    std::string note = "the stray C is negative: the capacitance readings include about " +
                       figure(-m.Cs) +
                       " pF that the tank does not see (a meter's leads, say); no self-resonance";
    if (m.Cssd && -m.Cs <= *m.Cssd) note += "; it is within one standard error of 0 pF";
    return note;
  }
  if (m.Cs == 0) return "the stray C is 0 pF: no self-resonance";
  if (m.Cssd && m.Cs <= *m.Cssd) {
    return "the stray C is within one standard error of 0 pF: the self-resonance is a rough "
           "figure";
  }
  return "";
}

// A bare prefix only a capacitance has (pico to micro), or only a
// frequency (kilo to giga): "18p:2M" is a reading typed C:f.
bool EndsWithPrefix(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (std::string_view prefix : prefixes) {
    if (text.ends_with(prefix)) return true;
  }
  return false;
}

std::vector<Reading> ParseReadings(std::string_view text, char separator) {
  std::vector<Reading> readings;
  for (const std::string& item : PairItems(text, separator)) {
    // Only the first colon splits f from C; text without one is not a reading.
    const auto colon = item.find(':');
    if (colon == std::string::npos) {
      throw DesignFault("\"" + Quoted(item) + "\": a reading is f:C, as in 2M:18p");
    }
    // Refused only where the left ends in a capacitance prefix and the right in a frequency one;
    // anything else goes on to ReadQuantity.
    if (EndsWithPrefix(std::string_view(item).substr(0, colon),
                       {"p", "n", "u", "\xC2\xB5", "\xCE\xBC"}) &&
        EndsWithPrefix(std::string_view(item).substr(colon + 1), {"k", "M", "G"})) {
      throw DesignFault("\"" + Quoted(item) + "\": a reading is f:C, the frequency first");
    }
    readings.push_back({ReadQuantity(item.substr(0, colon), Quantity::Frequency, separator),
                        ReadQuantity(item.substr(colon + 1), Quantity::Capacitance, separator)});
  }
  return readings;
}

double ReadCounterPpm(std::string_view text, char separator) {
  // Any '%' is refused before reading; the figure must be at least 0 and below 10^6 ppm.
  if (text.find('%') != std::string_view::npos) {
    throw DesignFault(Quoted(text) + ": a counter's error is in ppm, not per cent");
  }
  const double ppm = ReadPercent(text, separator);
  if (!(ppm >= 0 && ppm < 1000000)) {
    throw DesignFault(Quoted(text) + ": a counter's error is 0 ppm or more, below 1000000 ppm");
  }
  return ppm;
}

CTolerance ReadCTolerance(std::string_view text, char separator) {
  // A unit or a prefix says pF; a bare figure or "%" per cent.
  bool unit = false;
  for (char c : text) {
    // Letters other than e and E, which may be an exponent, and bytes above 0x7F mark a unit:
    // "0.5p" is read in pF, "5%" and "1e-1" as per cent.
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') unit = true;
    if (static_cast<unsigned char>(c) >= 0x80) unit = true;
  }
  if (unit) {
    const double pF = ReadQuantity(text, Quantity::Capacitance, separator);
    if (!(pF >= 0)) throw DesignFault(Quoted(text) + ": a tolerance is 0 pF or more");
    return {pF, false};
  }
  const double percent = ReadPercent(text, separator);
  if (!(percent >= 0 && percent < 100)) {
    throw DesignFault(Quoted(text) + ": a tolerance is 0 % or more, below 100 %");
  }
  return {percent, true};
}

}  // namespace lctune::design
