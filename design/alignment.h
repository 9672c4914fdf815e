// A tank built from parts as they are bought, aligned as a builder aligns
// it, at every corner of the parts' tolerances.
//
// The parts: L (fixed, or with a slug that moves it by up to lAdjust % either
// way), no padder or one or two fixed capacitors in parallel as the padder,
// a fixed capacitor beside the trimmer or none, the trimmer with its range,
// the varicap. A corner puts each toleranced quantity at one end of its
// tolerance: L, each fixed capacitor, the varicap (its C(V) scaled by one
// factor at every voltage). The stray C is what it is.
//
// Alignment, at the reference temperature, with Va = V0 + margin and
// Vb = V1 - margin:
//   one adjustment (a fixed L): the trimmer is set so that fmin is reached
//     at Va; fmax must then be reached at Vb or below;
//   two (a slug): the slug puts fmin at Va and the trimmer fmax at Vb, both
//     solved together.
// What alignment sets is the C beside the trimmer (the fixed part and the
// trimmer's setting together), so a tank's edges and drift do not depend on
// which trimmer and fixed part make it up; only whether the trimmer's
// setting lies within its range does. Over the temperature span every L
// scales by the L tempco and every C by the C tempco, so f at each voltage
// scales by 1 / sqrt(kL kC); both edges must stay within V0..V1.
//
//   The worked example: BB135 1..8 V, stray 5 pF, 7..7.2 MHz, 3.9 uH, no
//   padder, 82 pF beside a 6..50 pF trimmer, tolerances L 5 %, C 5 %,
//   varicap 10 %, margin 5 % (0.35 V): the trimmer is set to 18.2 .. 42.8 pF
//   over the corners, fmax is reached by 6.09 V at worst (1.91 V to spare).
#pragma once

#include <array>
#include <optional>

#include "core/extended.h"
#include "design/padding.h"
#include "design/tank.h"
#include "design/trimmers.h"
#include "design/varicap.h"
#include "design/worst_case.h"

namespace lctune::design {

// The room left at each end at alignment: volts, or per cent of V1 - V0.
struct MarginSpec {
  double value = 5;
  bool percent = true;
};

struct PartsSetup {
  Band band{1, 2};
  double Cs = 0;
  double V0 = 0, V1 = 1;
  MarginSpec margin;
  Tolerances tolerances{5, 5, 10};
  std::optional<TempCo> tempco;
  double lAdjust = 0;  // per cent either way; 0: a fixed L
};

// The tank's parts before the trimmer: L, the layout and the padder.
struct TankParts {
  Layout layout = Layout::None;  // None: no padder, the trimmer across the varicap
  double L = 1;                  // uH
  int padderCount = 0;           // 0 with Layout::None, else 1 or 2
  std::array<double, 2> padders{};
};

// A whole design: the tank, the fixed part beside the trimmer, the trimmer.
struct DesignParts {
  TankParts tank;
  std::optional<double> fixed;
  TrimmerRange trimmer{0, 1};
  // The parts a builder buys besides the varicap: L, padders, fixed part, trimmer.
  int Count() const;
};

enum class Binding { None, Alignment, Swing, Slug, Trimmer, Drift };

// A corner: each quantity low (-1), high (+1), or 0 where it has no tolerance.
struct Corner {
  int L = 0, varicap = 0;
  std::array<int, 2> padders{};
};

// Where a condition fails, at its worst, with the figures that show it:
//   Alignment  need: the C in all fmin needs at Va; have: what the tank gives
//              with nothing beside the trimmer (more, so it cannot be set)
//   Swing      one adjustment: need the varicap C that fmax needs once fmin is
//              at Va, have the V where the varicap has it (reached false: at no
//              voltage the curve knows); two: need (fmax/fmin)^2, have the
//              tank's ratio of C in all between Va and Vb with nothing beside
//              the trimmer
//   Slug       need: the factor L must be moved by; have: lAdjust as a fraction
//   Drift      need: where the edge is reached (reached false: nowhere); have:
//              the end of the range it passed
struct Bind {
  Binding what = Binding::None;
  Corner corner;
  int temperature = 0;  // -1 at -span, +1 at +span, 0 the reference
  bool top = false;     // the band's top edge
  double need = 0, have = 0;
  bool reached = true;
};

struct TankAlignment {
  double margin = 0, Va = 0, Vb = 0;  // V
  // Every corner aligns and reaches both edges; only then are the figures
  // below all there.
  bool aligned = false;
  Bind failure;  // the first that fails of Alignment, Swing, Slug, Drift
  // The C beside the trimmer at nominal parts and over the corners.
  core::Extended uNominal = 0, uLow = 0, uHigh = 0;
  double slugNominal = 1, slugLow = 1, slugHigh = 1;  // the factor the slug moves L by
  double lowMargin = 0, highMargin = 0;  // V left at each end, worst corner and temperature
  double vLow = 0, vHigh = 0;  // the band's ends with nominal parts, reference temperature
  double designedF = 0;        // MHz at Vb with nominal parts
};

// The trimmer's setting: at nominal parts, and over the corners of the
// C beside it and of the fixed part.
struct TrimmerSetting {
  double nominal, low, high;  // pF
};
TrimmerSetting SettingOf(const TankAlignment& tank, const std::optional<double>& fixed,
                         double tolC);
bool Fits(const TrimmerSetting& setting, const TrimmerRange& range);

// A setup's fixed figures, computed once for every tank of a search.
class Aligner {
 public:
  // DesignFault where the setup cannot be read as a design: a band or range
  // that does not rise, a margin that leaves no room, a tolerance or tempco
  // out of bounds, the curve not knowing Va..Vb.
  Aligner(const Curve& curve, const PartsSetup& setup);
  const PartsSetup& setup() const { return setup_; }
  core::Extended margin() const { return margin_; }
  core::Extended Va() const { return Va_; }
  core::Extended Vb() const { return Vb_; }
  core::Extended CvA() const { return Cva_; }
  core::Extended CvB() const { return Cvb_; }

  // With `edges` false only the settings (the C beside the trimmer and the
  // slug): enough to rule a tank out, or to bound how well it can do.
  TankAlignment Align(const TankParts& tank, bool edges = true) const;

 private:
  struct State;
  void Settings(const TankParts& tank, State& s) const;
  void Edges(State& s) const;

  const Curve& curve_;
  PartsSetup setup_;
  core::Extended margin_, Va_, Vb_, Cva_, Cvb_;
};

// The alignment of one design, its trimmer's setting and whether it is
// covered, for a front end that checks parts it was given.
struct DesignAlignment {
  TankAlignment tank;
  TrimmerSetting trimmer;
  bool covered;
};
DesignAlignment AlignDesign(const Curve& curve, const PartsSetup& setup, const DesignParts& parts);

}  // namespace lctune::design
