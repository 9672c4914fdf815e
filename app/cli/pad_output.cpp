/*
 * Writes a pad design in the chosen format. The table is a report text, CSV is one row per
 * solution under a fixed header, and JSON is one object holding the inputs, Cmin and Cmax, the
 * snap rule, each solution and the reason. Which inputs appear depends on p.varicap. A varicap
 * gives its name or points and V0..V1, while a variable capacitor gives Cmin and Cmax. The solved
 * voltages are left empty in CSV and null in JSON for a capacitor, since its 0 to 1 volts are not
 * real.
 */
#include "app/cli/pad_output.h"

#include <string>
#include <vector>

#include "report/design_text.h"

namespace lctune::cli {

namespace {

void WritePadTable(const Padded& p, const Output& o) {
  // Nothing goes to out when there are no solutions; RunPad then writes the reason to err.
  if (p.design.solutions.empty()) return;
  o.out << report::PadTableText(p.design, p.request, p.curve,
                                p.varicap ? &p.varicap->label : nullptr, o.separator,
                                report::TableForm::Padded);
}

void WritePadCsv(const Padded& p, const Output& o) {
  WriteCsvRow(o.out,
              {"Layout", "Trimmer (pF)", "Padder (pF)", "L (uH)", "Series", "Snapped trimmer (pF)",
               "Snapped padder (pF)", "Snapped min f (MHz)", "Snapped max f (MHz)", "V at fmin (V)",
               "V at fmax (V)", "Worst low edge (MHz)", "Worst high edge (MHz)", "Covered"});
  // An absent trimmer or padder, for a layout without one, becomes an empty cell, so every row
  // keeps the fourteen columns.
  const auto field = [](const std::optional<double>& v) {
    return v ? CsvNumber(*v) : std::string();
  };
  // Empty for a variable capacitor, whose volts are only a position on the 0 to 1 curve.
  const auto volts = [&](const std::optional<double>& v) {
    return p.varicap ? field(v) : std::string();
  };
  // One row per solution, in the order DesignPads returned them. With no solutions only the header
  // is written.
  for (const auto& s : p.design.solutions) {
    WriteCsvRow(
        o.out,
        {design::PadKindName(s.exact.kind), field(s.exact.trimmer), field(s.exact.padder),
         CsvNumber(s.exact.L), design::SeriesName(s.snapped.series), field(s.snapped.trimmer),
         field(s.snapped.padder), CsvNumber(s.snapped.minF), CsvNumber(s.snapped.maxF),
         volts(s.snapped.vAtFmin), volts(s.snapped.vAtFmax), CsvNumber(s.worst.lowEdge),
         CsvNumber(s.worst.highEdge), s.worst.covered ? "yes" : "no"});
  }
}

Json PadInputs(const Padded& p) {
  const design::PadRequest& request = p.request;
  Json inputs = Json::object();
  if (p.varicap) {
    VaricapInputs(inputs, *p.varicap);
    inputs["v0_v"] = JsonNumber(request.V0);
    inputs["v1_v"] = JsonNumber(request.V1);
  } else {
    inputs["cmin_pf"] = JsonNumber(p.design.Cmin);
    inputs["cmax_pf"] = JsonNumber(p.design.Cmax);
  }
  inputs["stray_c_pf"] = JsonNumber(request.Cs);
  // null when L was left for the design to solve.
  inputs["l_uh"] = JsonNumber(request.L);
  inputs["band"] = {{"fmin_mhz", JsonNumber(request.band.fmin)},
                    {"fmax_mhz", JsonNumber(request.band.fmax)}};
  Json layouts = Json::array();
  for (auto layout : request.layouts) layouts.push_back(design::LayoutName(layout));
  inputs["layouts"] = layouts;
  inputs["series"] = design::SeriesName(request.series);
  inputs["tolerance"] = {{"l_percent", JsonNumber(request.tolerances.L)},
                         {"c_percent", JsonNumber(request.tolerances.C)},
                         {"varicap_percent", JsonNumber(request.tolerances.varicap)}};
  // null when no --tempco was given; otherwise the two coefficients and the span.
  inputs["tempco"] = request.tempco ? Json{{"l_ppm_per_c", JsonNumber(request.tempco->L)},
                                           {"c_ppm_per_c", JsonNumber(request.tempco->C)},
                                           {"span_c", JsonNumber(request.tempco->span)}}
                                    : Json(nullptr);
  return inputs;
}

Json DriftJson(const std::optional<design::Drift>& drift) {
  if (!drift) return Json(nullptr);
  return {{"low_edge_mhz", JsonNumber(drift->lowEdge)},
          {"low_change_hot_mhz", JsonNumber(drift->lowAtHot)},
          {"low_change_cold_mhz", JsonNumber(drift->lowAtCold)},
          {"high_edge_mhz", JsonNumber(drift->highEdge)},
          {"high_change_hot_mhz", JsonNumber(drift->highAtHot)},
          {"high_change_cold_mhz", JsonNumber(drift->highAtCold)}};
}

// `volts` is false for a variable capacitor. Both solved voltages are then written as JSON null.
Json SolutionJson(const design::DesignedSolution& s, bool volts) {
  Json solution;
  solution["layout"] = design::PadKindName(s.exact.kind);
  solution["trimmer_pf"] = JsonNumber(s.exact.trimmer);
  solution["padder_pf"] = JsonNumber(s.exact.padder);
  solution["l_uh"] = JsonNumber(s.exact.L);
  solution["snapped"] = {{"series", design::SeriesName(s.snapped.series)},
                         {"trimmer_pf", JsonNumber(s.snapped.trimmer)},
                         {"padder_pf", JsonNumber(s.snapped.padder)},
                         {"min_f_mhz", JsonNumber(s.snapped.minF)},
                         {"max_f_mhz", JsonNumber(s.snapped.maxF)},
                         {"v_at_fmin", volts ? JsonNumber(s.snapped.vAtFmin) : nullptr},
                         {"v_at_fmax", volts ? JsonNumber(s.snapped.vAtFmax) : nullptr}};
  solution["worst_case"] = {{"low_edge_mhz", JsonNumber(s.worst.lowEdge)},
                            {"high_edge_mhz", JsonNumber(s.worst.highEdge)},
                            {"covered", s.worst.covered}};
  // null when the solution has no drift.
  solution["drift"] = DriftJson(s.drift);
  return solution;
}

void WritePadJson(const Padded& p, const Output& o) {
  Json json;
  json["inputs"] = PadInputs(p);
  // Written for a varicap too, where they are not among the inputs.
  json["varicap_cmin_pf"] = JsonNumber(p.design.Cmin);
  json["varicap_cmax_pf"] = JsonNumber(p.design.Cmax);
  json["snap_rule"] = design::kSnapRule;
  Json solutions = Json::array();
  for (const auto& s : p.design.solutions)
    solutions.push_back(SolutionJson(s, p.varicap.has_value()));
  json["solutions"] = solutions;
  // An empty reason is written as null, so a script can test it directly.
  json["reason"] = p.design.reason.empty() ? Json(nullptr) : Json(p.design.reason);
  WriteJson(o.out, json);
}

}  // namespace

// Each format's writer goes to o.out; the chosen one is picked by o.format.
void WritePad(const Padded& p, const Output& o) {
  Write(p, o, {WritePadTable, WritePadCsv, WritePadJson});
}

}  // namespace lctune::cli
