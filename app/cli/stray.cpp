// lctune-cli stray: the stray C from L, cmin and fmax.
#include <memory>

#include "app/cli/calculation.h"
#include "app/cli/subcommands.h"
#include "core/resonance.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// Reads each input in its own unit, using the output's separator, and writes the single result.
// The JSON echoes the inputs under keys that carry their units.
int RunStray(const CalcOptions& c, const Output& o) {
  const double L = Value(c.inductance, Quantity::Inductance, o.separator);
  const double cmin = Value(c.cmin, Quantity::Capacitance, o.separator);
  const double fmax = Value(c.fmax, Quantity::Frequency, o.separator);
  const double stray = core::StrayCapacitance(L, cmin, fmax);
  WriteCalc(
      o, {{"l_uh", JsonNumber(L)}, {"cmin_pf", JsonNumber(cmin)}, {"fmax_mhz", JsonNumber(fmax)}},
      {{"Stray C", "stray_c_pf", "pF", stray}});
  return 0;
}

}  // namespace

Command AddStray(CLI::App& app) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* sub =
      AddCalculation(app, *options, "stray", "The stray C from L, cmin and fmax", "LcF");
  // The shared_ptr inside Bind keeps the options alive from parsing until the command runs.
  return Bind(sub, options, RunStray);
}

}  // namespace lctune::cli
