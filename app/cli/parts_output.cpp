/*
 * Writes the parts search's results in the chosen format, with one writer each for the table, CSV
 * and JSON, all reading the same PartsRun. The table and the JSON reason both come from report's
 * text, through a PartsContext built from the run and the output's separator. RunParts builds the
 * same context for its error message. CSV writes a fixed header and then one row per design,
 * leaving a cell empty where a padder, a fixed part or the slug does not apply. JSON puts each
 * design beside the inputs as read and the result's margin, and adds the reason when no design was
 * found.
 */
#include "app/cli/parts_output.h"

#include <string>
#include <vector>

#include "report/parts_text.h"

namespace lctune::cli {

namespace {

// Bundles the request, result, curve, label and tolerance flag with the separator, in the form the
// report functions take; the table and the JSON reason both use it.
report::PartsContext Context(const PartsRun& run, char separator) {
  return {run.request,           run.result, run.varicap.curve, run.varicap.label,
          run.defaultTolerances, separator};
}

void WritePartsTable(const PartsRun& run, const Output& o) {
  // With no designs the table writes nothing at all; RunParts then writes the reason to the error
  // stream instead.
  if (run.result.designs.empty()) return;
  o.out << report::PartsTableText(Context(run, o.separator), report::TableForm::Padded);
}

// Gives an empty cell where a value does not apply, so every row keeps the header's column count.
// For example, a design with one padder leaves the "Padder 2 (pF)" cell empty.
std::string Optional(bool present, double value) {
  return present ? CsvNumber(value) : std::string();
}

// There are 25 columns, and their order must match, one for one, the cells that WritePartsCsv
// writes for each design.
const std::vector<std::string> kCsvHeader = {"Design",           "Layout",
                                             "L (uH)",           "Slug (%)",
                                             "Padder 1 (pF)",    "Padder 2 (pF)",
                                             "Fixed part (pF)",  "Trimmer min (pF)",
                                             "Trimmer max (pF)", "Parts",
                                             "Align at (V)",     "Reads (MHz)",
                                             "Check at (V)",     "At least (MHz)",
                                             "Designed (MHz)",   "Trimmer nominal (pF)",
                                             "Trimmer low (pF)", "Trimmer high (pF)",
                                             "Slug nominal",     "Slug low",
                                             "Slug high",        "Margin low (V)",
                                             "Margin high (V)",  "V at fmin (V)",
                                             "V at fmax (V)"};

void WritePartsCsv(const PartsRun& run, const Output& o) {
  // The header is written even when there are no designs, so an empty search gives a file with
  // only the header.
  WriteCsvRow(o.out, kCsvHeader);
  const design::PartsSetup& s = run.request.setup;
  // An lAdjust of zero means a fixed L; in that case the slug's four columns stay empty in every
  // row.
  const bool slug = s.lAdjust > 0;
  // Designs are numbered from 1, in the order the search returned them.
  int number = 0;
  for (const design::PartsDesign& d : run.result.designs) {
    const design::TankParts& t = d.parts.tank;
    const design::TankAlignment& a = d.tank;
    // Va is paired with the band's fmin and Vb with its fmax: the first is the voltage to align at
    // and what the tank should read there, the second is the voltage to check at and the least it
    // should reach.
    WriteCsvRow(o.out, {std::to_string(++number),
                        design::LayoutName(t.layout),
                        CsvNumber(t.L),
                        Optional(slug, s.lAdjust),
                        Optional(t.padderCount >= 1, t.padders[0]),
                        Optional(t.padderCount >= 2, t.padders[1]),
                        Optional(d.parts.fixed.has_value(), d.parts.fixed.value_or(0)),
                        CsvNumber(d.parts.trimmer.min),
                        CsvNumber(d.parts.trimmer.max),
                        std::to_string(d.parts.Count()),
                        CsvNumber(a.Va),
                        CsvNumber(s.band.fmin),
                        CsvNumber(a.Vb),
                        CsvNumber(s.band.fmax),
                        CsvNumber(a.designedF),
                        CsvNumber(d.trimmer.nominal),
                        CsvNumber(d.trimmer.low),
                        CsvNumber(d.trimmer.high),
                        Optional(slug, a.slugNominal),
                        Optional(slug, a.slugLow),
                        Optional(slug, a.slugHigh),
                        CsvNumber(a.lowMargin),
                        CsvNumber(a.highMargin),
                        CsvNumber(a.vLow),
                        CsvNumber(a.vHigh)});
  }
}

// Writes a tolerance spread as its nominal value with its two extremes, under the keys min and
// max.
Json Spread(double nominal, double low, double high) {
  return {{"nominal", JsonNumber(nominal)}, {"min", JsonNumber(low)}, {"max", JsonNumber(high)}};
}

Json DesignJson(const PartsRun& run, const design::PartsDesign& d, char sep) {
  const design::PartsSetup& s = run.request.setup;
  const design::TankParts& t = d.parts.tank;
  const design::TankAlignment& a = d.tank;
  const bool slug = s.lAdjust > 0;
  Json padders = Json::array();
  // Lists only the first padderCount entries, so a one-padder design gives a one-element array.
  for (int i = 0; i < t.padderCount; ++i)
    padders.push_back(JsonNumber(t.padders[static_cast<std::size_t>(i)]));
  Json j;
  j["layout"] = design::LayoutName(t.layout);
  j["parts"] = d.parts.Count();
  j["l_uh"] = JsonNumber(t.L);
  j["padder_pf"] = padders;
  // Written as null, not 0, when the design has no fixed part.
  j["fixed_pf"] = d.parts.fixed ? JsonNumber(*d.parts.fixed) : Json(nullptr);
  j["trimmer"] = {{"min_pf", JsonNumber(d.parts.trimmer.min)},
                  {"max_pf", JsonNumber(d.parts.trimmer.max)}};
  j["alignment"] = {{"low_v", JsonNumber(a.Va)},
                    {"low_mhz", JsonNumber(s.band.fmin)},
                    {"high_v", JsonNumber(a.Vb)},
                    {"high_mhz", JsonNumber(s.band.fmax)},
                    {"designed_high_mhz", JsonNumber(a.designedF)}};
  Json steps = Json::array();
  // The steps come from report as finished sentences written with the output's separator, so they
  // are stored as strings, not numbers.
  for (const std::string& step : report::AlignmentSteps(d, s, sep)) steps.push_back(step);
  j["steps"] = steps;
  j["trimmer_pf"] = Spread(d.trimmer.nominal, d.trimmer.low, d.trimmer.high);
  // Null when L is fixed (lAdjust is zero), matching the empty slug cells in the CSV.
  j["slug_factor"] = slug ? Spread(a.slugNominal, a.slugLow, a.slugHigh) : Json(nullptr);
  j["margin_low_v"] = JsonNumber(a.lowMargin);
  j["margin_high_v"] = JsonNumber(a.highMargin);
  j["v_at_fmin"] = JsonNumber(a.vLow);
  j["v_at_fmax"] = JsonNumber(a.vHigh);
  return j;
}

Json PartsInputs(const PartsRun& run) {
  const design::PartsRequest& q = run.request;
  const design::PartsSetup& s = q.setup;
  // Echoes the request the search ran with; where an option was not given, its field holds the
  // request's own default.
  Json inputs = Json::object();
  VaricapInputs(inputs, run.varicap);
  inputs["v0_v"] = JsonNumber(s.V0);
  inputs["v1_v"] = JsonNumber(s.V1);
  inputs["stray_c_pf"] = JsonNumber(s.Cs);
  inputs["l_uh"] = JsonNumber(q.L);
  inputs["band"] = {{"fmin_mhz", JsonNumber(s.band.fmin)}, {"fmax_mhz", JsonNumber(s.band.fmax)}};
  Json layouts = Json::array();
  for (const auto layout : q.layouts) layouts.push_back(design::LayoutName(layout));
  inputs["layouts"] = layouts;
  inputs["series"] = design::SeriesName(q.series);
  inputs["tolerance"] = {{"l_percent", JsonNumber(s.tolerances.L)},
                         {"c_percent", JsonNumber(s.tolerances.C)},
                         {"varicap_percent", JsonNumber(s.tolerances.varicap)},
                         {"defaults", run.defaultTolerances}};
  inputs["tempco"] = s.tempco ? Json{{"l_ppm_per_c", JsonNumber(s.tempco->L)},
                                     {"c_ppm_per_c", JsonNumber(s.tempco->C)},
                                     {"span_c", JsonNumber(s.tempco->span)}}
                              : Json(nullptr);
  inputs["trimmer_range"] = q.trimmer ? Json{{"min_pf", JsonNumber(q.trimmer->min)},
                                             {"max_pf", JsonNumber(q.trimmer->max)}}
                                      : Json(nullptr);
  inputs["padder_parts"] = q.padderParts;
  // An lAdjust of zero, meaning no slug, is written as null rather than as 0.
  inputs["l_adjust_percent"] = s.lAdjust > 0 ? JsonNumber(s.lAdjust) : Json(nullptr);
  // Keeps the margin's unit as it was read: either a percentage of the range or volts.
  inputs["margin"] = {{"value", JsonNumber(s.margin.value)},
                      {"unit", s.margin.percent ? "percent" : "v"}};
  inputs["count"] = q.count;
  return inputs;
}

void WritePartsJson(const PartsRun& run, const Output& o) {
  Json json;
  json["inputs"] = PartsInputs(run);
  // The result's margin, stored under a volts key, sits beside the input margin, which may be a
  // percentage.
  json["margin_v"] = JsonNumber(run.result.margin);
  Json designs = Json::array();
  for (const auto& d : run.result.designs) designs.push_back(DesignJson(run, d, o.separator));
  json["designs"] = designs;
  // Null when there are designs; otherwise it holds the same NoPartsText that RunParts prints, so
  // a JSON reader also gets the reason.
  json["reason"] = run.result.designs.empty() ? Json(report::NoPartsText(Context(run, o.separator)))
                                              : Json(nullptr);
  WriteJson(o.out, json);
}

}  // namespace

void WriteParts(const PartsRun& run, const Output& o) {
  // Passes the three writers, in the order table, CSV and JSON; the one that runs matches
  // o.format, which Bind set from the format flags.
  Write(run, o, {WritePartsTable, WritePartsCsv, WritePartsJson});
}

}  // namespace lctune::cli
