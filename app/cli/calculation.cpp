/*
 * Builds the calculation subcommands from a string of option letters and writes their results in
 * the chosen format. AddCalculation registers one required option per letter, in the string's
 * order, then the format flags. WriteCalc wraps the inputs and results in a Calculated and hands
 * Write three writers: table, CSV and JSON. The table and the JSON texts use the user's decimal
 * separator, while CSV numbers always use '.'.
 */
#include "app/cli/calculation.h"

#include <string>

#include "core/number_text.h"

namespace lctune::cli {

namespace {

// Letters are case-sensitive, so 'c' is cmin and 'C' is cmax; a letter outside "LSfFcC" adds no
// option.
void AddNeeded(CLI::App& sub, CalcOptions& c, char needed) {
  switch (needed) {
    case 'L':
      Require(Add(sub, c.inductance, "--inductance", "L (uH)"));
      break;
    case 'S':
      Require(Add(sub, c.stray, "--stray", "The stray capacitance (pF)"));
      break;
    case 'c':
      Require(Add(sub, c.cmin, "--cmin", "The smallest tuning capacitance (pF)"));
      break;
    case 'C':
      Require(Add(sub, c.cmax, "--cmax", "The largest tuning capacitance (pF)"));
      break;
    case 'f':
      Require(Add(sub, c.fmin, "--fmin", "The lowest frequency (MHz)"));
      break;
    case 'F':
      Require(Add(sub, c.fmax, "--fmax", "The highest frequency (MHz)"));
      break;
  }
}

struct Calculated {
  const Json& inputs;
  const std::vector<CalcResult>& results;
};

void WriteCalcTable(const Calculated& c, const Output& o) {
  TextTable table;
  for (const auto& r : c.results) {
    table.Row({r.label, core::ResultText(r.value, o.separator) + " " + r.unit});
  }
  WriteTable(o.out, table);
}

// The header carries each unit in parentheses, as "Min C (pF)"; numbers use '.' so that a ','
// separator cannot split a CSV field.
void WriteCalcCsv(const Calculated& c, const Output& o) {
  std::vector<std::string> header, row;
  for (const auto& r : c.results) {
    header.push_back(std::string(r.label) + " (" + r.unit + ")");
    row.push_back(core::ResultText(r.value, '.'));
  }
  WriteCsvRow(o.out, header);
  WriteCsvRow(o.out, row);
}

// Each result appears twice, as a number under its key and as text under a key whose last '_' part
// is replaced: "min_c_pf" gives "min_c_text". A key with no '_' keeps its whole name, since rfind
// returns npos, so "l" gives "l_text".
void WriteCalcJson(const Calculated& c, const Output& o) {
  Json json;
  json["inputs"] = c.inputs;
  for (const auto& r : c.results) {
    const std::string key = r.key;
    json[key] = JsonNumber(r.value);
    json[key.substr(0, key.rfind('_')) + "_text"] = core::ResultText(r.value, o.separator);
  }
  WriteJson(o.out, json);
}

}  // namespace

CLI::App* AddCalculation(CLI::App& app, CalcOptions& options, const char* name, const char* help,
                         std::string_view needs) {
  CLI::App* sub = app.add_subcommand(name, help);
  for (char needed : needs) AddNeeded(*sub, options, needed);
  AddFormats(*sub, options.formats);
  return sub;
}

void WriteCalc(const Output& o, const Json& inputs, const std::vector<CalcResult>& results) {
  Write(Calculated{inputs, results}, o, {WriteCalcTable, WriteCalcCsv, WriteCalcJson});
}

}  // namespace lctune::cli
