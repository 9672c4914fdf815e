// lctune-cli parts: the parts to buy for a wanted band, as they are sold (a
// trimmer's range, fixed capacitors of a series with their tolerance, an
// inductor fixed or with a slug), with how to align them and what they leave
// in every corner of the tolerances; or why none can do, with the numbers.
#include <memory>
#include <string>

#include "app/cli/options.h"
#include "app/cli/parts_output.h"
#include "app/cli/subcommands.h"
#include "app/error_box.h"
#include "design/parts_inputs.h"
#include "design/trimmers.h"
#include "report/parts_text.h"

namespace lctune::cli {

namespace {

using design::Quantity;

struct PartsCommand {
  VaricapOptions varicap;
  Text stray, inductance, volts, band, layout, series, tolerance, tempco, trimmerRange, parts,
      lAdjust, margin, count;
  FormatFlags formats;
};

// The tuning range, the band, the stray C and the margin, with the
// tolerances and the drift.
void ReadSetup(const PartsCommand& c, const Output& o, PartsRun& run) {
  const char sep = o.separator;
  design::PartsSetup& s = run.request.setup;
  run.varicap = ReadVaricap(c.varicap, o);
  const auto volts = ReadVolts(c.volts, run.varicap, sep);
  s.V0 = volts.first;
  s.V1 = volts.second;
  s.band = ReadBand(c.band, sep);
  s.Cs = Value(c.stray, Quantity::Capacitance, sep);
  s.tolerances = design::kPartTolerances;
  run.defaultTolerances = !c.tolerance.given();
  const auto read = [sep](const Text& t, auto reader) {
    return Reading(t, [&](const std::string& text) { return reader(text, sep); });
  };
  if (c.tolerance.given()) s.tolerances = read(c.tolerance, design::ReadPartTolerances);
  if (c.tempco.given()) s.tempco = read(c.tempco, design::ReadTempCo);
  if (c.margin.given()) s.margin = read(c.margin, design::ReadMargin);
  if (c.lAdjust.given()) s.lAdjust = read(c.lAdjust, design::ReadLAdjust);
}

// What is searched: L, the layouts, the series, the trimmer, the padder's
// parts and how many designs to keep.
void ReadSearch(const PartsCommand& c, char sep, design::PartsRequest& q) {
  q.L = OptionalValue(c.inductance, Quantity::Inductance, sep);
  if (c.layout.given()) q.layouts = {ReadLayout(c.layout)};
  if (c.series.given()) {
    q.series = Reading(c.series, [](const std::string& s) { return report::ReadSeries(s); });
  }
  if (c.trimmerRange.given()) {
    q.trimmer = Reading(c.trimmerRange,
                        [&](const std::string& s) { return design::ReadTrimmerRange(s, sep); });
  }
  if (c.parts.given()) {
    q.padderParts =
        Reading(c.parts, [](const std::string& s) { return design::ReadPadderParts(s); });
  }
  if (c.count.given()) {
    q.count =
        Reading(c.count, [&](const std::string& s) { return design::ReadDesignCount(s, sep); });
  }
}

int RunParts(const PartsCommand& c, const Output& o) {
  PartsRun run;
  ReadSetup(c, o, run);
  ReadSearch(c, o.separator, run.request);
  run.result = design::SearchParts(run.varicap.curve, run.request);
  WriteParts(run, o);
  if (!run.result.designs.empty()) return 0;
  const report::PartsContext context{run.request,           run.result,
                                     run.varicap.curve,     run.varicap.label,
                                     run.defaultTolerances, o.separator};
  o.err << "lctune-cli: " << app::ErrorBoxText(report::NoPartsText(context)) << '\n';
  return 1;
}

void AddSearchOptions(CLI::App& sub, PartsCommand& p) {
  Add(sub, p.inductance, "--inductance", "L (uH); without it, the E12 inductors are searched");
  Add(sub, p.layout, "--layout", "across or series only, for a padder (default: both)");
  Add(sub, p.series, "--series", "The fixed capacitors' series: E6 to E192 (default E12)");
  Add(sub, p.trimmerRange, "--trimmer-range",
      "The trimmer's range, e.g. 5..30 (default: the catalogue of common ranges)", "C0..C1");
  Add(sub, p.parts, "--parts", "The padder's parts: 1, or 2 in parallel (default 1)");
  Add(sub, p.lAdjust, "--l-adjust",
      "A slug that moves L by up to this either way, e.g. 10% (default: a fixed L)");
  Add(sub, p.count, "--count", "The designs to show, 1 to 100 (default 3)");
}

}  // namespace

Command AddParts(CLI::App& app) {
  auto options = std::make_shared<PartsCommand>();
  PartsCommand& p = *options;
  CLI::App* sub = app.add_subcommand(
      "parts", "Parts to buy for a wanted band, covered in every corner, and how to align them");
  AddVaricapOptions(*sub, p.varicap, false);
  Require(Add(*sub, p.stray, "--stray", "The stray capacitance (pF)"));
  Require(Add(*sub, p.band, "--band", "The wanted band fmin..fmax (MHz), e.g. 7..7.2M", "F0..F1"));
  Add(*sub, p.volts, "--volts", "The tuning voltage range V0..V1 (default: the points')", "V0..V1");
  AddSearchOptions(*sub, p);
  Add(*sub, p.tolerance, "--tolerance",
      "Part tolerances, e.g. L=5%,C=5%,varicap=10% (the defaults; those not named keep theirs)");
  Add(*sub, p.tempco, "--tempco",
      "Temperature coefficients (ppm per degree C) and the span either side, e.g. "
      "L=50,C=-30,span=40");
  Add(*sub, p.margin, "--margin",
      "The room left at each end at alignment: volts, or a percentage of the range (default 5%)");
  AddFormats(*sub, p.formats);
  return Bind(sub, options, RunParts);
}

}  // namespace lctune::cli
