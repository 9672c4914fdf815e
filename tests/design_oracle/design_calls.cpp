/*
 * Runs one design case. Call hands a kind letter and a flat list of doubles to Compute, which
 * reads them through an Inputs cursor in the order that kind fixes, calls the matching design or
 * core routine, and flattens its results back into doubles, or into a text for 's'. A fault the
 * design raises becomes a one-letter fault in the Outcome, with its values and text cleared.
 * Inputs that are too few or too many, or a kind that is not known, stop the run with
 * std::invalid_argument. Hex and FromHex carry each double's exact bits as 16 hex digits.
 */
#include "design_oracle/design_calls.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "core/elementary.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "design/fault.h"
#include "design/measure.h"
#include "design/padding.h"
#include "design/preferred.h"
#include "design/tank.h"
#include "design/tuning.h"
#include "design/varicap.h"
#include "design/worst_case.h"
#include "design_oracle/parts_calls.h"

namespace lctune::design_cases {
namespace {

using core::Extended;
using namespace lctune::design;

// Thrown when a case's inputs do not fit its kind; Call turns it into std::invalid_argument
// instead of a fault letter.
struct BadInputs {};

// A cursor over a case's inputs.
class Inputs {
 public:
  explicit Inputs(std::span<const double> x) : x_(x) {}
  double Next() {
    // Every reader below goes through Next, so a short list always ends here.
    if (at_ >= x_.size()) throw BadInputs{};
    return x_[at_++];
  }
  // Truncates toward zero, so a stored 2.9 reads as 2.
  int Int() { return static_cast<int>(Next()); }
  bool Flag() { return Next() != 0; }
  Extended Ext() {
    const double hi = Next(), lo = Next();
    // The pair stands for hi + lo, and both are added in Extended so a lo below hi's last place is
    // kept.
    return Extended(hi) + Extended(lo);
  }
  std::vector<Point> Points(int n) {
    std::vector<Point> p;
    for (int k = 0; k < n; ++k) {
      const double V = Next(), C = Next();
      p.push_back({V, C});
    }
    return p;
  }
  // The first number picks the model: 0 reads the junction's four parameters, and anything else is
  // followed by a second Int, the point count, and then that many V C pairs.
  Curve NextCurve() {
    if (Int() == 0) {
      Junction j;
      j.C0 = Next();
      j.phi = Next();
      j.gamma = Next();
      j.Cp = Next();
      return Curve::FromJunction(j);
    }
    return Curve::Interpolated(Points(Int()));
  }
  Tank NextTank() {
    Tank t{Next()};
    t.Cs = Next();
    t.layout = static_cast<Layout>(Int());
    // T and P are read even when their flags are 0, so a tank always takes seven numbers and the
    // fields after it stay in place.
    const bool hasT = Flag();
    const double T = Next();
    const bool hasP = Flag();
    const double P = Next();
    if (hasT) t.trimmer = T;
    if (hasP) t.padder = P;
    return t;
  }
  // Refuses trailing numbers instead of ignoring them.
  void End() const {
    if (at_ != x_.size()) throw BadInputs{};
  }

