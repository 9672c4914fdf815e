/*
 * Turns design values and padding designs into text for a person: six significant digits with the
 * user's separator, the shortest text that reads back to the same double, and tables padded into
 * columns. WritePadTable builds one TextTable of the request's facts, then, for each solution, a
 * table of exact against snapped values and a worst-case table, writing each to the stream as soon
 * as it is filled. TextTable only stores rows in Row and lays them out in Write, so every row has
 * to be added before Write is called.
 */
#include "window/design_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/number_text.h"

namespace lctune::window {

std::string Significant(double value, char separator) {
  return core::SignificantText(value, 6, separator);
}

// Finds the fewest digits by rising %e precision, then builds fixed and scientific forms from
// those digits and keeps the shorter one.
std::string ShortestTextByPrintf(double value) {
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  char text[40];
  int precision = 0;
  // Precision 16 gives 17 significant digits, enough to read back any finite double, so the loop
  // breaks by then; if it does not break, text still holds the precision-16 form.
  for (; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    // Example: 0.1 prints "1e-01" at precision 0, which reads back equal, so one digit is enough.
    if (std::strtod(text, nullptr) == value) break;
  }
  const std::string scientific(text);
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const std::string sign = negative ? "-" : "";
  std::string fixed;
  // A magnitude below 1: digits "125" with exponent -3 give "0.00125".
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
    // A whole number in fixed notation is written exactly, as to_chars does.
    char whole[320];
    // The exact decimal of the double, with no digits after the point: 1e20 gives
    // "100000000000000000000" here, and its scientific form "1e+20" wins below.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    fixed = whole;
  } else {
    // The point goes after exponent + 1 digits: digits "12345" with exponent 2 give "123.45".
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  // The exponent takes at least two digits, as in "e+05" or "e-12".
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exp.size() < 2) exp = "0" + exp;
  const std::string mantissa =
      digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
  const std::string sci = mantissa + (exponent < 0 ? "e-" : "e+") + exp;
  // The comparison is strict, so fixed notation wins a tie; for 0.1, "0.1" beats "1e-01".
  return sign + (sci.size() < fixed.size() ? sci : fixed);
}

std::string ShortestText(double value) {
#if !defined(__cpp_lib_to_chars)
  return ShortestTextByPrintf(value);
#else
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
#endif
}

// Example: 4.7 with unit "pF" gives the six-digit text, a space and "pF"; an empty value gives
// `none` unchanged.
std::string WithUnit(const std::optional<double>& value, char separator, std::string_view unit,
                     std::string_view none) {
  return value ? Significant(*value, separator) + " " + std::string(unit) : std::string(none);
}

// With no voltage, it names the whole range the band's end lies outside instead.
std::string OutsideText(const std::optional<double>& V, std::pair<double, double> volts,
                        char separator) {
  return V ? Significant(*V, separator) + " V"
           : "outside " + Significant(volts.first, separator) + " V.." +
                 Significant(volts.second, separator) + " V";
}

// Two passes: the first finds each column's widest cell, the second pads to it; rows may hold
// different numbers of cells, and widths grows to the longest row.
void TextTable::Write(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // A column with no entry in align_ is left-aligned.
      const bool right = i < align_.size() && align_[i] == Align::Right;
      const std::string pad(widths[i] - row[i].size(), ' ');
      // Every cell after the first is preceded by two spaces, so columns sit two spaces apart even
      // where a cell is empty.
      if (i > 0) line += "  ";
      // The last cell of a left-aligned column needs no padding after it.
      line += right ? pad + row[i] : row[i] + (i + 1 < row.size() ? pad : "");
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing spaces are trimmed first, so a row ending in an empty cell leaves nothing after its
    // last visible text.
    out << line << '\n';
  }
}

// One sample per tune point, in the same order, keeping only V, f and kvco.
std::vector<CurveSample> CurveSamples(const design::TuneResult& tune) {
  std::vector<CurveSample> samples;
  samples.reserve(tune.points.size());
  for (const auto& p : tune.points) samples.push_back({p.V, p.f, p.kvco});
  return samples;
}

