// The window's four calculations on the command line: each takes some of L,
// the stray C, cmin, cmax, fmin and fmax, and writes the window's texts.
#pragma once

#include <string_view>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/output.h"

namespace lctune::cli {

struct CalcOptions {
  Text inductance, stray, cmin, cmax, fmin, fmax;
  FormatFlags formats;
};

// The subcommand `name`, with each option `needs` names, all required, in
// its order: L inductance, S stray, c cmin, C cmax, f fmin, F fmax.
CLI::App* AddCalculation(CLI::App& app, CalcOptions& options, const char* name, const char* help,
                         std::string_view needs);

struct CalcResult {
  const char* label;  // as the table shows it
  const char* key;    // the JSON key of the number; its text's key ends in _text
  const char* unit;
  double value;
};

// The results in the chosen format; JSON gives `inputs` first.
void WriteCalc(const Output& o, const Json& inputs, const std::vector<CalcResult>& results);

}  // namespace lctune::cli
