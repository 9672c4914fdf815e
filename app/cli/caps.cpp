// lctune-cli caps: min C and max C from L, the stray C, fmin and fmax.
#include <memory>

#include "app/cli/calculation.h"
#include "app/cli/subcommands.h"
#include "core/resonance.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// Each text is parsed as its quantity under the run's separator, and the parsed values are echoed
// under unit-suffixed keys. The only return is 0, so any refusal has to leave as an exception.
int RunCaps(const CalcOptions& c, const Output& o) {
  const double L = Value(c.inductance, Quantity::Inductance, o.separator);
  const double stray = Value(c.stray, Quantity::Capacitance, o.separator);
  const double fmin = Value(c.fmin, Quantity::Frequency, o.separator);
  const double fmax = Value(c.fmax, Quantity::Frequency, o.separator);
  const core::TuningRange caps = core::TuningCapacitances(L, stray, fmin, fmax);
  WriteCalc(o,
            {{"l_uh", JsonNumber(L)},
             {"stray_c_pf", JsonNumber(stray)},
             {"fmin_mhz", JsonNumber(fmin)},
             {"fmax_mhz", JsonNumber(fmax)}},
            {{"Min C", "min_c_pf", "pF", caps.MinC}, {"Max C", "max_c_pf", "pF", caps.MaxC}});
  return 0;
}

}  // namespace

// "LSfF" makes --inductance, --stray, --fmin and --fmax required, in that order; the shared
// options are handed to Bind with the runner.
Command AddCaps(CLI::App& app) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* sub = AddCalculation(app, *options, "caps",
                                 "Min C and max C from L, the stray C, fmin and fmax", "LSfF");
  return Bind(sub, options, RunCaps);
}

}  // namespace lctune::cli