void WritePadTable(std::ostream& out, const design::PadDesign& design,
                   const design::PadRequest& request, const design::Curve& curve,
                   const std::string* varicapLabel, char separator) {
  const char sep = separator;
  const std::pair<double, double> volts{request.V0, request.V1};
  // Binds the user's separator, so each cell needs only its unit and the text to show for no
  // value.
  const auto Optional = [sep](const std::optional<double>& value, std::string_view unit,
                              std::string_view none) { return WithUnit(value, sep, unit, none); };
  TextTable about;
  about.Row({"Wanted band", Significant(request.band.fmin, sep) + " .. " +
                                Significant(request.band.fmax, sep) + " MHz"});
  // Only a varicap gets its model and its capacitance at both voltage ends; a variable capacitor
  // shows just its range.
  if (varicapLabel != nullptr) {
    about.Row({"Varicap", *varicapLabel + ", " + design::ModelName(curve.model()) + ": " +
                              Significant(design.Cmax, sep) + " pF at " +
                              Significant(volts.first, sep) + " V .. " +
                              Significant(design.Cmin, sep) + " pF at " +
                              Significant(volts.second, sep) + " V"});
  } else {
    about.Row({"Capacitor",
               Significant(design.Cmin, sep) + " .. " + Significant(design.Cmax, sep) + " pF"});
  }
  about.Row({"Stray C", Significant(request.Cs, sep) + " pF"});
  about.Row(
      {"Snapped to", std::string(design::SeriesName(request.series)) + ", " + design::kSnapRule});
  if (!design.reason.empty()) about.Row({"Note", design.reason});
  about.Write(out);
  int number = 0;
  for (const auto& s : design.solutions) {
    out << "\nSolution " << ++number << ": " << design::PadKindName(s.exact.kind) << '\n';
    // The exact design with the stray capacitance added; below, Min f is read at Cmax and Max f at
    // Cmin.
    const design::Tank exact = s.exact.TankWith(request.Cs);
    using A = TextTable::Align;
    TextTable table({A::Left, A::Right, A::Right});
    table.Row({"", "exact", design::SeriesName(s.snapped.series)});
    table.Row({"Trimmer", Optional(s.exact.trimmer, "pF", "none"),
               Optional(s.snapped.trimmer, "pF", "none")});
    table.Row({"Padder", Optional(s.exact.padder, "pF", "none"),
               Optional(s.snapped.padder, "pF", "none")});
    table.Row({"L", Significant(s.exact.L, sep) + " uH", Significant(s.exact.L, sep) + " uH"});
    table.Row({"Min f", Significant(exact.Frequency(design.Cmax), sep) + " MHz",
               Significant(s.snapped.minF, sep) + " MHz"});
    table.Row({"Max f", Significant(exact.Frequency(design.Cmin), sep) + " MHz",
               Significant(s.snapped.maxF, sep) + " MHz"});
    // Voltage rows appear only for a varicap; the exact column shows the range's ends, and the
    // snapped column may say the band's end lies outside them.
    if (varicapLabel != nullptr) {
      table.Row({"V at " + Significant(request.band.fmin, sep) + " MHz",
                 Significant(volts.first, sep) + " V", OutsideText(s.snapped.vAtFmin, volts, sep)});
      table.Row({"V at " + Significant(request.band.fmax, sep) + " MHz",
                 Significant(volts.second, sep) + " V",
                 OutsideText(s.snapped.vAtFmax, volts, sep)});
    }
    table.Write(out);
    // The snapped design at the corners.
    TextTable worst;
    worst.Row({"Worst low edge", Significant(s.worst.lowEdge, sep) + " MHz"});
    worst.Row({"Worst high edge", Significant(s.worst.highEdge, sep) + " MHz"});
    worst.Row({"Covered", s.worst.covered ? "yes" : "no"});
    // Reading request.tempco here requires it to hold a value whenever a solution has drift.
    if (s.drift) {
      // The span as typed, not as a computed value.
      std::string span = ShortestText(request.tempco->span);
      // ShortestText always writes '.', so the user's separator is put in afterwards; a span of
      // 12.5 with ',' gives "+12,5 C".
      std::replace(span.begin(), span.end(), '.', sep);
      const std::string hot = "+" + span + " C", cold = "-" + span + " C";
      const auto drift = [&](double atHot, double atCold) {
        return Significant(atHot, sep) + " MHz at " + hot + ", " + Significant(atCold, sep) +
               " MHz at " + cold;
      };
      worst.Row({"Low edge drift", drift(s.drift->lowAtHot, s.drift->lowAtCold)});
      worst.Row({"High edge drift", drift(s.drift->highAtHot, s.drift->highAtCold)});
    }
    worst.Write(out);
  }
}

}  // namespace lctune::window
