// What lctune-cli writes: a readable table, CSV for a spreadsheet, or one JSON
// object for a script.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "window/design_text.h"

namespace lctune::cli {

enum class Format { Table, Csv, Json };

using Json = nlohmann::ordered_json;  // keys in the order written: inputs first

// A design value for a person: six significant digits, the user's separator
// (shared with the designer window).
using window::Significant;
// A number for a spreadsheet: the shortest text that reads back to the same
// double, '.' always.
inline std::string CsvNumber(double value) {
  return window::ShortestText(value);
}
// A JSON number; a non-finite value is a fault of the program, never written.
Json JsonNumber(double value);
Json JsonNumber(const std::optional<double>& value);  // null where absent

// Rows of cells, each column padded to its widest cell, two spaces apart.
using window::TextTable;

// One CSV record (RFC 4180: a field with a comma, a quote or a line break is
// quoted).
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace lctune::cli
