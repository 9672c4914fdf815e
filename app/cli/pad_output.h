// lctune-cli pad's results as a table, CSV or JSON.
#pragma once

#include <optional>

#include "app/cli/options.h"
#include "app/cli/output.h"
#include "design/pad_design.h"

namespace lctune::cli {

// The request as read, the curve it pads and the design found.
struct Padded {
  design::PadRequest request;
  std::optional<Varicap> varicap;  // none: a variable capacitor, whose volts mean nothing
  design::Curve curve;
  design::PadDesign design;
};

// Every solution in the chosen format; the table writes nothing where there
// is none, the others an empty list.
void WritePad(const Padded& p, const Output& o);

}  // namespace lctune::cli
