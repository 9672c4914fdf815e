// lctune-cli varicaps: the sample varicaps, as the window's table lists them,
// with the model each fits.
#include <memory>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/cli/subcommands.h"
#include "design/varicap.h"

namespace lctune::cli {

namespace {

// Holds only the output-format flags that AddFormats binds. RunVaricaps takes it unnamed, so the
// rows never depend on it.
struct VaricapsOptions {
  FormatFlags formats;
};

// Pairs one sample, pointed at rather than copied, with the model that SampleCurve reports for its
// curve.
struct Sample {
  const design::SampleVaricap* sample;
  design::Model model;
};
using Samples = std::vector<Sample>;

// Shared by the table and the CSV so that both show the same columns. Its five entries must line
// up with the five alignments and the five cells of each row.
const std::vector<std::string> kHeader = {"Type", "C at 0.5 V (pF)", "C at 5 V (pF)",
                                          "C at 10 V (pF)", "Model"};

void WriteSamplesTable(const Samples& rows, const Output& o) {
  using A = TextTable::Align;
  // Name and model align left; the three capacitances align right.
  TextTable table({A::Left, A::Right, A::Right, A::Right, A::Left});
  table.Row(kHeader);
  for (const auto& r : rows) {
    // Only the table formats numbers with the output's separator; CSV and JSON use CsvNumber and
    // JsonNumber, which take none.
    table.Row({std::string(r.sample->name), Significant(r.sample->c05, o.separator),
               Significant(r.sample->c5, o.separator), Significant(r.sample->c10, o.separator),
               design::ModelName(r.model)});
  }
  WriteTable(o.out, table);
}

void WriteSamplesCsv(const Samples& rows, const Output& o) {
  WriteCsvRow(o.out, kHeader);
  for (const auto& r : rows) {
    WriteCsvRow(o.out,
                {std::string(r.sample->name), CsvNumber(r.sample->c05), CsvNumber(r.sample->c5),
                 CsvNumber(r.sample->c10), design::ModelName(r.model)});
  }
}

void WriteSamplesJson(const Samples& rows, const Output& o) {
  Json list = Json::array();
  for (const auto& r : rows) {
    list.push_back({{"type", std::string(r.sample->name)},
                    {"c_0v5_pf", JsonNumber(r.sample->c05)},
                    {"c_5v_pf", JsonNumber(r.sample->c5)},
                    {"c_10v_pf", JsonNumber(r.sample->c10)},
                    {"model", design::ModelName(r.model)}});
  }
  Json json;
  // Written as an empty object because this command reads no inputs, beside the varicaps list.
  json["inputs"] = Json::object();
  json["varicaps"] = list;
  WriteJson(o.out, json);
}

int RunVaricaps(const VaricapsOptions&, const Output& o) {
  Samples rows;
  for (const auto& sample : design::SampleVaricaps()) {
    // A fresh string for each sample for SampleCurve to write into. It is never read afterwards.
    std::string fallback;
    rows.push_back({&sample, design::SampleCurve(sample, &fallback).model()});
  }
  Write(rows, o, {WriteSamplesTable, WriteSamplesCsv, WriteSamplesJson});
  return 0;
}

}  // namespace

Command AddVaricaps(CLI::App& app) {
  // Shared so that the flags AddFormats writes into stay alive after this function returns, for
  // Bind to hand to RunVaricaps.
  auto options = std::make_shared<VaricapsOptions>();
  CLI::App* sub = app.add_subcommand("varicaps", "The sample varicaps and the model each fits");
  AddFormats(*sub, options->formats);
  return Bind(sub, options, RunVaricaps);
}

}  // namespace lctune::cli
