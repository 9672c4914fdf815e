// The designer's inputs as a design file keeps them (keep/design_file.h),
// both ways, and what the designer's own readers refuse in a file, named by
// its key: a file opens to the window it was saved from, and lctune-cli
// refuses what the window would show as wrong.
#pragma once

#include <string>
#include <vector>

#include "keep/design_file.h"
#include "window/designer_reading.h"

namespace lctune::window {

// The designer as it opens: every box's first text, in microhenries.
keep::Design InitialDesign();

// The window's texts; the unit is the one the inductance is read in (the
// item its text names, else the selected one, else uH). No fit.
keep::Design DesignOf(const DesignerTyped& typed);
// The texts to put back into the boxes.
DesignerTyped TypedOf(const keep::Design& design);

// An input the designer's readers refuse, at its key with its text:
// {kBand, {"/inputs/band", "7..6: the band must rise ..."}}; the unit's
// input is kL.
struct DesignFileFault {
  std::size_t input;  // into kDesignerInputs
  keep::Fault fault;
};
// The first of each input's, in the inputs' order; a unit that names none
// is one.
std::vector<DesignFileFault> DesignFaults(const keep::Design& design);

// The inductance as lctune-cli reads it (a bare number in uH): the text as
// typed where it reads the same there, else the value in uH.
std::string CommandLineInductance(const keep::Design& design);

}  // namespace lctune::window
