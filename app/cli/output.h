// What lctune-cli writes: a readable table, CSV for a spreadsheet, or one JSON
// object for a script. Each command has a writer for each format; these write
// the pieces they are made of.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/design_text.h"

namespace lctune::cli {

enum class Format { Table, Csv, Json };

// Where the results go and how.
struct Output {
  std::ostream& out;
  std::ostream& err;
  char separator;
  Format format = Format::Table;
};

using Json = nlohmann::ordered_json;  // keys in the order written: inputs first

// A design value for a person: six significant digits, the user's separator
// (shared with the designer window).
using report::Significant;
// A number for a spreadsheet: the shortest text that reads back to the same
// double, '.' always.
inline std::string CsvNumber(double value) {
  return report::ShortestText(value);
}
// A JSON number; a non-finite value is a fault of the program, never written.
Json JsonNumber(double value);
Json JsonNumber(const std::optional<double>& value);  // null where absent

// Rows of cells, each column padded to its widest cell, two spaces apart.
using report::TextTable;

// The table as the terminal shows it.
void WriteTable(std::ostream& out, const TextTable& table);
// One CSV record (RFC 4180: a field with a comma, a quote or a line break is
// quoted).
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);
// The object indented by two, on lines of its own.
void WriteJson(std::ostream& out, const Json& json);

// A command's writer for each format, of what it found.
template <typename Result>
struct Writers {
  void (*table)(const Result&, const Output&);
  void (*csv)(const Result&, const Output&);
  void (*json)(const Result&, const Output&);
};

// `result` written by the writer of the chosen format.
template <typename Result>
void Write(const Result& result, const Output& o, const Writers<Result>& writers) {
  switch (o.format) {
    case Format::Table:
      writers.table(result, o);
      break;
    case Format::Csv:
      writers.csv(result, o);
      break;
    case Format::Json:
      writers.json(result, o);
      break;
  }
}

}  // namespace lctune::cli
