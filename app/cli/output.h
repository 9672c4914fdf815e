// What lctune-cli writes: a readable table, CSV for a spreadsheet, or one JSON
// object for a script.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lctune::cli {

enum class Format { Table, Csv, Json };

using Json = nlohmann::ordered_json;  // keys in the order written: inputs first

// A design value for a person: six significant digits, the user's separator.
std::string Significant(double value, char separator);
// A number for a spreadsheet: the shortest text that reads back to the same
// double, '.' always.
std::string CsvNumber(double value);
// A JSON number; a non-finite value is a fault of the program, never written.
Json JsonNumber(double value);
Json JsonNumber(const std::optional<double>& value);  // null where absent

// Rows of cells, each column padded to its widest cell, two spaces apart.
class TextTable {
 public:
  enum class Align { Left, Right };
  explicit TextTable(std::vector<Align> align = {}) : align_(std::move(align)) {}
  void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  void Write(std::ostream& out) const;

 private:
  std::vector<Align> align_;
  std::vector<std::vector<std::string>> rows_;
};

// One CSV record (RFC 4180: a field with a comma, a quote or a line break is
// quoted).
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace lctune::cli
