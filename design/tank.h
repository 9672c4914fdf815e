// The tank: L in parallel with the stray C and a tuning branch made of the
// varicap Cv with an optional trimmer T and padder P in one of two layouts:
//   across   T across the varicap, P in series with both:  (Cv + T) series P
//   series   P in series with the varicap, T across both:  (Cv series P) + T
// No padder is an infinite one; no trimmer is 0 pF. C total = Cs + branch,
// f = 1000 / (2 pi sqrt(L * C total)) in MHz, with L in uH and C in pF.
//
//   Tank{1, 5}.Frequency(10)                       -> 41.09362960409999 (the window's MaxF)
//   Tank{1, 5, Layout::Across, 10, 100}.Branch(20) -> 23.0769... = 30 * 100 / 130
//   Tank{1, 5, Layout::Series, 10, 100}.Branch(20) -> 26.6666... = 20 * 100 / 120 + 10
#pragma once

#include <array>
#include <optional>

#include "core/extended.h"
#include "design/names.h"

namespace lctune::design {

enum class Layout { None, Across, Series };
inline constexpr std::array<EnumName<Layout>, 3> kLayoutNames = {{
    {Layout::None, "none"},
    {Layout::Across, "across"},
    {Layout::Series, "series"},
}};
const char* LayoutName(Layout layout);  // "none", "across", "series"

struct Tank {
  double L;       // uH
  double Cs = 0;  // pF
  Layout layout = Layout::None;
  std::optional<double> trimmer = std::nullopt;  // pF
  std::optional<double> padder = std::nullopt;   // pF

  // DesignFault unless L > 0, Cs >= 0, trimmer >= 0 and padder > 0, all finite.
  void Check() const;

  // In the working precision, for the callers that go on computing.
  core::Extended BranchExtended(core::Extended Cv) const;
  // d(branch)/dCv
  core::Extended BranchSlope(core::Extended Cv) const;

  double Branch(double Cv) const;
  double Total(double Cv) const;
  double Frequency(double Cv) const;
  // The varicap's C that gives f; DesignFault where no positive one does.
  double VaricapFor(double f) const;
  core::Extended VaricapForExtended(core::Extended f) const;
};

// f from L and a total C, and the total C that resonates L at f.
core::Extended ResonantFrequency(core::Extended L, core::Extended Ctotal);
core::Extended ResonantCapacitance(core::Extended L, core::Extended f);
core::Extended ResonantInductance(core::Extended Ctotal, core::Extended f);

}  // namespace lctune::design
