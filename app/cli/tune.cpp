// lctune-cli tune: the tuning curve, C, f and Kvco against V, with the
// voltage that reaches a frequency, and its picture.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/subcommands.h"
#include "app/cli/svg.h"
#include "design/tuning.h"
#include "report/design_text.h"

namespace lctune::cli {

namespace {

using design::Quantity;

// The tuning table's points where neither --step nor --count is given.
constexpr int kDefaultCount = 21;

struct TankOptions {
  // L and the stray C are required (AddTune marks them so); the trimmer, padder and layout are
  // optional.
  Text inductance, stray, trimmer, padder, layout;
};

struct TuneCommand {
  VaricapOptions varicap;
  TankOptions tank;
  Text volts, step, count, atFreq, band, plot;
  FormatFlags formats;
  DesignOptions design;
};

// The inputs as read, and the curve over them.
struct Tuned {
  Varicap v;
  design::Tank tank;
  std::pair<double, double> volts;
  // The voltages of the table rows. The picture does not use them; it samples its own kPlotPoints.
  std::vector<double> voltages;
  // vAtFreq is only ever set when atFreq is, and it comes from VoltageFor over V0..V1.
  std::optional<double> atFreq, vAtFreq;
  std::optional<design::Band> band;
  design::TuneResult tune;
};

design::Tank ReadTank(const TankOptions& t, char separator) {
  design::Tank tank;
  tank.L = Value(t.inductance, Quantity::Inductance, separator);
  tank.Cs = Value(t.stray, Quantity::Capacitance, separator);
  tank.trimmer = OptionalValue(t.trimmer, Quantity::Capacitance, separator);
  tank.padder = OptionalValue(t.padder, Quantity::Capacitance, separator);
  // An explicit --layout always wins. Otherwise a trimmer or a padder sets Across, and with
  // neither given the layout stays at the Tank's own default.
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
  // --step gives a row every step from V0 to V1. Otherwise the rows are evenly spaced, numbering
  // --count or 21 when --count is absent. AddTune makes the two options exclusive.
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
  // Returns "none" with no layout when neither part is given, since there is nothing for the
  // layout to place.
  if (!tank.trimmer && !tank.padder) return "none";
  std::string text = design::LayoutName(tank.layout);
  text += ": trimmer " + report::WithUnit(tank.trimmer, separator, "pF", "none");
  text += ", padder " + report::WithUnit(tank.padder, separator, "pF", "none");
  return text;
}

std::vector<std::string> Columns() {
  // The header is shared by the table and the CSV; each row below gives five cells, V, C, Ctotal,
  // f and Kvco, in that order.
  return std::vector<std::string>(std::begin(report::kTuneColumns), std::end(report::kTuneColumns));
}

void WriteTuneTable(const Tuned& t, const Output& o) {
  const char sep = o.separator;
  // Writes three tables one after another, separated by blank lines: the tank's makeup, the
  // curve's points, and the summary figures.
  TextTable about;
  about.Row({"Varicap", t.v.label + ", " + design::ModelName(t.tune.model)});
  about.Row({"L", Significant(t.tank.L, sep) + " uH"});
  about.Row({"Stray C", Significant(t.tank.Cs, sep) + " pF"});
  about.Row({"Parts", PartsText(t.tank, sep)});
  WriteTable(o.out, about);
  o.out << '\n';
  using A = TextTable::Align;
  TextTable table({A::Right, A::Right, A::Right, A::Right, A::Right});
  table.Row(Columns());
  for (const auto& p : t.tune.points) {
    table.Row({Significant(p.V, sep), Significant(p.C, sep), Significant(p.Ctotal, sep),
               Significant(p.f, sep), Significant(p.kvco, sep)});
  }
  WriteTable(o.out, table);
  o.out << '\n';
  TextTable figures;
  for (const report::Figure& f : report::TuneFigures(t.tune)) {
    figures.Row({std::string(f.name), report::FigureText(f, sep)});
  }
  // The voltage row appears only when vAtFreq holds a value.
  if (t.vAtFreq) {
    figures.Row(
        {"V at " + Significant(*t.atFreq, sep) + " MHz", Significant(*t.vAtFreq, sep) + " V"});
  }
  WriteTable(o.out, figures);
}

void WriteTuneCsv(const Tuned& t, const Output& o) {
  // The CSV holds only the points, without the makeup rows or the summary figures.
  WriteCsvRow(o.out, Columns());
  for (const auto& p : t.tune.points) {
    WriteCsvRow(o.out, {CsvNumber(p.V), CsvNumber(p.C), CsvNumber(p.Ctotal), CsvNumber(p.f),
                        CsvNumber(p.kvco)});
  }
}

Json TuneInputs(const Tuned& t) {
  Json inputs = Json::object();
  VaricapInputs(inputs, t.v);
  inputs["l_uh"] = JsonNumber(t.tank.L);
  inputs["stray_c_pf"] = JsonNumber(t.tank.Cs);
  inputs["trimmer_pf"] = JsonNumber(t.tank.trimmer);
  inputs["padder_pf"] = JsonNumber(t.tank.padder);
  inputs["layout"] = design::LayoutName(t.tank.layout);
  inputs["v0_v"] = JsonNumber(t.volts.first);
  inputs["v1_v"] = JsonNumber(t.volts.second);
  // Only the number of voltages is echoed here; each point below carries its own V.
  inputs["voltages"] = t.voltages.size();
  inputs["at_freq_mhz"] = JsonNumber(t.atFreq);
  inputs["band"] =
      t.band ? Json{{"fmin_mhz", JsonNumber(t.band->fmin)}, {"fmax_mhz", JsonNumber(t.band->fmax)}}
             : Json(nullptr);
  return inputs;
}

void WriteTuneJson(const Tuned& t, const Output& o) {
  const design::TuneResult& tune = t.tune;
  Json json;
  json["inputs"] = TuneInputs(t);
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
  json["v_at_freq"] = JsonNumber(t.vAtFreq);
  WriteJson(o.out, json);
}

void PlotTune(const TuneCommand& c, const Tuned& t, char separator) {
  window::PlotInput input;
  // The picture's curve is computed afresh over kPlotPoints even steps from V0 to V1, whatever
  // --step or --count chose, so a coarse table still gives a smooth picture.
  input.curve = report::CurveSamples(design::Tune(
      t.v.curve, t.tank, design::EvenVoltages(t.volts.first, t.volts.second, kPlotPoints)));
  if (t.band) input.band = window::PlotInput::Band{t.band->fmin, t.band->fmax};
  input.separator = separator;
  // c.plot.text is the path as it was typed; WritePlotFile throws a CalcError if the file cannot
  // be written.
  WritePlotFile(c.plot.text, input);
}

// Order matters here. The varicap is read first because ReadVolts takes it for the default range,
// and ReadVoltages needs that range. The picture is written before the table, so a failed write
// throws before any output appears.
int RunTune(const TuneCommand& c, const Output& o) {
  const char sep = o.separator;
  Tuned t;
  t.v = ReadVaricap(c.varicap, o);
  t.tank = ReadTank(c.tank, sep);
  t.volts = ReadVolts(c.volts, t.v, sep);
  t.voltages = ReadVoltages(c, t.volts, sep);
  t.atFreq = OptionalValue(c.atFreq, Quantity::Frequency, sep);
  if (c.band.given()) t.band = ReadBand(c.band, sep);
  // Tune evaluates the tank at each table voltage, and the figures and min/max frequencies come
  // from these points.
  t.tune = design::Tune(t.v.curve, t.tank, t.voltages);
  if (t.atFreq) {
    // The search for a voltage that reaches atFreq is confined to V0..V1.
    t.vAtFreq = design::VoltageFor(t.v.curve, t.tank, *t.atFreq, t.volts.first, t.volts.second);
  }
  if (c.plot.given()) PlotTune(c, t, sep);
  Write(t, o, {WriteTuneTable, WriteTuneCsv, WriteTuneJson});
  return 0;
}

}  // namespace

Command AddTune(CLI::App& app) {
  auto options = std::make_shared<TuneCommand>();
  TuneCommand& t = *options;
  CLI::App* sub = app.add_subcommand("tune", "The tuning curve: C, f and Kvco against V");
  AddVaricapOptions(*sub, t.varicap, false);
  Require(Add(*sub, t.tank.inductance, "--inductance", "L (uH)"));
  Require(Add(*sub, t.tank.stray, "--stray", "The stray capacitance (pF)"));
  Add(*sub, t.tank.trimmer, "--trimmer", "A trimmer (pF)");
  Add(*sub, t.tank.padder, "--padder", "A padder (pF)");
  Add(*sub, t.tank.layout, "--layout",
      "across (default: the trimmer across the varicap, the padder in series with both) or "
      "series (the padder in series with the varicap, the trimmer across both)");
  Add(*sub, t.volts, "--volts", "The tuning voltage range V0..V1 (default: the points')", "V0..V1");
  Add(*sub, t.step, "--step", "A table row every STEP volts");
  // Because --count excludes --step, CLI11 rejects a command line that gives both.
  Add(*sub, t.count, "--count", "COUNT rows evenly spaced (default 21)")
      .option->excludes(t.step.option);
  Add(*sub, t.atFreq, "--at-freq", "Also the voltage at which the tank reaches F (MHz)");
  Add(*sub, t.band, "--band", "A wanted band fmin..fmax (MHz), shaded in the picture", "F0..F1");
  Add(*sub, t.plot, "--plot", "Draw the curve into FILE.svg", "FILE.svg");
  AddFormats(*sub, t.formats);
  // Maps tune's options to the design file's fields; the varicap model and --count are passed
  // separately as unkept.
  AddDesignOptions(*sub, t.design,
                   {.inductance = &t.tank.inductance,
                    .stray = &t.tank.stray,
                    .varicap = &t.varicap,
                    .volts = &t.volts,
                    .layout = &t.tank.layout,
                    .trimmer = &t.tank.trimmer,
                    .padder = &t.tank.padder,
                    .band = &t.band,
                    .step = &t.step,
                    .unkept = {&t.varicap.model, &t.count}});
  return Bind(sub, options, RunTune);
}

}  // namespace lctune::cli
