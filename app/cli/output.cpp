#include "app/cli/output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/number_text.h"

namespace lctune::cli {

std::string Significant(double value, char separator) {
  return core::SignificantText(value, 6, separator);
}

std::string CsvNumber(double value) {
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

Json JsonNumber(double value) {
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  return value;
}

Json JsonNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : Json(nullptr);
}

void TextTable::Write(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const bool right = i < align_.size() && align_[i] == Align::Right;
      const std::string pad(widths[i] - row[i].size(), ' ');
      if (i > 0) line += "  ";
      // The last cell of a left-aligned column needs no padding after it.
      line += right ? pad + row[i] : row[i] + (i + 1 < row.size() ? pad : "");
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      out << field;
      continue;
    }
    out << '"';
    for (char c : field) {
      if (c == '"') out << '"';
      out << c;
    }
    out << '"';
  }
  out << '\n';
}

}  // namespace lctune::cli
