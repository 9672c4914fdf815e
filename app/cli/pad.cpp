// lctune-cli pad: a trimmer and a padder (or L) that tune a varicap, or a
// variable capacitor, over a wanted band, exact and snapped to a series, with
// the worst case and the drift; or why none can.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/cli/options.h"
#include "app/cli/pad_output.h"
#include "app/cli/subcommands.h"
#include "app/cli/svg.h"
#include "app/error_box.h"
#include "core/number_text.h"
#include "report/design_text.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// Every pad option as typed, filled by CLI11 and read by RunPad. `design` holds what
// AddDesignOptions registers.
struct PadCommand {
  VaricapOptions varicap;
  Text stray, inductance, cmin, cmax, volts, band, layout, series, tolerance, tempco, plot,
      solution;
  FormatFlags formats;
  DesignOptions design;
};

// A variable capacitor has no voltages: a curve from Cmax at 0 to Cmin at 1
// stands for its swing, and nothing shows those volts.
design::Curve ReadCapacitor(const PadCommand& c, char sep) {
  // The capacitor path is taken when either --cmin or --cmax is given, so naming a varicap as well
  // is an error.
  if (c.varicap.name.given() || c.varicap.points.given()) {
    throw UsageError("--cmin/--cmax: a variable capacitor, or a varicap; not both");
  }
  if (!c.cmin.given() || !c.cmax.given()) {
    throw UsageError("--cmin/--cmax: a variable capacitor needs both");
  }
  // Each option tied to the varicap's voltage curve is refused, because this curve's 0 to 1 volts
  // are not real voltages.
  for (const Text* t : {&c.volts, &c.plot, &c.varicap.cp, &c.varicap.phi, &c.varicap.model}) {
    if (t->given()) throw UsageError(t->name() + ": a variable capacitor has no voltage curve");
  }
  const double cmin = Value(c.cmin, Quantity::Capacitance, sep);
  const double cmax = Value(c.cmax, Quantity::Capacitance, sep);
  // The negated test also rejects NaN. For example, cmin 10 with cmax 365 passes; cmin 0, or cmin
  // 365 with cmax 10, fails.
  if (!(cmin > 0 && cmin < cmax)) {
    throw UsageError("--cmin/--cmax: the capacitor must swing from above 0 (0 < cmin < cmax)");
  }
  // Cmax at 0 and Cmin at 1, so C falls as the voltage rises, as on a varicap curve.
  return design::Interpolate({{0, cmax}, {1, cmin}});
}

// The varicap or the capacitor, and the range it is tuned over.
void ReadTuning(const PadCommand& c, const Output& o, Padded& p) {
  // {0, 1} is the whole capacitor curve. A varicap replaces it with --volts or with its points'
  // span.
  std::pair<double, double> volts{0, 1};
  if (c.cmin.given() || c.cmax.given()) {
    p.curve = ReadCapacitor(c, o.separator);
  } else {
    p.varicap = ReadVaricap(c.varicap, o);
    p.curve = p.varicap->curve;
    volts = ReadVolts(c.volts, *p.varicap, o.separator);
  }
  p.request.V0 = volts.first;
  p.request.V1 = volts.second;
}

// The layouts, the series to snap to, the tolerances and the drift.
void ReadChoices(const PadCommand& c, char sep, design::PadRequest& request) {
  // Depends on request.L, so RunPad has to read --inductance before calling this. A given layout
  // replaces request.layouts with that single layout.
  if (c.layout.given()) {
    if (!request.L) {
      throw UsageError(c.layout.name() +
                       ": needs --inductance (with L free a trimmer alone or a padder alone pads)");
    }
    request.layouts = {ReadLayout(c.layout)};
  }
  if (c.series.given()) {
    request.series = Reading(c.series, [](const std::string& s) { return report::ReadSeries(s); });
  }
  if (c.tolerance.given()) {
    request.tolerances =
        Reading(c.tolerance, [&](const std::string& s) { return design::ReadTolerances(s, sep); });
  }
  if (c.tempco.given()) {
    request.tempco =
        Reading(c.tempco, [&](const std::string& s) { return design::ReadTempCo(s, sep); });
  }
}

// The solution --plot draws, counted from 1.
int ReadSolution(const Text& solution, char sep) {
  if (!solution.given()) return 1;
  const double n =
      Reading(solution, [&](const std::string& s) { return core::ReadNumber(s, sep); });
  // Only whole numbers from 1 to 100: 2 passes, while 0, 2.5 and NaN are usage errors. Whether
  // that solution exists is checked later, in PlotPad.
  if (!(n >= 1 && n <= 100 && n == std::floor(n))) {
    throw UsageError(solution.name() + ": " + solution.text + ": not a solution's number");
  }
  return static_cast<int>(n);
}

