// lctune-cli freqs: min F and max F from L, the stray C, cmax and cmin.
#include <memory>

#include "app/cli/calculation.h"
#include "app/cli/subcommands.h"
#include "core/resonance.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// Frequencies takes cmax before cmin, while the JSON inputs list cmin first. The only return is 0,
// so a refusal has to leave as an exception.
int RunFreqs(const CalcOptions& c, const Output& o) {
  const double L = Value(c.inductance, Quantity::Inductance, o.separator);
  const double stray = Value(c.stray, Quantity::Capacitance, o.separator);
  const double cmax = Value(c.cmax, Quantity::Capacitance, o.separator);
  const double cmin = Value(c.cmin, Quantity::Capacitance, o.separator);
  const core::FrequencyRange f = core::Frequencies(L, stray, cmax, cmin);
  WriteCalc(o,
            {{"l_uh", JsonNumber(L)},
             {"stray_c_pf", JsonNumber(stray)},
             {"cmin_pf", JsonNumber(cmin)},
             {"cmax_pf", JsonNumber(cmax)}},
            {{"Min F", "min_f_mhz", "MHz", f.MinF}, {"Max F", "max_f_mhz", "MHz", f.MaxF}});
  return 0;
}

}  // namespace

// "LSCc" makes --inductance, --stray, --cmax and --cmin required, in that order.
Command AddFreqs(CLI::App& app) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* sub = AddCalculation(app, *options, "freqs",
                                 "Min F and max F from L, the stray C, cmin and cmax", "LSCc");
  return Bind(sub, options, RunFreqs);
}

}  // namespace lctune::cli
