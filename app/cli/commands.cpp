#include "app/cli/commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/output.h"
#include "app/cli/svg.h"
#include "app/error_box.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/resonance.h"
#include "design/fault.h"
#include "design/inputs.h"
#include "design/pad_design.h"
#include "design/quantity.h"
#include "design/tuning.h"
#include "design/varicap.h"
#include "window/design_text.h"
#include "window/tuning_plot.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// Points of the curve a picture draws, whatever the table holds.
constexpr int kPlotPoints = 201;
// The tuning table's points where neither --step nor --count is given.
constexpr int kDefaultCount = 21;

// Where the results go and how.
struct Output {
  std::ostream& out;
  std::ostream& err;
  char separator;
  Format format = Format::Table;
};

// An option's text as typed, and whether it was given at all.
struct Text {
  std::string text;
  CLI::Option* option = nullptr;
  bool given() const { return option != nullptr && option->count() > 0; }
  std::string name() const { return option->get_name(); }
};

Text& Add(CLI::App& app, Text& text, const std::string& name, const std::string& help,
          const std::string& shape = "VALUE") {
  // The last one given counts, so that a script can override a base line.
  text.option = app.add_option(name, text.text, help)->type_name(shape)->take_last();
  return text;
}

// A value the user typed that cannot be read is a bad command line: the
// reader's text, after the option that carried it.
template <typename Read>
auto Reading(const Text& text, Read read) {
  try {
    return read(text.text);
  } catch (const core::CalcError& e) {
    throw UsageError(text.name() + ": " + e.what());
  }
}

double Value(const Text& text, Quantity quantity, char separator) {
  return Reading(
      text, [&](const std::string& s) { return design::ReadQuantity(s, quantity, separator); });
}

std::optional<double> OptionalValue(const Text& text, Quantity quantity, char separator) {
  if (!text.given()) return std::nullopt;
  return Value(text, quantity, separator);
}

// The varicap as the user names it: a sample type or custom points, and how
// its curve is made.
struct VaricapOptions {
  Text name, points, cp, phi, model;
};

void AddVaricapOptions(CLI::App& app, VaricapOptions& v, bool positionalName) {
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

using Varicap = design::NamedVaricap;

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
  const std::optional<double> cp = OptionalValue(v.cp, Quantity::Capacitance, o.separator);
  const std::optional<double> phi = OptionalValue(v.phi, Quantity::Voltage, o.separator);
  const design::CurveModel model =
      v.model.given()
          ? Reading(v.model, [](const std::string& s) { return design::ReadCurveModel(s); })
          : design::CurveModel::Auto;
  Varicap varicap = design::MakeNamedVaricap(sample, std::move(points), cp, phi, model);
  if (!varicap.fallback.empty()) {
    o.err << "lctune-cli: warning: " << varicap.fallback << "; the curve is interpolated\n";
  }
  return varicap;
}

Json PointsJson(const std::vector<design::Point>& points) {
  Json list = Json::array();
  for (const auto& p : points) list.push_back({{"v", JsonNumber(p.V)}, {"c_pf", JsonNumber(p.C)}});
  return list;
}

void VaricapInputs(Json& inputs, const Varicap& v) {
  inputs["varicap"] = v.sample ? Json(v.label) : Json(nullptr);
  inputs["points"] = PointsJson(v.points);
  inputs["cp_pf"] = JsonNumber(v.cp);
  inputs["phi_v"] = JsonNumber(v.phi);
}

