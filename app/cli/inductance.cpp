// lctune-cli inductance: L from the stray C, cmin and fmax.
#include <memory>

#include "app/cli/calculation.h"
#include "app/cli/subcommands.h"
#include "core/resonance.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// L comes from the stray C, cmin and fmax alone, so the JSON inputs hold no l_uh; the result is
// written as "l_uh" with text key "l_text".
int RunInductance(const CalcOptions& c, const Output& o) {
  const double stray = Value(c.stray, Quantity::Capacitance, o.separator);
  const double cmin = Value(c.cmin, Quantity::Capacitance, o.separator);
  const double fmax = Value(c.fmax, Quantity::Frequency, o.separator);
  const double L = core::Inductance(stray, cmin, fmax);
  WriteCalc(o,
            {{"stray_c_pf", JsonNumber(stray)},
             {"cmin_pf", JsonNumber(cmin)},
             {"fmax_mhz", JsonNumber(fmax)}},
            {{"L", "l_uh", "uH", L}});
  return 0;
}

}  // namespace

// "ScF" requires --stray, --cmin and --fmax, so --inductance is never added to this subcommand.
Command AddInductance(CLI::App& app) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* sub =
      AddCalculation(app, *options, "inductance", "L from the stray C, cmin and fmax", "ScF");
  return Bind(sub, options, RunInductance);
}

}  // namespace lctune::cli
