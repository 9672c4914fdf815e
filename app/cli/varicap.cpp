// lctune-cli varicap: one varicap's model and its C at voltages, or its SPICE
// diode model.
#include <memory>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/subcommands.h"
#include "design/varicap.h"

namespace lctune::cli {

namespace {

using design::Quantity;

struct VaricapCommand {
  VaricapOptions varicap;
  Text at;
  // A plain flag bound directly by add_flag, unlike the options that are Text.
  bool spice = false;
  FormatFlags formats;
};

// What the command found: the varicap, its C at each voltage asked for, and
// its SPICE line where asked.
struct VaricapResult {
  Varicap v;
  std::vector<double> voltages;
  // Pairs each asked voltage with the curve's C at that voltage, in the order asked.
  std::vector<design::Point> at;
  bool spice = false;
  std::string spiceLine, warning;
};

std::vector<double> ReadAt(const VaricapCommand& c, const Varicap& v, char separator) {
  std::vector<double> voltages;
  // Without --at, the voltages are those of the varicap's own points, so the table shows the curve
  // at the data it was built from.
  if (!c.at.given()) {
    for (const auto& p : v.points) voltages.push_back(p.V);
    return voltages;
  }
  // Items are split with the separator, so with a comma decimal separator "1;2;4" gives three
  // voltages, as the help text says.
  for (const std::string& item : design::ListItems(c.at.text, separator)) {
    // The lambda ignores the text passed to it and parses the current item instead.
    voltages.push_back(Reading(c.at, [&](const std::string&) {
      return design::ReadQuantity(item, Quantity::Voltage, separator);
    }));
  }
  return voltages;
}

// The model's parameters: the junction's, or the span an interpolation knows.
TextTable AboutVaricap(const Varicap& v, char sep) {
  TextTable about;
  about.Row({"Varicap", v.label});
  about.Row({"Model", design::ModelName(v.curve.model())});
  // A Junction model shows its four parameters; any other model shows only the voltage span the
  // curve covers.
  if (v.curve.model() == design::Model::Junction) {
    const design::Junction& j = v.curve.junction();
    about.Row({"C0", Significant(j.C0, sep) + " pF"});
    about.Row({"phi", Significant(j.phi, sep) + " V"});
    about.Row({"gamma", Significant(j.gamma, sep)});
    about.Row({"Cp", Significant(j.Cp, sep) + " pF"});
  } else {
    about.Row({"Known", Significant(v.curve.MinV(), sep) + " V to " +
                            Significant(v.curve.MaxV(), sep) + " V"});
  }
  return about;
}

void WriteVaricapTable(const VaricapResult& r, const Output& o) {
  // With --spice, the table and CSV print only the SPICE line, while the JSON keeps everything and
  // adds that line.
  if (r.spice) {
    o.out << r.spiceLine << '\n';
    return;
  }
  WriteTable(o.out, AboutVaricap(r.v, o.separator));
  o.out << '\n';
  using A = TextTable::Align;
  TextTable table({A::Right, A::Right});
  table.Row({"V (V)", "C (pF)"});
  for (const auto& p : r.at) {
    table.Row({Significant(p.V, o.separator), Significant(p.C, o.separator)});
  }
  WriteTable(o.out, table);
}

void WriteVaricapCsv(const VaricapResult& r, const Output& o) {
  if (r.spice) {
    o.out << r.spiceLine << '\n';
    return;
  }
  WriteCsvRow(o.out, {"V (V)", "C (pF)"});
  for (const auto& p : r.at) WriteCsvRow(o.out, {CsvNumber(p.V), CsvNumber(p.C)});
}

void WriteVaricapJson(const VaricapResult& r, const Output& o) {
  const design::Curve& curve = r.v.curve;
  Json json;
  json["inputs"] = Json::object();
  VaricapInputs(json["inputs"], r.v);
  // Lists the voltages actually used, so without --at it holds the points' voltages.
  json["inputs"]["at_v"] = r.voltages;
  json["model"] = design::ModelName(curve.model());
  if (curve.model() == design::Model::Junction) {
    const design::Junction& j = curve.junction();
    json["c0_pf"] = JsonNumber(j.C0);
    json["phi_v"] = JsonNumber(j.phi);
    json["gamma"] = JsonNumber(j.gamma);
    json["cp_pf"] = JsonNumber(j.Cp);
  }
  json["min_v"] = JsonNumber(curve.MinV());
  json["max_v"] = JsonNumber(curve.MaxV());
  // Null when fallback is empty.
  json["fallback"] = r.v.fallback.empty() ? Json(nullptr) : Json(r.v.fallback);
  json["at"] = PointsJson(r.at);
  if (r.spice) {
    json["spice"] = r.spiceLine;
    // Null when SpiceLineOf left the warning empty.
    json["spice_warning"] = r.warning.empty() ? Json(nullptr) : Json(r.warning);
  }
  WriteJson(o.out, json);
}

int RunVaricap(const VaricapCommand& c, const Output& o) {
  VaricapResult r;
  r.v = ReadVaricap(c.varicap, o);
  r.voltages = ReadAt(c, r.v, o.separator);
  // C is taken from the curve at each voltage, whatever the model.
  for (double V : r.voltages) r.at.push_back({V, r.v.curve.C(V)});
  r.spice = c.spice;
  if (c.spice) {
    r.spiceLine = design::SpiceLineOf(r.v.curve, r.v.label, r.v.sample, &r.warning);
    // The warning is printed to the error stream, so standard output carries only the result; the
    // JSON also keeps a copy.
    if (!r.warning.empty()) o.err << "lctune-cli: warning: " << r.warning << '\n';
  }
  Write(r, o, {WriteVaricapTable, WriteVaricapCsv, WriteVaricapJson});
  return 0;
}

}  // namespace

Command AddVaricap(CLI::App& app) {
  auto options = std::make_shared<VaricapCommand>();
  CLI::App* sub = app.add_subcommand("varicap", "One varicap's model and its C at voltages");
  AddVaricapOptions(*sub, options->varicap, true);
  Add(*sub, options->at, "--at",
      "Voltages, e.g. 1,2,4 (1;2;4 where the decimal separator is a comma); default: the "
      "points'");
  sub->add_flag("--spice", options->spice,
                "Print the SPICE diode model of the junction curve instead");
  AddFormats(*sub, options->formats);
  return Bind(sub, options, RunVaricap);
}

}  // namespace lctune::cli