 private:
  std::span<const double> x_;
  std::size_t at_ = 0;
};

// Splits x into its nearest double and the double nearest the rest, the hi lo pair that Ext reads
// back. A hi that is not finite becomes core::Overflow, which Call records as 'O'.
void PushExtended(std::vector<double>& out, Extended x) {
  const double hi = static_cast<double>(x);
  if (!std::isfinite(hi)) throw core::Overflow();
  out.push_back(hi);
  out.push_back(static_cast<double>(x - Extended(hi)));
}

// An optional always takes two slots, so the layout of the result list does not depend on which
// values are present.
void PushOptional(std::vector<double>& out, const std::optional<double>& x) {
  out.push_back(x ? 1 : 0);
  out.push_back(x ? *x : 0);
}

// Each branch reads its inputs and calls End before it calls the design, so a malformed case
// throws BadInputs before any computation runs.
void Compute(char kind, Inputs& in, Outcome& o) {
  auto& out = o.values;
  switch (kind) {
    case 'l':
    case 'p':
    case 'e': {
      const Extended x = in.Ext();
      in.End();
      PushExtended(out, kind == 'l' ? core::Log(x) : kind == 'p' ? core::Log1p(x) : core::Exp(x));
      return;
    }
    case 'w': {
      const Extended base = in.Ext(), exponent = in.Ext();
      in.End();
      PushExtended(out, core::Pow(base, exponent));
      return;
    }
    case 'J':
    case 'K': {
      const auto points = in.Points(kind == 'J' ? 3 : 2);
      const double phi = kind == 'K' ? in.Next() : 0;
      const double Cp = in.Next();
      in.End();
      // The four results are C0 phi gamma Cp, in that order.
      const Junction j = kind == 'J' ? FitJunction(points, Cp) : FitJunction2(points, phi, Cp);
      out = {j.C0, j.phi, j.gamma, j.Cp};
      return;
    }
    case 'c': {
      const Curve curve = in.NextCurve();
      const double V = in.Next();
      in.End();
      out = {curve.C(V), curve.Slope(V)};
      return;
    }
    case 'v': {
      const Curve curve = in.NextCurve();
      const double C = in.Next();
      in.End();
      out = {curve.VoltageFor(C)};
      return;
    }
    case 'b': {
      const Tank tank = in.NextTank();
      const double Cv = in.Next();
      in.End();
      out = {tank.Branch(Cv), tank.Total(Cv), tank.Frequency(Cv)};
      return;
    }
    case 'q': {
      const Tank tank = in.NextTank();
      const double f = in.Next();
      in.End();
      out = {tank.VaricapFor(f)};
      return;
    }
    case 'a': {
      const Curve curve = in.NextCurve();
      const Tank tank = in.NextTank();
      const double V = in.Next();
      in.End();
      const TunePoint p = At(curve, tank, V);
      out = {p.V, p.C, p.Ctotal, p.f, p.kvco};
      return;
    }
    case 'u': {
      const Curve curve = in.NextCurve();
      const Tank tank = in.NextTank();
      const double V0 = in.Next(), V1 = in.Next();
      const int count = in.Int();
      in.End();
      const std::vector<double> voltages = EvenVoltages(V0, V1, count);
      const TuneResult r = Tune(curve, tank, voltages);
      // The point count comes first, then the two optionals as flag value pairs, then the voltages
      // EvenVoltages chose.
      out = {static_cast<double>(r.points.size()), r.minF, r.maxF, r.kvcoMin, r.kvcoMax};
      PushOptional(out, r.kvcoRatio);
      PushOptional(out, r.kvcoGeomean);
      out.insert(out.end(), voltages.begin(), voltages.end());
      return;
    }
    case 'f': {
      const Curve curve = in.NextCurve();
      const Tank tank = in.NextTank();
      const double f = in.Next(), V0 = in.Next(), V1 = in.Next();
      in.End();
      out = {VoltageFor(curve, tank, f, V0, V1)};
      return;
    }
    case 'P': {
      Band band;
      band.fmin = in.Next();
      band.fmax = in.Next();
      const double Cmin = in.Next(), Cmax = in.Next(), Cs = in.Next();
      const bool hasL = in.Flag();
      const double L = in.Next();
      const int mask = in.Int();
      in.End();
      // A mask of 0 leaves the layout list empty.
      std::vector<Layout> layouts;
      if (mask & 1) layouts.push_back(Layout::Across);
      if (mask & 2) layouts.push_back(Layout::Series);
      const PadResult r =
          Pad(band, Cmin, Cmax, Cs, hasL ? std::optional<double>(L) : std::nullopt, layouts);
      // Six numbers per solution: the kind, the trimmer and the padder as optionals, then L.
      for (const PadSolution& s : r.solutions) {
        out.push_back(static_cast<double>(s.kind));
        PushOptional(out, s.trimmer);
        PushOptional(out, s.padder);
        out.push_back(s.L);
      }
      return;
    }
    case 'n': {
      const double value = in.Next();
      const int series = in.Int();
      in.End();
      out = {Snap(value, static_cast<Series>(series))};
      return;
    }
    case 's': {
      const double value = in.Next();
      const char separator = static_cast<char>(in.Int());
      in.End();
      o.text = core::SignificantText(value, 6, separator);
      return;
    }
    case 'W': {
      const Curve curve = in.NextCurve();
      const Tank tank = in.NextTank();
      const double V0 = in.Next(), V1 = in.Next();
      Band band;
      band.fmin = in.Next();
      band.fmax = in.Next();
      Tolerances tol;
      tol.L = in.Next();
      tol.C = in.Next();
      tol.varicap = in.Next();
      in.End();
      const Corners c = WorstCase(curve, tank, V0, V1, band, tol);
      out = {c.lowEdge, c.highEdge, c.covered ? 1.0 : 0.0};
      return;
    }
    case 'T': {
      const Curve curve = in.NextCurve();
      const Tank tank = in.NextTank();
      const double V0 = in.Next(), V1 = in.Next();
      TempCo tc;
      tc.L = in.Next();
      tc.C = in.Next();
      tc.span = in.Next();
      in.End();
      const Drift d = TemperatureDrift(curve, tank, V0, V1, tc);
      out = {d.lowEdge, d.lowAtHot, d.lowAtCold, d.highEdge, d.highAtHot, d.highAtCold};
      return;
    }
    case 'M': {
      const bool hasErrors = in.Flag();
      // The error fields are read even when hasErrors is 0, so the readings count stays at index
      // 4.
      InstrumentErrors errors;
      errors.counterPpm = in.Next();
      errors.c.percent = in.Flag();
      errors.c.value = in.Next();
      std::vector<Reading> readings;
      for (int k = in.Int(); k > 0; --k) {
        const double f = in.Next(), C = in.Next();
        readings.push_back({f, C});
      }
      in.End();
      const Measured m = Measure(readings, hasErrors ? std::optional(errors) : std::nullopt);
      out = {m.L, m.Cs};
      // Each reading gets a residual pair, written 0 0 where m.residualHz is shorter, so n
      // readings always give 12 + 2n numbers.
      for (const auto* v : {&m.srf, &m.Lsd, &m.Cssd, &m.Lbound, &m.Csbound}) PushOptional(out, *v);
      for (std::size_t k = 0; k < readings.size(); ++k) {
        PushOptional(out, k < m.residualHz.size() ? std::optional(m.residualHz[k]) : std::nullopt);
      }
      return;
    }
    default:
      throw BadInputs{};
  }
}

}  // namespace

bool GivesText(char kind) {
  return kind == 's';
}

bool KnownKind(char kind) {
  return std::strchr("lpewJKcvbqaufPnsWTM", kind) != nullptr || PartsKind(kind);
}

// Parts kinds go to ComputeParts with the raw inputs, and a false return there counts as
// BadInputs.
Outcome Call(char kind, std::span<const double> inputs) {
  Outcome o;
  Inputs in(inputs);
  try {
    if (!PartsKind(kind)) {
      Compute(kind, in, o);
    } else if (!ComputeParts(kind, inputs, o)) {
      throw BadInputs{};
    }
  } catch (const BadInputs&) {
    // Thrown from inside the handler, so it leaves Call instead of becoming a fault letter.
    throw std::invalid_argument("design case: the inputs do not fit the kind");
  } catch (const design::DesignFault& e) {
    o.fault = 'D';
    o.note = e.what();
  } catch (const core::InvalidOperation&) {
    o.fault = 'I';
  } catch (const core::Overflow&) {
    o.fault = 'O';
  } catch (const core::DivisionByZero&) {
    o.fault = 'Z';
  } catch (const std::exception& e) {
    o.fault = '?';
    o.note = e.what();
  }
  // A fault can come after results were pushed, so a faulted Outcome keeps only its letter and
  // note.
  if (o.fault != 0) {
    o.values.clear();
    o.text.clear();
  }
  return o;
}

std::string Hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int k = 15; k >= 0; --k, bits >>= 4) s[static_cast<std::size_t>(k)] = kDigits[bits & 15];
  return s;
}

// Stops with false at the first character that is not 0-9 or a-f, which includes an uppercase
// letter or a terminator before the sixteenth digit; value is then untouched.
bool FromHex(const char* p, double& value) {
  std::uint64_t bits = 0;
  for (int k = 0; k < 16; ++k) {
    const char c = p[k];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return false;
    }
    bits = bits << 4 | digit;
  }
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

}  // namespace lctune::design_cases
