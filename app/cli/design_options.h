// --design FILE and --save FILE for a design command: a design file's inputs
// fill the command's options that the command line leaves out, and what the
// command ran is written back as a design file (docs/design-file.md). A
// command takes both with a DesignOptions member named `design` and one
// AddDesignOptions call; Bind runs it through RunWithDesign.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/options.h"
#include "app/cli/output.h"
#include "design/pad_design.h"
#include "keep/design_file.h"

namespace lctune::cli {

// The command's options that hold the designer's inputs; none where the
// command has no such option. In the designer's order.
struct DesignFields {
  Text* inductance = nullptr;
  Text* stray = nullptr;
  VaricapOptions* varicap = nullptr;
  Text* volts = nullptr;
  Text* layout = nullptr;
  Text* trimmer = nullptr;
  Text* padder = nullptr;
  Text* band = nullptr;
  Text* series = nullptr;
  Text* tolerances = nullptr;
  Text* step = nullptr;
  // Options in the varicap's place (pad's --cmin, --cmax): typed, the file's
  // varicap and volts are left out, and --save refused.
  std::vector<const Text*> insteadOfVaricap = {};
  // Options a design file does not keep, which --save warns of.
  std::vector<const Text*> unkept = {};
};

// The parts a fit chose, for --save: into the inputs as the designer puts
// them, and the fit itself.
struct KeptFit {
  keep::Fit fit;
  std::string layout, trimmer, padder;
  std::optional<std::string> inductance;  // where the fit solved L
};

struct DesignOptions {
  Text design, save;
  DesignFields fields;
  std::vector<Text*> required;  // required unless the file gives them
  // What the run chose; the options are otherwise as parsed.
  mutable std::optional<KeptFit> fit;
};

// A command's options that take a design file.
template <typename Options>
concept HasDesign = std::same_as<decltype(Options::design), DesignOptions>;

void AddDesignOptions(CLI::App& app, DesignOptions& d, DesignFields fields);

// Reads --design into the options (nothing where the file is refused), runs
// the command with the file's decimal separator, then writes --save.
int RunWithDesign(DesignOptions& d, const Output& o, const std::function<int(const Output&)>& run);

// The solution the run chose, for --save.
void KeepFit(const DesignOptions& d, const design::DesignedSolution& chosen,
             const design::PadRequest& request, char separator);

}  // namespace lctune::cli
