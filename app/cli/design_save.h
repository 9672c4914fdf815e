// --save: what a command ran, as a design file.
#pragma once

#include <optional>

#include "app/cli/design_options.h"
#include "app/cli/output.h"
#include "keep/design_file.h"

namespace lctune::cli {

// Before the run: a varicap's stand-in cannot be kept; options a file does
// not keep are warned of.
void CheckSavable(const DesignOptions& d, const Output& o);

// The file read by --design (or the designer's first inputs), with the
// command line's texts and the fit the run chose, written whole to --save;
// core::CalcError naming the path and the system's reason where it cannot be.
void SaveDesign(const DesignOptions& d, const std::optional<keep::Design>& file, char separator);

}  // namespace lctune::cli
