/*
 * Turns an option's typed text into design values and registers the option sets the commands
 * share. Any CalcError a reader throws becomes a usage error headed by the option's name, or by
 * the design file key in `from`. Add has to run before parsing so that Text::option exists for
 * given(), name() and Require. The readers run afterwards, once the counts are known.
 */
#include "app/cli/options.h"

#include "report/design_text.h"

namespace lctune::cli {

using design::Quantity;

// Stores the CLI11 option in text.option, which typed(), name() and Require depend on. It returns
// the same Text so that Require or excludes can be chained.
Text& Add(CLI::App& app, Text& text, const std::string& name, const std::string& help,
          const std::string& shape) {
  // The last one given counts, so that a script can override a base line.
  text.option = app.add_option(name, text.text, help)->type_name(shape)->take_last();
  return text;
}

// Valid only after Add has set text.option.
void Require(Text& text) {
  text.option->required();
}

double Value(const Text& text, Quantity quantity, char separator) {
  return Reading(
      text, [&](const std::string& s) { return design::ReadQuantity(s, quantity, separator); });
}

// nullopt when the option was neither typed nor set by a design file. A value that is given but
// cannot be read still throws a usage error.
std::optional<double> OptionalValue(const Text& text, Quantity quantity, char separator) {
  if (!text.given()) return std::nullopt;
  return Value(text, quantity, separator);
}

void AddFormats(CLI::App& app, FormatFlags& flags) {
  // CLI11 rejects a command line with both flags, so FormatFlags::Chosen sees at most one set.
  auto* csv =
      app.add_flag("--csv", flags.csv, "Write CSV ('.' decimal point, a header row with units)");
  app.add_flag("--json", flags.json, "Write one JSON object: the inputs, then the results")
      ->excludes(csv);
}

void AddVaricapOptions(CLI::App& app, VaricapOptions& v, bool positionalName) {
  // The name is added before --points, so that v.name.option exists for the excludes call that
  // follows.
  if (positionalName) {
    Add(app, v.name, "name", "A sample type (lctune-cli varicaps lists them), e.g. BB135", "NAME");
  } else {
    Add(app, v.name, "--varicap", "A sample type (lctune-cli varicaps lists them), e.g. BB135",
        "NAME");
  }
  Add(app, v.points, "--points", "Custom points V:C, e.g. 0.5:19p,5:8p,10:4.5p", "V:C,...")
      .option->excludes(v.name.option);
  Add(app, v.cp, "--cp", "The junction model's fixed parallel capacitance (pF; default 0)");
  Add(app, v.phi, "--phi", "The junction potential (V); two points need it for a junction fit");
  Add(app, v.model, "--model",
      "auto (default: junction where it fits, else interpolated), junction or interpolated");
}

// A sample type is checked first and custom points only when there is no name. Having neither is a
// usage error.
Varicap ReadVaricap(const VaricapOptions& v, const Output& o) {
  const design::SampleVaricap* sample = nullptr;
  std::vector<design::Point> points;
  if (v.name.given()) {
    sample = design::FindSample(v.name.text);
    if (sample == nullptr) {
      throw UsageError(v.name.name() + ": " + v.name.text +
                       ": no such sample type (lctune-cli varicaps lists them)");
    }
  } else if (v.points.given()) {
    points = Reading(v.points,
                     [&](const std::string& s) { return design::ParsePoints(s, o.separator); });
  } else {
    throw UsageError("a varicap is needed: a sample type or --points");
  }
  // cp and phi stay nullopt when not given, and the model defaults to Auto. All three go to
  // MakeNamedVaricap as they are.
  const std::optional<double> cp = OptionalValue(v.cp, Quantity::Capacitance, o.separator);
  const std::optional<double> phi = OptionalValue(v.phi, Quantity::Voltage, o.separator);
  const design::CurveModel model =
      v.model.given()
          ? Reading(v.model, [](const std::string& s) { return design::ReadCurveModel(s); })
          : design::CurveModel::Auto;
  Varicap varicap = design::MakeNamedVaricap(sample, std::move(points), cp, phi, model);
  // A fallback only warns on err. The varicap is still returned and used.
  if (!varicap.fallback.empty()) {
    o.err << "lctune-cli: warning: " << report::FallbackText(varicap) << '\n';
  }
  return varicap;
}

Json PointsJson(const std::vector<design::Point>& points) {
  Json list = Json::array();
  for (const auto& p : points) list.push_back({{"v", JsonNumber(p.V)}, {"c_pf", JsonNumber(p.C)}});
  return list;
}

void VaricapInputs(Json& inputs, const Varicap& v) {
  // null for custom points, which carry no sample type.
  inputs["varicap"] = v.sample ? Json(v.label) : Json(nullptr);
  inputs["points"] = PointsJson(v.points);
  inputs["cp_pf"] = JsonNumber(v.cp);
  inputs["phi_v"] = JsonNumber(v.phi);
}

std::pair<double, double> ReadVolts(const Text& volts, const Varicap& varicap, char separator) {
  // Without --volts, the range is the span of the varicap's points.
  if (!volts.given()) return report::PointSpan(varicap);
  const design::Range range = Reading(volts, [&](const std::string& s) {
    return design::ReadRisingRange(s, Quantity::Voltage, separator);
  });
  return {range.from, range.to};
}

design::Band ReadBand(const Text& band, char separator) {
  return Reading(band, [&](const std::string& s) { return design::ReadBand(s, separator); });
}

design::Layout ReadLayout(const Text& layout) {
  return Reading(layout, [](const std::string& s) { return design::ReadLayout(s); });
}

}  // namespace lctune::cli
