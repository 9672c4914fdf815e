// How many amateur-band designs get parts that cover the band: random bands
// from 3.6 to 100 MHz, 2 to 10 % wide, on six sample varicaps over 1..8 V
// with 5 pF stray, the default tolerances (L 5 %, C 5 %, varicap 10 %), and
// the L a builder would pick: the E12 value nearest a reactance of 50 to
// 300 ohms at fmin. For each: whether pad finds exact parts for that L,
// whether its snapped parts still cover the band at the worst corners, and
// whether parts finds a covered design with that L and with L searched among
// the E12 inductors, and what binds where it does not.
// Usage: parts_share [designs [seed]]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <random>
#include <string>

#include "core/fpenv.h"
#include "design/pad_design.h"
#include "design/parts.h"

namespace {

namespace design = lctune::design;

struct Tally {
  int designs = 0, exact = 0, snappedCovered = 0;
  std::map<std::string, int> parts;  // by search: covered
  std::map<std::string, std::map<int, int>> binding;
};

const char* kVaricaps[] = {"BB135", "BB148", "BB153,178", "BB184", "BB201", "BB207"};

void Pad(const design::Curve& curve, design::Band band, double L, Tally& t) {
  design::PadRequest pad;
  pad.band = band;
  pad.L = L;
  pad.Cs = 5;
  pad.V0 = 1;
  pad.V1 = 8;
  pad.tolerances = {5, 5, 10};
  const design::PadDesign d = design::DesignPads(curve, pad);
  if (!d.solutions.empty()) ++t.exact;
  for (const auto& s : d.solutions) {
    if (s.worst.covered) {
      ++t.snappedCovered;
      break;
    }
  }
}

void Parts(const design::Curve& curve, design::Band band, const char* name, design::PartsRequest q,
           Tally& t) {
  q.setup.band = band;
  q.setup.Cs = 5;
  q.setup.V0 = 1;
  q.setup.V1 = 8;
  q.count = 1;
  const design::PartsResult r = design::SearchParts(curve, q);
  if (!r.designs.empty()) {
    ++t.parts[name];
  } else {
    ++t.binding[name][static_cast<int>(r.binding)];
  }
}

}  // namespace

int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  const int count = argc > 1 ? std::atoi(argv[1]) : 200;
  std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  Tally t;
  design::PartsRequest free, e24, drift;
  e24.series = design::Series::E24;
  e24.padderParts = 2;
  drift.setup.tempco = design::TempCo{50, -30, 40};
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < count; ++k) {
    const double fmin = 3.6 * std::pow(100 / 3.6, unit(random));
    const design::Band band{fmin, fmin * (1.02 + 0.08 * unit(random))};
    const char* name = kVaricaps[std::uniform_int_distribution<int>(0, 5)(random)];
    const design::Curve curve = design::SampleCurve(*design::FindSample(name));
    const double ohms = 50 * std::pow(6.0, unit(random));
    const double L = design::Snap(ohms / (2 * std::numbers::pi * fmin), design::Series::E12);
    ++t.designs;
    Pad(curve, band, L, t);
    design::PartsRequest given;
    given.L = L;
    Parts(curve, band, "L given, E12, one padder part", given, t);
    e24.L = drift.L = L;
    Parts(curve, band, "L given, E24, pairs", e24, t);
    Parts(curve, band, "L given, drift L=50,C=-30,span=40", drift, t);
    Parts(curve, band, "E12 inductors searched", free, t);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d designs in %.1f s\n", t.designs, s);
  std::printf("pad: %d with exact parts, %d whose snapped parts cover the band\n", t.exact,
              t.snappedCovered);
  for (const char* name : {"L given, E12, one padder part", "L given, E24, pairs",
                           "L given, drift L=50,C=-30,span=40", "E12 inductors searched"}) {
    std::printf("parts, %s: %d covered;", name, t.parts[name]);
    for (const auto& [binding, n] : t.binding[name]) std::printf(" binding %d: %d", binding, n);
    std::printf("\n");
  }
  return 0;
}
