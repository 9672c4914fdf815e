// lctune-cli parts's results as a table, CSV or JSON.
#pragma once

#include "app/cli/options.h"
#include "app/cli/output.h"
#include "design/parts.h"

namespace lctune::cli {

// The request as read, the varicap it tunes and what the search found.
struct PartsRun {
  design::PartsRequest request;
  Varicap varicap;
  bool defaultTolerances = true;
  design::PartsResult result;
};

// Every design in the chosen format; the table writes nothing where there
// is none, the others an empty list and the reason.
void WriteParts(const PartsRun& run, const Output& o);

}  // namespace lctune::cli
