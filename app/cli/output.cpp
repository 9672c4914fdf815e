/*
 * Output helpers shared by the commands: JSON numbers that refuse non-finite values, a text table
 * sent to a stream, RFC 4180 CSV records, and JSON indented by two.
 */
#include "app/cli/output.h"

#include <cmath>
#include <stdexcept>

namespace lctune::cli {

Json JsonNumber(double value) {
  // Throws instead of writing NaN or infinity, which JSON cannot hold; main reports this as an
  // internal error.
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  return value;
}

Json JsonNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : Json(nullptr);
}

void WriteTable(std::ostream& out, const TextTable& table) {
  std::string text;
  table.Write(text);
  out << text;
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
      // A quote is doubled, so a"b is written as "a""b".
      if (c == '"') out << '"';
      out << c;
    }
    out << '"';
  }
  out << '\n';
}

void WriteJson(std::ostream& out, const Json& json) {
  out << json.dump(2) << '\n';
}

}  // namespace lctune::cli
