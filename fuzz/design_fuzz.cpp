// The designer's computations on any finite inputs: a result whose every
// double is finite, or a fault with the user's text (the arithmetic's own
// faults included); never another exception. A padding solution must put the
// band where it was asked for.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/fpenv.h"
#include "design/pad_design.h"

namespace {

namespace design = lctune::design;

void Finite(double value, const char* what) {
  if (std::isfinite(value)) return;
  std::fprintf(stderr, "value not finite: %s\n", what);
  std::abort();
}

void Finite(const std::optional<double>& value, const char* what) {
  if (value) Finite(*value, what);
}

// The bytes as doubles: 8 bytes each, every finite value possible, plus a
// byte of choices.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  double Next() {
    double d = 0;
    if (size >= sizeof d) {
      std::memcpy(&d, data, sizeof d);
      data += sizeof d;
      size -= sizeof d;
    }
    return std::isfinite(d) ? d : 1.0;
  }
};

void CheckBand(const design::PadSolution& s, double Cs, design::Band band, double Cmin,
               double Cmax) {
  Finite(s.trimmer, "trimmer");
  Finite(s.padder, "padder");
  Finite(s.L, "L");
  if ((s.trimmer && *s.trimmer < 0) || (s.padder && *s.padder <= 0) || !(s.L > 0)) {
    std::printf("wrong: a solution with a negative part\n");
    std::abort();
  }
  // A subnormal part or L holds fewer digits than the check asks for.
  const auto subnormal = [](const std::optional<double>& x) {
    return x && *x != 0 && !std::isnormal(*x);
  };
  if (subnormal(s.trimmer) || subnormal(s.padder) || subnormal(s.L)) return;
  const design::Tank tank = s.TankWith(Cs);
  try {
    const double low = tank.Frequency(Cmax), high = tank.Frequency(Cmin);
    // Cancellation near a part's vanishing loses digits; a millionth is far
    // past any rounding of a sound solution.
    if (std::fabs(low - band.fmin) > 1e-6 * band.fmin ||
        std::fabs(high - band.fmax) > 1e-6 * band.fmax) {
      std::fprintf(stderr, "wrong: %s gives %.17g..%.17g for %.17g..%.17g\n",
                   design::PadKindName(s.kind), low, high, band.fmin, band.fmax);
      std::abort();
    }
  } catch (const lctune::core::CalcError&) {
    // An extreme solution may lie beyond what a double holds once used.
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t choice = data[0];
  Reader in{data + 1, size - 1};
  try {
    std::vector<design::Point> points;
    const int count = 2 + choice % 3;
    for (int k = 0; k < count; ++k) points.push_back({in.Next(), in.Next()});
    std::optional<double> Cp, phi;
    if ((choice & 8) != 0) Cp = in.Next();
    if ((choice & 16) != 0) phi = in.Next();
    const design::Curve curve = design::MakeCurve(points, Cp, phi);
    const double V0 = in.Next(), V1 = in.Next();
    design::Tank tank{in.Next(), in.Next()};
    tank.layout = static_cast<design::Layout>((choice >> 5) % 3);
    if ((choice & 32) != 0) tank.trimmer = in.Next();
    if ((choice & 64) != 0) tank.padder = in.Next();
    switch ((choice >> 7) & 1) {
      case 0: {
        const auto r = design::Tune(curve, tank, design::EvenVoltages(V0, V1, 17));
        for (const auto& p : r.points) {
          Finite(p.C, "C");
          Finite(p.Ctotal, "C total");
          Finite(p.f, "f");
          Finite(p.kvco, "Kvco");
        }
        Finite(r.kvcoRatio, "Kvco ratio");
        Finite(r.kvcoGeomean, "Kvco mean");
        Finite(design::VoltageFor(curve, tank, in.Next(), V0, V1), "V for f");
        break;
      }
      case 1: {
        design::PadRequest request;
        request.band = {in.Next(), in.Next()};
        request.Cs = in.Next();
        if ((choice & 2) != 0) request.L = in.Next();
        request.V0 = V0;
        request.V1 = V1;
        request.series = static_cast<design::Series>(choice % 6);
        request.tolerances = {std::fabs(in.Next()), std::fabs(in.Next()), std::fabs(in.Next())};
        const design::PadDesign d = design::DesignPads(curve, request);
        for (const auto& s : d.solutions) {
          CheckBand(s.exact, request.Cs, request.band, d.Cmin, d.Cmax);
          Finite(s.snapped.minF, "snapped fmin");
          Finite(s.snapped.maxF, "snapped fmax");
          Finite(s.snapped.vAtFmin, "V at fmin");
          Finite(s.snapped.vAtFmax, "V at fmax");
          Finite(s.worst.lowEdge, "low edge");
          Finite(s.worst.highEdge, "high edge");
        }
        break;
      }
    }
  } catch (const lctune::core::CalcError& error) {
    if (std::strlen(error.what()) == 0) std::abort();
  }
  return 0;
}
