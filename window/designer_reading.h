// The designer's inputs as typed, read once for each change: every box's
// text through the command line's readers, what is wrong with each, and the
// values a drawing and a fit take. Toolkit-free, so the readers are tested
// without a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/inputs.h"
#include "design/preferred.h"
#include "design/tank.h"

namespace lctune::window {

// Indices into kDesignerInputs.
enum DesignerInputIndex : std::size_t {
  kL,
  kStray,
  kVaricap,
  kPoints,
  kCp,
  kPhi,
  kVolts,
  kLayout,
  kTrimmer,
  kPadder,
  kBand,
  kSeries,
  kTolerances,
  kStep,
};

// Every input as typed, read from the window once for each redraw.
struct DesignerTyped {
  std::vector<std::string> boxes;  // by kDesignerInputs
  std::string unit;
  int unitSelected = -1;
  char separator = '.';
  bool operator==(const DesignerTyped&) const = default;
};

struct DesignerFault {
  std::size_t input;  // into kDesignerInputs
  std::string text;
};

struct DesignerReading {
  char separator = '.';
  std::vector<DesignerFault> faults;   // every box whose text is wrong, in the inputs' order
  bool curveInputsGood = false;        // none of them is one the curve needs
  std::vector<std::string_view> used;  // the boxes a drawing takes
  std::optional<design::NamedVaricap> varicap;
  double V0 = 0, V1 = 0;
  design::Tank tank{1};
  std::optional<design::Band> band;
  std::vector<double> steps;
  design::Series series = design::Series::E12;
  design::Tolerances tolerances;
};

DesignerReading ReadDesigner(const DesignerTyped& typed);

// The inductance box with its unit selector (the item its text names, else
// the selected one, else uH): a bare number is in that unit, a text with its
// own prefix or unit ("4u7", "100nH") is what it says. In uH; DesignFault
// as design::ReadQuantity words it.
double ReadInductance(std::string_view text, std::string_view unitText, int unitSelected,
                      char separator);

}  // namespace lctune::window
