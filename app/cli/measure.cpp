// lctune-cli measure: L and the stray C from resonances read with known
// capacitors, with each reading's residual, the standard errors and the
// instruments' bounds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/subcommands.h"
#include "design/measure.h"

namespace lctune::cli {

namespace {

// The measure options as typed. AddMeasure binds them to the subcommand, and RunMeasure reads them
// once parsing is done.
struct MeasureCommand {
  Text at, counterPpm, cTolerance;
  FormatFlags formats;
};

// What each writer gets: the readings in the order typed, the instrument errors (set only when
// --counter-ppm or --c-tolerance was given), and the result Measure built from both.
struct MeasuredReadings {
  std::vector<design::Reading> readings;
  std::optional<design::InstrumentErrors> errors;
  design::Measured m;
};

// The i-th value, or nullopt past the end. With no residuals, for example, every point's
// residual_hz is null rather than an out-of-range read.
std::optional<double> At(const std::vector<double>& values, std::size_t i) {
  if (i >= values.size()) return std::nullopt;
  return values[i];
}

// For counterPpm 50 and a 1 per cent tolerance this gives "counter 50 ppm, capacitors 1 %"; a pF
// tolerance ends in " pF" instead.
std::string ErrorsText(const design::InstrumentErrors& e, char sep) {
  return "counter " + report::TypedText(e.counterPpm, sep) + " ppm, capacitors " +
         report::TypedText(e.c.value, sep) + (e.c.percent ? " %" : " pF");
}

void WriteMeasureTable(const MeasuredReadings& r, const Output& o) {
  const char sep = o.separator;
  const design::Measured& m = r.m;
  TextTable about;
  about.Row({"L", Significant(m.L, sep) + " uH"});
  about.Row({"Stray C", Significant(m.Cs, sep) + " pF"});
  about.Row({"Self-resonance", report::WithUnit(m.srf, sep, "MHz", "none")});
  // Only Lsd is tested, so Cssd must be present whenever Lsd is.
  if (m.Lsd) {
    about.Row({"L standard error", Significant(*m.Lsd, sep) + " uH"});
    about.Row({"Stray C standard error", Significant(*m.Cssd, sep) + " pF"});
  }
  // With instrument errors given, Lbound and Csbound are dereferenced unchecked, so Measure must
  // fill both.
  if (r.errors) {
    about.Row({"Instruments", ErrorsText(*r.errors, sep)});
    about.Row({"L instrument error", "\u00b1" + Significant(*m.Lbound, sep) + " uH"});
    about.Row({"Stray C instrument error", "\u00b1" + Significant(*m.Csbound, sep) + " pF"});
    about.Row({"Propagation", design::kBoundRule});
  }
  const std::string note = design::MeasureNote(m, sep);
  if (!note.empty()) about.Row({"Note", note});
  WriteTable(o.out, about);
  o.out << '\n';
  using A = TextTable::Align;
  TextTable points({A::Right, A::Right, A::Right});
  // The residual column appears only when Measure gave residuals. residualHz is then indexed per
  // reading, so it needs one value per reading.
  const bool residuals = !m.residualHz.empty();
  if (residuals) {
    points.Row({"f (MHz)", "C (pF)", "Residual (Hz)"});
  } else {
    points.Row({"f (MHz)", "C (pF)"});
  }
  for (std::size_t i = 0; i < r.readings.size(); ++i) {
    std::vector<std::string> row = {Significant(r.readings[i].f, sep),
                                    Significant(r.readings[i].C, sep)};
    if (residuals) row.push_back(Significant(m.residualHz[i], sep));
    points.Row(row);
  }
  WriteTable(o.out, points);
}

void WriteMeasureCsv(const MeasuredReadings& r, const Output& o) {
  const design::Measured& m = r.m;
  // An absent value becomes an empty cell, so the data row keeps the header's seven columns.
  const auto field = [](const std::optional<double>& v) {
    return v ? CsvNumber(*v) : std::string();
  };
  // One header row and one data row; the readings themselves are not written in CSV.
  WriteCsvRow(o.out, {"L (uH)", "Stray C (pF)", "Self-resonance (MHz)", "L standard error (uH)",
                      "Stray C standard error (pF)", "L instrument error (uH)",
                      "Stray C instrument error (pF)"});
  WriteCsvRow(o.out, {CsvNumber(m.L), CsvNumber(m.Cs), field(m.srf), field(m.Lsd), field(m.Cssd),
                      field(m.Lbound), field(m.Csbound)});
}

void WriteMeasureJson(const MeasuredReadings& r, const Output& o) {
  const design::Measured& m = r.m;
  Json inputs = Json::object();
  // With no instrument errors, all three input keys are null.
  inputs["counter_ppm"] = r.errors ? JsonNumber(r.errors->counterPpm) : Json(nullptr);
  // The tolerance goes under the key its unit names and the other key is null. For example, 0.25p
  // fills c_tolerance_pf.
  const bool percent = r.errors && r.errors->c.percent;
  inputs["c_tolerance_percent"] = percent ? JsonNumber(r.errors->c.value) : Json(nullptr);
  inputs["c_tolerance_pf"] = r.errors && !percent ? JsonNumber(r.errors->c.value) : Json(nullptr);
  Json json;
  json["inputs"] = inputs;
  json["l_uh"] = JsonNumber(m.L);
  json["stray_pf"] = JsonNumber(m.Cs);
  json["srf_mhz"] = JsonNumber(m.srf);
  Json points = Json::array();
  for (std::size_t i = 0; i < r.readings.size(); ++i) {
    points.push_back({{"f_mhz", JsonNumber(r.readings[i].f)},
                      {"c_pf", JsonNumber(r.readings[i].C)},
                      {"residual_hz", JsonNumber(At(m.residualHz, i))}});
  }
  json["points"] = points;
  json["l_uh_sd"] = JsonNumber(m.Lsd);
  json["stray_pf_sd"] = JsonNumber(m.Cssd);
  json["l_uh_instrument"] = JsonNumber(m.Lbound);
  json["stray_pf_instrument"] = JsonNumber(m.Csbound);
  json["propagation"] = r.errors ? Json(design::kBoundRule) : Json(nullptr);
  // The note is built with '.' to match the JSON numbers, not the user's separator.
  const std::string note = design::MeasureNote(m, '.');
  json["note"] = note.empty() ? Json(nullptr) : Json(note);
  WriteJson(o.out, json);
}

int RunMeasure(const MeasureCommand& c, const Output& o) {
  const char sep = o.separator;
  MeasuredReadings r;
  // A reading that cannot be parsed becomes a usage error that names --at.
  r.readings = Reading(c.at, [&](const std::string& s) { return design::ParseReadings(s, sep); });
  // One InstrumentErrors covers both options: an option left out keeps its default value in the
  // struct.
  if (c.counterPpm.given() || c.cTolerance.given()) {
    design::InstrumentErrors errors;
    if (c.counterPpm.given()) {
      errors.counterPpm = Reading(
          c.counterPpm, [&](const std::string& s) { return design::ReadCounterPpm(s, sep); });
    }
    if (c.cTolerance.given()) {
      errors.c = Reading(c.cTolerance,
                         [&](const std::string& s) { return design::ReadCTolerance(s, sep); });
    }
    r.errors = errors;
  }
  // Measure sees the readings and the optional errors together. Both the standard errors and the
  // bounds come from this one call.
  r.m = design::Measure(r.readings, r.errors);
  Write(r, o, {WriteMeasureTable, WriteMeasureCsv, WriteMeasureJson});
  return 0;
}

}  // namespace

// Registers the subcommand. The shared MeasureCommand is filled by CLI11 and handed to RunMeasure
// through Bind.
Command AddMeasure(CLI::App& app) {
  auto options = std::make_shared<MeasureCommand>();
  MeasureCommand& m = *options;
  CLI::App* sub = app.add_subcommand(
      "measure", "L and the stray C from resonances measured with known capacitors");
  // Only --at is required. Without --counter-ppm and --c-tolerance, r.errors stays empty and no
  // bounds are shown.
  Require(Add(*sub, m.at, "--at",
              "Readings f:C, the resonance (MHz) with each known capacitor (pF) across the coil, "
              "e.g. 2M:18p,1M:81p; two give L and the stray C exactly, more by least squares",
              "F:C,..."));
  Add(*sub, m.counterPpm, "--counter-ppm",
      "The counter's error on each reading, in ppm (e.g. 50), carried into L and the stray C to "
      "first order",
      "N");
  Add(*sub, m.cTolerance, "--c-tolerance",
      "The known capacitors' tolerance: per cent of each (1 or 1%), or pF on each (0.25p), "
      "carried to first order",
      "P");
  AddFormats(*sub, m.formats);
  return Bind(sub, options, RunMeasure);
}

}  // namespace lctune::cli