// The chosen solution's exact and snapped curves over the wanted band.
void PlotPad(const PadCommand& c, const Padded& p, int plotted, char sep) {
  const auto& solutions = p.design.solutions;
  // The number is checked against the solutions DesignPads actually found. For example, --solution
  // 3 with two solutions is a usage error.
  if (plotted > static_cast<int>(solutions.size())) {
    throw UsageError(c.solution.name() + ": " + c.solution.text + ": there are only " +
                     std::to_string(solutions.size()) + " solutions");
  }
  const auto& s = solutions[static_cast<std::size_t>(plotted - 1)];
  const design::PadRequest& request = p.request;
  // Both curves are sampled at the same kPlotPoints voltages, spread evenly from V0 to V1.
  const auto voltages = design::EvenVoltages(request.V0, request.V1, kPlotPoints);
  window::PlotInput input;
  // The exact curve uses the solved tank with the request's stray C, and the snapped curve uses
  // the series values. The plot shows both over the wanted band.
  input.curve = report::CurveSamples(design::Tune(p.curve, s.exact.TankWith(request.Cs), voltages));
  input.snapped =
      report::CurveSamples(design::Tune(p.curve, design::SnappedTank(s, request.Cs), voltages));
  input.band = window::PlotInput::Band{request.band.fmin, request.band.fmax};
  input.separator = sep;
  WritePlotFile(c.plot.text, input);
}

int RunPad(const PadCommand& c, const Output& o) {
  const char sep = o.separator;
  Padded p;
  // Band, stray C and L are read before ReadTuning and ReadChoices, because ReadChoices checks
  // request.L for --layout.
  p.request.band = ReadBand(c.band, sep);
  p.request.Cs = Value(c.stray, Quantity::Capacitance, sep);
  p.request.L = OptionalValue(c.inductance, Quantity::Inductance, sep);
  ReadTuning(c, o, p);
  ReadChoices(c, sep, p.request);
  // Read before designing, so a malformed --solution fails before DesignPads runs.
  const int plotted = ReadSolution(c.solution, sep);

  p.design = design::DesignPads(p.curve, p.request);
  const bool none = p.design.solutions.empty();
  // With --plot and a --solution above the count, PlotPad throws here, before anything is written
  // to out.
  if (!none && c.plot.given()) PlotPad(c, p, plotted, sep);
  // KeepFit gets the chosen solution only when it exists. Without --plot, a number that is too
  // high is passed over here.
  if (plotted <= static_cast<int>(p.design.solutions.size())) {
    KeepFit(c.design, p.design.solutions[static_cast<std::size_t>(plotted - 1)], p.request, sep);
  }
  // Written even when there are no solutions. JSON then carries the reason, CSV only the header,
  // and the table nothing. After that the reason goes to err and the exit code is 1.
  WritePad(p, o);
  if (none) {
    o.err << "lctune-cli: " << app::ErrorBoxText(report::NoSolutionText(p.design)) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// Registers the pad subcommand on a shared PadCommand that Bind hands to RunPad after parsing.
Command AddPad(CLI::App& app) {
  auto options = std::make_shared<PadCommand>();
  PadCommand& p = *options;
  CLI::App* sub = app.add_subcommand(
      "pad", "A trimmer and a padder (or L) that tune a varicap over a wanted band");
  AddVaricapOptions(*sub, p.varicap, false);
  // --stray and --band are required. L, the varicap or capacitor, and every choice are optional
  // here, with their checks made in RunPad.
  Require(Add(*sub, p.stray, "--stray", "The stray capacitance (pF)"));
  Require(Add(*sub, p.band, "--band", "The wanted band fmin..fmax (MHz), e.g. 7..7.2M", "F0..F1"));
  Add(*sub, p.inductance, "--inductance",
      "L (uH); without it, L is solved with a trimmer alone or a padder alone");
  Add(*sub, p.cmin, "--cmin", "A variable capacitor's smallest C (pF), in place of a varicap");
  Add(*sub, p.cmax, "--cmax", "A variable capacitor's largest C (pF)");
  Add(*sub, p.volts, "--volts", "The tuning voltage range V0..V1 (default: the points')", "V0..V1");
  Add(*sub, p.layout, "--layout", "across or series only (default: both; needs --inductance)");
  Add(*sub, p.series, "--series", "The preferred values to snap to: E6 to E192 (default E12)");
  Add(*sub, p.tolerance, "--tolerance", "Part tolerances, e.g. L=5%,C=5%,varicap=10%");
  Add(*sub, p.tempco, "--tempco",
      "Temperature coefficients (ppm per degree C) and the span either side, e.g. "
      "L=50,C=-30,span=40");
  Add(*sub, p.plot, "--plot", "Draw a solution's curves into FILE.svg", "FILE.svg");
  Add(*sub, p.solution, "--solution", "The solution --plot draws (default 1)");
  AddFormats(*sub, p.formats);
  // Tells AddDesignOptions which of these Texts a design file may fill. The capacitor pair and
  // --model are passed apart from the rest.
  AddDesignOptions(*sub, p.design,
                   {.inductance = &p.inductance,
                    .stray = &p.stray,
                    .varicap = &p.varicap,
                    .volts = &p.volts,
                    .layout = &p.layout,
                    .band = &p.band,
                    .series = &p.series,
                    .tolerances = &p.tolerance,
                    .insteadOfVaricap = {&p.cmin, &p.cmax},
                    .unkept = {&p.varicap.model}});
  return Bind(sub, options, RunPad);
}

}  // namespace lctune::cli