// The voltage range: --volts, or else the span of the varicap's points.
std::pair<double, double> ReadVolts(const Text& volts, const Varicap& varicap, char separator) {
  if (!volts.given()) return {varicap.points.front().V, varicap.points.back().V};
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

std::string Optional(const std::optional<double>& value, char separator, std::string_view unit,
                     std::string_view none) {
  return window::WithUnit(value, separator, unit, none);
}

void WritePlot(const Text& file, const window::PlotInput& input) {
  const window::TuningPlot plot = window::MakeTuningPlot(input);
  std::ofstream svg(file.text, std::ios::binary);
  if (svg) WriteSvg(plot, svg);
  svg.close();
  if (!svg) throw core::CalcError("cannot write the picture " + file.text);
}

std::vector<window::CurveSample> Samples(const design::TuneResult& tune) {
  return window::CurveSamples(tune);
}

// --- the four calculations of the window -----------------------------------

struct CalcOptions {
  Text inductance, stray, cmin, cmax, fmin, fmax;
};

struct CalcResult {
  const char* label;  // as the table shows it
  const char* key;    // the JSON key of the number; its text's key ends in _text
  const char* unit;
  double value;
};

void WriteCalc(const Output& o, const Json& inputs, const std::vector<CalcResult>& results) {
  switch (o.format) {
    case Format::Table: {
      TextTable table;
      for (const auto& r : results) {
        table.Row({r.label, core::ResultText(r.value, o.separator) + " " + r.unit});
      }
      table.Write(o.out);
      break;
    }
    case Format::Csv: {
      std::vector<std::string> header, row;
      for (const auto& r : results) {
        header.push_back(std::string(r.label) + " (" + r.unit + ")");
        row.push_back(core::ResultText(r.value, '.'));
      }
      WriteCsvRow(o.out, header);
      WriteCsvRow(o.out, row);
      break;
    }
    case Format::Json: {
      Json json;
      json["inputs"] = inputs;
      for (const auto& r : results) {
        const std::string key = r.key;
        json[key] = JsonNumber(r.value);
        json[key.substr(0, key.rfind('_')) + "_text"] = core::ResultText(r.value, o.separator);
      }
      o.out << json.dump(2) << '\n';
      break;
    }
  }
}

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

int RunStray(const CalcOptions& c, const Output& o) {
  const double L = Value(c.inductance, Quantity::Inductance, o.separator);
  const double cmin = Value(c.cmin, Quantity::Capacitance, o.separator);
  const double fmax = Value(c.fmax, Quantity::Frequency, o.separator);
  const double stray = core::StrayCapacitance(L, cmin, fmax);
  WriteCalc(
      o, {{"l_uh", JsonNumber(L)}, {"cmin_pf", JsonNumber(cmin)}, {"fmax_mhz", JsonNumber(fmax)}},
      {{"Stray C", "stray_c_pf", "pF", stray}});
  return 0;
}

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

// --- the varicaps ----------------------------------------------------------

int RunVaricaps(const Output& o) {
  struct Row {
    const design::SampleVaricap* sample;
    design::Model model;
  };
  std::vector<Row> rows;
  for (const auto& sample : design::SampleVaricaps()) {
    std::string fallback;
    rows.push_back({&sample, design::SampleCurve(sample, &fallback).model()});
  }
  const std::vector<std::string> header = {"Type", "C at 0.5 V (pF)", "C at 5 V (pF)",
                                           "C at 10 V (pF)", "Model"};
  switch (o.format) {
    case Format::Table: {
      using A = TextTable::Align;
      TextTable table({A::Left, A::Right, A::Right, A::Right, A::Left});
      table.Row(header);
      for (const auto& r : rows) {
        table.Row({std::string(r.sample->name), Significant(r.sample->c05, o.separator),
                   Significant(r.sample->c5, o.separator), Significant(r.sample->c10, o.separator),
                   design::ModelName(r.model)});
      }
      table.Write(o.out);
      break;
    }
    case Format::Csv:
      WriteCsvRow(o.out, header);
      for (const auto& r : rows) {
        WriteCsvRow(o.out,
                    {std::string(r.sample->name), CsvNumber(r.sample->c05), CsvNumber(r.sample->c5),
                     CsvNumber(r.sample->c10), design::ModelName(r.model)});
      }
      break;
    case Format::Json: {
      Json list = Json::array();
      for (const auto& r : rows) {
        list.push_back({{"type", std::string(r.sample->name)},
                        {"c_0v5_pf", JsonNumber(r.sample->c05)},
                        {"c_5v_pf", JsonNumber(r.sample->c5)},
                        {"c_10v_pf", JsonNumber(r.sample->c10)},
                        {"model", design::ModelName(r.model)}});
      }
      Json json;
      json["inputs"] = Json::object();
      json["varicaps"] = list;
      o.out << json.dump(2) << '\n';
      break;
    }
  }
  return 0;
}

struct VaricapCommand {
  VaricapOptions varicap;
  Text at;
  bool spice = false;
};

int RunVaricap(const VaricapCommand& c, const Output& o) {
  const Varicap v = ReadVaricap(c.varicap, o);
  std::vector<double> voltages;
  if (c.at.given()) {
    for (const std::string& item : design::ListItems(c.at.text, o.separator)) {
      voltages.push_back(Reading(c.at, [&](const std::string&) {
        return design::ReadQuantity(item, Quantity::Voltage, o.separator);
      }));
    }
  } else {
    for (const auto& p : v.points) voltages.push_back(p.V);
  }
  std::vector<design::Point> at;
  for (double V : voltages) at.push_back({V, v.curve.C(V)});

  const bool junction = v.curve.model() == design::Model::Junction;
  std::string spice, warning;
  if (c.spice) {
    spice = design::SpiceLineOf(v.curve, v.label, v.sample, &warning);
    if (!warning.empty()) o.err << "lctune-cli: warning: " << warning << '\n';
  }

  switch (o.format) {
    case Format::Table: {
      if (c.spice) {
        o.out << spice << '\n';
        break;
      }
      TextTable about;
      about.Row({"Varicap", v.label});
      about.Row({"Model", design::ModelName(v.curve.model())});
      if (junction) {
        const design::Junction& j = v.curve.junction();
        about.Row({"C0", Significant(j.C0, o.separator) + " pF"});
        about.Row({"phi", Significant(j.phi, o.separator) + " V"});
        about.Row({"gamma", Significant(j.gamma, o.separator)});
        about.Row({"Cp", Significant(j.Cp, o.separator) + " pF"});
      } else {
        about.Row({"Known", Significant(v.curve.MinV(), o.separator) + " V to " +
                                Significant(v.curve.MaxV(), o.separator) + " V"});
      }
      about.Write(o.out);
      o.out << '\n';
      using A = TextTable::Align;
      TextTable table({A::Right, A::Right});
      table.Row({"V (V)", "C (pF)"});
      for (const auto& p : at) {
        table.Row({Significant(p.V, o.separator), Significant(p.C, o.separator)});
      }
      table.Write(o.out);
      break;
    }
    case Format::Csv:
      if (c.spice) {
        o.out << spice << '\n';
        break;
      }
      WriteCsvRow(o.out, {"V (V)", "C (pF)"});
      for (const auto& p : at) WriteCsvRow(o.out, {CsvNumber(p.V), CsvNumber(p.C)});
      break;
    case Format::Json: {
      Json json;
      json["inputs"] = Json::object();
      VaricapInputs(json["inputs"], v);
      json["inputs"]["at_v"] = voltages;
      json["model"] = design::ModelName(v.curve.model());
      if (junction) {
        const design::Junction& j = v.curve.junction();
        json["c0_pf"] = JsonNumber(j.C0);
        json["phi_v"] = JsonNumber(j.phi);
        json["gamma"] = JsonNumber(j.gamma);
        json["cp_pf"] = JsonNumber(j.Cp);
      }
      json["min_v"] = JsonNumber(v.curve.MinV());
      json["max_v"] = JsonNumber(v.curve.MaxV());
      json["fallback"] = v.fallback.empty() ? Json(nullptr) : Json(v.fallback);
      json["at"] = PointsJson(at);
      if (c.spice) {
        json["spice"] = spice;
        json["spice_warning"] = warning.empty() ? Json(nullptr) : Json(warning);
      }
      o.out << json.dump(2) << '\n';
      break;
    }
  }
  return 0;
}

// --- the tuning curve ------------------------------------------------------

struct TankOptions {
  Text inductance, stray, trimmer, padder, layout;
};

struct TuneCommand {
  VaricapOptions varicap;
  TankOptions tank;
  Text volts, step, count, atFreq, band, plot;
};

design::Tank ReadTank(const TankOptions& t, const Output& o) {
  design::Tank tank;
  tank.L = Value(t.inductance, Quantity::Inductance, o.separator);
  tank.Cs = Value(t.stray, Quantity::Capacitance, o.separator);
  tank.trimmer = OptionalValue(t.trimmer, Quantity::Capacitance, o.separator);
  tank.padder = OptionalValue(t.padder, Quantity::Capacitance, o.separator);
  if (t.layout.given()) {
    tank.layout = ReadLayout(t.layout);
  } else if (tank.trimmer || tank.padder) {
    tank.layout = design::Layout::Across;
  }
  return tank;
}

std::vector<double> ReadVoltages(const TuneCommand& c, std::pair<double, double> volts,
                                 char separator) {
  // Plain names: clang 14 cannot capture a structured binding.
  const double V0 = volts.first, V1 = volts.second;
  if (c.step.given()) {
    return Reading(c.step, [&](const std::string& s) {
      return design::ReadStepVoltages(s, V0, V1, separator);
    });
  }
  const int count =
      c.count.given()
          ? Reading(c.count, [&](const std::string& s) { return design::ReadCount(s, separator); })
          : kDefaultCount;
  return design::EvenVoltages(V0, V1, count);
}

std::string PartsText(const design::Tank& tank, char separator) {
  if (!tank.trimmer && !tank.padder) return "none";
  std::string text = design::LayoutName(tank.layout);
  text += ": trimmer " + Optional(tank.trimmer, separator, "pF", "none");
  text += ", padder " + Optional(tank.padder, separator, "pF", "none");
  return text;
}

int RunTune(const TuneCommand& c, const Output& o) {
  const Varicap v = ReadVaricap(c.varicap, o);
  const design::Tank tank = ReadTank(c.tank, o);
  const auto volts = ReadVolts(c.volts, v, o.separator);
  const std::vector<double> voltages = ReadVoltages(c, volts, o.separator);
  const std::optional<double> atFreq = OptionalValue(c.atFreq, Quantity::Frequency, o.separator);
  std::optional<design::Band> band;
  if (c.band.given()) band = ReadBand(c.band, o.separator);

  const design::TuneResult tune = design::Tune(v.curve, tank, voltages);
  std::optional<double> vAtFreq;
  if (atFreq) vAtFreq = design::VoltageFor(v.curve, tank, *atFreq, volts.first, volts.second);
  if (c.plot.given()) {
    window::PlotInput input;
    input.curve = Samples(
        design::Tune(v.curve, tank, design::EvenVoltages(volts.first, volts.second, kPlotPoints)));
    if (band) input.band = window::PlotInput::Band{band->fmin, band->fmax};
    input.separator = o.separator;
    WritePlot(c.plot, input);
  }

  const std::vector<std::string> header = {"V (V)", "C (pF)", "C total (pF)", "f (MHz)",
                                           "Kvco (MHz/V)"};
  switch (o.format) {
    case Format::Table: {
      const char sep = o.separator;
      TextTable about;
      about.Row({"Varicap", v.label + ", " + design::ModelName(tune.model)});
      about.Row({"L", Significant(tank.L, sep) + " uH"});
      about.Row({"Stray C", Significant(tank.Cs, sep) + " pF"});
      about.Row({"Parts", PartsText(tank, sep)});
      about.Write(o.out);
      o.out << '\n';
      using A = TextTable::Align;
      TextTable table({A::Right, A::Right, A::Right, A::Right, A::Right});
      table.Row(header);
      for (const auto& p : tune.points) {
        table.Row({Significant(p.V, sep), Significant(p.C, sep), Significant(p.Ctotal, sep),
                   Significant(p.f, sep), Significant(p.kvco, sep)});
      }
      table.Write(o.out);
      o.out << '\n';
      TextTable figures;
      figures.Row({"Min f", Significant(tune.minF, sep) + " MHz"});
      figures.Row({"Max f", Significant(tune.maxF, sep) + " MHz"});
      figures.Row({"Kvco min", Significant(tune.kvcoMin, sep) + " MHz/V"});
      figures.Row({"Kvco max", Significant(tune.kvcoMax, sep) + " MHz/V"});
      // None where Kvco reaches 0 within the range.
      figures.Row({"Kvco ratio", tune.kvcoRatio ? Significant(*tune.kvcoRatio, sep) : "none"});
      figures.Row({"Kvco geometric mean", Optional(tune.kvcoGeomean, sep, "MHz/V", "none")});
      if (vAtFreq) {
        figures.Row(
            {"V at " + Significant(*atFreq, sep) + " MHz", Significant(*vAtFreq, sep) + " V"});
      }
      figures.Write(o.out);
      break;
    }
    case Format::Csv:
      WriteCsvRow(o.out, header);
      for (const auto& p : tune.points) {
        WriteCsvRow(o.out, {CsvNumber(p.V), CsvNumber(p.C), CsvNumber(p.Ctotal), CsvNumber(p.f),
                            CsvNumber(p.kvco)});
      }
      break;
    case Format::Json: {
      Json json;
      Json& inputs = json["inputs"] = Json::object();
      VaricapInputs(inputs, v);
      inputs["l_uh"] = JsonNumber(tank.L);
      inputs["stray_c_pf"] = JsonNumber(tank.Cs);
      inputs["trimmer_pf"] = JsonNumber(tank.trimmer);
      inputs["padder_pf"] = JsonNumber(tank.padder);
      inputs["layout"] = design::LayoutName(tank.layout);
      inputs["v0_v"] = JsonNumber(volts.first);
      inputs["v1_v"] = JsonNumber(volts.second);
      inputs["voltages"] = voltages.size();
      inputs["at_freq_mhz"] = JsonNumber(atFreq);
      inputs["band"] =
          band ? Json{{"fmin_mhz", JsonNumber(band->fmin)}, {"fmax_mhz", JsonNumber(band->fmax)}}
               : Json(nullptr);
      json["model"] = design::ModelName(tune.model);
      json["min_f_mhz"] = JsonNumber(tune.minF);
      json["max_f_mhz"] = JsonNumber(tune.maxF);
      Json points = Json::array();
      for (const auto& p : tune.points) {
        points.push_back({{"v", JsonNumber(p.V)},
                          {"c_pf", JsonNumber(p.C)},
                          {"c_total_pf", JsonNumber(p.Ctotal)},
                          {"f_mhz", JsonNumber(p.f)},
                          {"kvco_mhz_per_v", JsonNumber(p.kvco)}});
      }
      json["points"] = points;
      json["kvco_min"] = JsonNumber(tune.kvcoMin);
      json["kvco_max"] = JsonNumber(tune.kvcoMax);
      json["kvco_ratio"] = JsonNumber(tune.kvcoRatio);
      json["kvco_geomean"] = JsonNumber(tune.kvcoGeomean);
      json["v_at_freq"] = JsonNumber(vAtFreq);
      o.out << json.dump(2) << '\n';
      break;
    }
  }
  return 0;
}

// --- padding to a band -----------------------------------------------------

struct PadCommand {
  VaricapOptions varicap;
  Text stray, inductance, cmin, cmax, volts, band, layout, series, tolerance, tempco, plot,
      solution;
};

design::Tolerances ReadTolerances(const Text& t, char separator) {
  if (!t.given()) return {};
  return Reading(t, [&](const std::string& s) { return design::ReadTolerances(s, separator); });
}

std::optional<design::TempCo> ReadTempCo(const Text& t, char separator) {
  if (!t.given()) return std::nullopt;
  return Reading(t, [&](const std::string& s) { return design::ReadTempCo(s, separator); });
}

int RunPad(const PadCommand& c, const Output& o) {
  const char sep = o.separator;
  design::PadRequest request;
  request.band = ReadBand(c.band, sep);
  request.Cs = Value(c.stray, Quantity::Capacitance, sep);
  request.L = OptionalValue(c.inductance, Quantity::Inductance, sep);
  // A variable capacitor has no voltages: a curve from Cmax at 0 to Cmin at
  // 1 stands for its swing, and nothing shows those volts.
  const bool capacitor = c.cmin.given() || c.cmax.given();
  std::optional<Varicap> varicap;
  std::pair<double, double> volts{0, 1};
  design::Curve curve;
  if (capacitor) {
    if (c.varicap.name.given() || c.varicap.points.given()) {
      throw UsageError("--cmin/--cmax: a variable capacitor, or a varicap; not both");
    }
    if (!c.cmin.given() || !c.cmax.given()) {
      throw UsageError("--cmin/--cmax: a variable capacitor needs both");
    }
    for (const Text* t : {&c.volts, &c.plot, &c.varicap.cp, &c.varicap.phi, &c.varicap.model}) {
      if (t->given()) throw UsageError(t->name() + ": a variable capacitor has no voltage curve");
    }
    const double cmin = Value(c.cmin, Quantity::Capacitance, sep);
    const double cmax = Value(c.cmax, Quantity::Capacitance, sep);
    if (!(cmin > 0 && cmin < cmax)) {
      throw UsageError("--cmin/--cmax: the capacitor must swing from above 0 (0 < cmin < cmax)");
    }
    curve = design::Interpolate({{0, cmax}, {1, cmin}});
  } else {
    varicap = ReadVaricap(c.varicap, o);
    curve = varicap->curve;
    volts = ReadVolts(c.volts, *varicap, sep);
  }
  request.V0 = volts.first;
  request.V1 = volts.second;
  if (c.layout.given()) {
    if (!request.L) {
      throw UsageError(c.layout.name() +
                       ": needs --inductance (with L free a trimmer alone or a padder alone pads)");
    }
    request.layouts = {ReadLayout(c.layout)};
  }
  if (c.series.given()) {
    const auto series = design::SeriesNamed(c.series.text);
    if (!series) throw UsageError(c.series.name() + ": " + c.series.text + ": not E6 to E192");
    request.series = *series;
  }
  request.tolerances = ReadTolerances(c.tolerance, sep);
  request.tempco = ReadTempCo(c.tempco, sep);
  int plotted = 1;
  if (c.solution.given()) {
    const double n =
        Reading(c.solution, [&](const std::string& s) { return core::ReadNumber(s, sep); });
    if (!(n >= 1 && n <= 100 && n == std::floor(n))) {
      throw UsageError(c.solution.name() + ": " + c.solution.text + ": not a solution's number");
    }
    plotted = static_cast<int>(n);
  }

  const design::PadDesign design = design::DesignPads(curve, request);
  const bool none = design.solutions.empty();
  if (!none && c.plot.given()) {
    if (plotted > static_cast<int>(design.solutions.size())) {
      throw UsageError(c.solution.name() + ": " + c.solution.text + ": there are only " +
                       std::to_string(design.solutions.size()) + " solutions");
    }
    const auto& s = design.solutions[static_cast<std::size_t>(plotted - 1)];
    const auto voltages = design::EvenVoltages(volts.first, volts.second, kPlotPoints);
    window::PlotInput input;
    input.curve = Samples(design::Tune(curve, s.exact.TankWith(request.Cs), voltages));
    input.snapped = Samples(design::Tune(curve, design::SnappedTank(s, request.Cs), voltages));
    input.band = window::PlotInput::Band{request.band.fmin, request.band.fmax};
    input.separator = sep;
    WritePlot(c.plot, input);
  }

  switch (o.format) {
    case Format::Table: {
      if (none) break;
      window::WritePadTable(o.out, design, request, curve, varicap ? &varicap->label : nullptr,
                            sep);
      break;
    }
    case Format::Csv: {
      WriteCsvRow(o.out, {"Layout", "Trimmer (pF)", "Padder (pF)", "L (uH)", "Series",
                          "Snapped trimmer (pF)", "Snapped padder (pF)", "Snapped min f (MHz)",
                          "Snapped max f (MHz)", "V at fmin (V)", "V at fmax (V)",
                          "Worst low edge (MHz)", "Worst high edge (MHz)", "Covered"});
      const auto field = [](const std::optional<double>& v) {
        return v ? CsvNumber(*v) : std::string();
      };
      const auto volts = [&](const std::optional<double>& v) {
        return varicap ? field(v) : std::string();
      };
      for (const auto& s : design.solutions) {
        WriteCsvRow(
            o.out,
            {design::PadKindName(s.exact.kind), field(s.exact.trimmer), field(s.exact.padder),
             CsvNumber(s.exact.L), design::SeriesName(s.snapped.series), field(s.snapped.trimmer),
             field(s.snapped.padder), CsvNumber(s.snapped.minF), CsvNumber(s.snapped.maxF),
             volts(s.snapped.vAtFmin), volts(s.snapped.vAtFmax), CsvNumber(s.worst.lowEdge),
             CsvNumber(s.worst.highEdge), s.worst.covered ? "yes" : "no"});
      }
      break;
    }
    case Format::Json: {
      Json json;
      Json& inputs = json["inputs"] = Json::object();
      if (varicap) {
        VaricapInputs(inputs, *varicap);
        inputs["v0_v"] = JsonNumber(volts.first);
        inputs["v1_v"] = JsonNumber(volts.second);
      } else {
        inputs["cmin_pf"] = JsonNumber(design.Cmin);
        inputs["cmax_pf"] = JsonNumber(design.Cmax);
      }
      inputs["stray_c_pf"] = JsonNumber(request.Cs);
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
      inputs["tempco"] = request.tempco ? Json{{"l_ppm_per_c", JsonNumber(request.tempco->L)},
                                               {"c_ppm_per_c", JsonNumber(request.tempco->C)},
                                               {"span_c", JsonNumber(request.tempco->span)}}
                                        : Json(nullptr);
      json["varicap_cmin_pf"] = JsonNumber(design.Cmin);
      json["varicap_cmax_pf"] = JsonNumber(design.Cmax);
      json["snap_rule"] = design::kSnapRule;
      Json solutions = Json::array();
      for (const auto& s : design.solutions) {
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
                               {"v_at_fmin", varicap ? JsonNumber(s.snapped.vAtFmin) : nullptr},
                               {"v_at_fmax", varicap ? JsonNumber(s.snapped.vAtFmax) : nullptr}};
        solution["worst_case"] = {{"low_edge_mhz", JsonNumber(s.worst.lowEdge)},
                                  {"high_edge_mhz", JsonNumber(s.worst.highEdge)},
                                  {"covered", s.worst.covered}};
        solution["drift"] = s.drift
                                ? Json{{"low_edge_mhz", JsonNumber(s.drift->lowEdge)},
                                       {"low_change_hot_mhz", JsonNumber(s.drift->lowAtHot)},
                                       {"low_change_cold_mhz", JsonNumber(s.drift->lowAtCold)},
                                       {"high_edge_mhz", JsonNumber(s.drift->highEdge)},
                                       {"high_change_hot_mhz", JsonNumber(s.drift->highAtHot)},
                                       {"high_change_cold_mhz", JsonNumber(s.drift->highAtCold)}}
                                : Json(nullptr);
        solutions.push_back(solution);
      }
      json["solutions"] = solutions;
      json["reason"] = design.reason.empty() ? Json(nullptr) : Json(design.reason);
      o.out << json.dump(2) << '\n';
      break;
    }
  }
  if (none) {
    o.err << "lctune-cli: "
          << app::ErrorBoxText(design.reason.empty() ? "no solution" : design.reason) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, char separator) {
  CLI::App app{
      "lctune-cli: the tuning range of a parallel LC circuit, f = 1/(2 pi sqrt(LC)), and a "
      "varicap tuning designer.\nValues in uH, pF, MHz and V, or with SI prefixes (4u7, 100n, "
      "2.2pF, 7100k); ranges as A..B.",
      "lctune-cli"};
  app.set_version_flag("--version", "lctune-cli " LCTUNE_VERSION, "Print the version and exit");
  app.require_subcommand(1);

  Output o{out, err, separator};
  bool csv = false, json = false;
  std::function<int()> command;
  const auto formats = [&](CLI::App* sub) {
    auto* c = sub->add_flag("--csv", csv, "Write CSV ('.' decimal point, a header row with units)");
    sub->add_flag("--json", json, "Write one JSON object: the inputs, then the results")
        ->excludes(c);
  };
  const auto required = [](Text& t) { t.option->required(); };

  std::list<CalcOptions> calcs;  // one each: an option knows its own subcommand
  const auto calculation = [&](const char* name, const char* help, const char* needs,
                               int (*run)(const CalcOptions&, const Output&)) {
    CLI::App* sub = app.add_subcommand(name, help);
    CalcOptions& calc = calcs.emplace_back();
    for (char q : std::string_view(needs)) {
      switch (q) {
        case 'L':
          required(Add(*sub, calc.inductance, "--inductance", "L (uH)"));
          break;
        case 'S':
          required(Add(*sub, calc.stray, "--stray", "The stray capacitance (pF)"));
          break;
        case 'c':
          required(Add(*sub, calc.cmin, "--cmin", "The smallest tuning capacitance (pF)"));
          break;
        case 'C':
          required(Add(*sub, calc.cmax, "--cmax", "The largest tuning capacitance (pF)"));
          break;
        case 'f':
          required(Add(*sub, calc.fmin, "--fmin", "The lowest frequency (MHz)"));
          break;
        case 'F':
          required(Add(*sub, calc.fmax, "--fmax", "The highest frequency (MHz)"));
          break;
      }
    }
    formats(sub);
    sub->callback([&command, &o, run, options = &calc] {
      command = [&o, run, options] { return run(*options, o); };
    });
  };
  calculation("freqs", "Min F and max F from L, the stray C, cmin and cmax", "LSCc", RunFreqs);
  calculation("stray", "The stray C from L, cmin and fmax", "LcF", RunStray);
  calculation("caps", "Min C and max C from L, the stray C, fmin and fmax", "LSfF", RunCaps);
  calculation("inductance", "L from the stray C, cmin and fmax", "ScF", RunInductance);

  CLI::App* varicaps =
      app.add_subcommand("varicaps", "The sample varicaps and the model each fits");
  formats(varicaps);
  varicaps->callback([&] { command = [&] { return RunVaricaps(o); }; });

  VaricapCommand varicap;
  CLI::App* varicapApp = app.add_subcommand("varicap", "One varicap's model and its C at voltages");
  AddVaricapOptions(*varicapApp, varicap.varicap, true);
  Add(*varicapApp, varicap.at, "--at",
      "Voltages, e.g. 1,2,4 (1;2;4 where the decimal separator is a comma); default: the "
      "points'");
  varicapApp->add_flag("--spice", varicap.spice,
                       "Print the SPICE diode model of the junction curve instead");
  formats(varicapApp);
  varicapApp->callback([&] { command = [&] { return RunVaricap(varicap, o); }; });

  TuneCommand tune;
  CLI::App* tuneApp = app.add_subcommand("tune", "The tuning curve: C, f and Kvco against V");
  AddVaricapOptions(*tuneApp, tune.varicap, false);
  required(Add(*tuneApp, tune.tank.inductance, "--inductance", "L (uH)"));
  required(Add(*tuneApp, tune.tank.stray, "--stray", "The stray capacitance (pF)"));
  Add(*tuneApp, tune.tank.trimmer, "--trimmer", "A trimmer (pF)");
  Add(*tuneApp, tune.tank.padder, "--padder", "A padder (pF)");
  Add(*tuneApp, tune.tank.layout, "--layout",
      "across (default: the trimmer across the varicap, the padder in series with both) or "
      "series (the padder in series with the varicap, the trimmer across both)");
  Add(*tuneApp, tune.volts, "--volts", "The tuning voltage range V0..V1 (default: the points')",
      "V0..V1");
  Add(*tuneApp, tune.step, "--step", "A table row every STEP volts");
  Add(*tuneApp, tune.count, "--count", "COUNT rows evenly spaced (default 21)")
      .option->excludes(tune.step.option);
  Add(*tuneApp, tune.atFreq, "--at-freq", "Also the voltage at which the tank reaches F (MHz)");
  Add(*tuneApp, tune.band, "--band", "A wanted band fmin..fmax (MHz), shaded in the picture",
      "F0..F1");
  Add(*tuneApp, tune.plot, "--plot", "Draw the curve into FILE.svg", "FILE.svg");
  formats(tuneApp);
  tuneApp->callback([&] { command = [&] { return RunTune(tune, o); }; });

  PadCommand pad;
  CLI::App* padApp = app.add_subcommand(
      "pad", "A trimmer and a padder (or L) that tune a varicap over a wanted band");
  AddVaricapOptions(*padApp, pad.varicap, false);
  required(Add(*padApp, pad.stray, "--stray", "The stray capacitance (pF)"));
  required(
      Add(*padApp, pad.band, "--band", "The wanted band fmin..fmax (MHz), e.g. 7..7.2M", "F0..F1"));
  Add(*padApp, pad.inductance, "--inductance",
      "L (uH); without it, L is solved with a trimmer alone or a padder alone");
  Add(*padApp, pad.cmin, "--cmin", "A variable capacitor's smallest C (pF), in place of a varicap");
  Add(*padApp, pad.cmax, "--cmax", "A variable capacitor's largest C (pF)");
  Add(*padApp, pad.volts, "--volts", "The tuning voltage range V0..V1 (default: the points')",
      "V0..V1");
  Add(*padApp, pad.layout, "--layout", "across or series only (default: both; needs --inductance)");
  Add(*padApp, pad.series, "--series", "The preferred values to snap to: E6 to E192 (default E12)");
  Add(*padApp, pad.tolerance, "--tolerance", "Part tolerances, e.g. L=5%,C=5%,varicap=10%");
  Add(*padApp, pad.tempco, "--tempco",
      "Temperature coefficients (ppm per degree C) and the span either side, e.g. "
      "L=50,C=-30,span=40");
  Add(*padApp, pad.plot, "--plot", "Draw a solution's curves into FILE.svg", "FILE.svg");
  Add(*padApp, pad.solution, "--solution", "The solution --plot draws (default 1)");
  formats(padApp);
  padApp->callback([&] { command = [&] { return RunPad(pad, o); }; });

  // CLI11 words an unknown command as a missing one.
  const auto named = [&](CLI::App* sub) { return sub->check_name(argv[1]); };
  if (argc > 1 && argv[1][0] != '-' && app.get_subcommands(named).empty()) {
    err << "lctune-cli: " << argv[1]
        << ": not a command (freqs, stray, caps, inductance, varicaps, varicap, tune, pad)\n"
           "Run with --help for more information.\n";
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "lctune-cli: " << e.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  o.format = json ? Format::Json : csv ? Format::Csv : Format::Table;
  try {
    return command();
  } catch (const UsageError& e) {
    err << "lctune-cli: " << e.what() << '\n';
    return 2;
  } catch (const core::CalcError& e) {
    err << "lctune-cli: " << app::ErrorBoxText(e.what()) << '\n';
    return 1;
  }
}

}  // namespace lctune::cli
