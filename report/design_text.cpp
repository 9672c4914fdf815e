/*
 * Turns the designer's results into text. Numbers go through Significant, which gives six
 * significant digits, or through ShortestText, the fewest digits that read back to the same
 * double; the build picks either std::to_chars or a printf-and-strtod loop for the latter.
 * TextTable collects rows of cells and writes them either padded into columns or joined by tabs.
 * PadTableText appends the AboutPads table to one string, then for each solution a numbered
 * heading, its SolutionParts table and its SolutionWorst table.
 */
#include "report/design_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/number_text.h"
#include "design/fault.h"

namespace lctune::report {

// Only the digit count is fixed here; rounding and the separator are left to
// core::SignificantText.
std::string Significant(double value, char separator) {
  return core::SignificantText(value, kSignificantDigits, separator);
}

std::string ShortestTextByPrintf(double value) {
  // A NaN or infinity throws rather than yielding "nan" or "inf" text that could not be typed
  // back. The to_chars path checks the same way.
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  char text[40];
  int precision = 0;
  // Tries 1 to 17 significant digits in %e form and stops at the first that strtod reads back
  // equal. If no precision matches, text still holds the 17-digit form, which reads back to any
  // finite double. Example: 0.1 already matches at precision 0 as "1e-01".
  for (; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  const std::string scientific(text);
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  // Gathers the mantissa's digits, skipping the sign and the point, up to the 'e'.
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The exponent is read with its own sign, so "1.25e-03" gives -3.
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const std::string sign = negative ? "-" : "";
  std::string fixed;
  // A negative exponent needs -exponent-1 zeros after "0.". Example: digits "125" with exponent -3
  // give "0.00125".
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
    // A whole number in fixed notation is written exactly, as to_chars does.
    char whole[320];
    // This branch covers numbers with no fractional digits, such as 1e20 with digits "1" and
    // exponent 20. %.0f writes the double's exact integer, which can have up to 309 digits, hence
    // the 320-byte buffer. fabs is used because the sign is added at the end.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    fixed = whole;
  } else {
    // Splits the digits after exponent+1 of them. Example: 123.45 gives digits "12345" and
    // exponent 2, so "123" + "." + "45".
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  // The exponent always has at least two digits, as %e writes it: 5 becomes "e+05".
  if (exp.size() < 2) exp = "0" + exp;
  const std::string mantissa =
      digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
  const std::string sci = mantissa + (exponent < 0 ? "e-" : "e+") + exp;
  // The strict < chooses fixed on a tie. Example: 100 gives fixed "100" (3 characters) against
  // "1e+02" (5), so fixed wins. 1e20 gives a 21-character fixed form against "1e+20", so
  // scientific wins.
  return sign + (sci.size() < fixed.size() ? sci : fixed);
}

std::string ShortestText(double value) {
  // On Windows the static libstdc++'s to_chars brings some 170 KB of tables
  // into each program for this one call; the C runtime's printf is there.
#if !defined(__cpp_lib_to_chars) || defined(_WIN32)
  return ShortestTextByPrintf(value);
#else
  if (!std::isfinite(value)) throw std::domain_error("a result is not finite");
  char text[32];
  // to_chars with no format or precision writes the shortest text that reads back, with '.' as the
  // point. 32 bytes holds any such text for a double.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
#endif
}

std::string TypedText(double value, char separator) {
  std::string text = ShortestText(value);
  // Only the decimal point is replaced; an exponent's 'e' and sign stay as they are.
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

std::string WithUnit(const std::optional<double>& value, char separator, std::string_view unit,
                     std::string_view none) {
  // The `none` text is returned as given, with no unit added.
  return value ? Significant(*value, separator) + " " + std::string(unit) : std::string(none);
}

std::string OutsideText(const std::optional<double>& V, std::pair<double, double> volts,
                        char separator) {
  // When V is absent, the voltage range is printed in its place, first end then second, each in
  // six digits.
  return V ? Significant(*V, separator) + " V"
           : "outside " + Significant(volts.first, separator) + " V.." +
                 Significant(volts.second, separator) + " V";
}

void TextTable::Write(std::string& out, TableForm form) const {
  if (form == TableForm::Tabbed) {
    WriteTabbed(out);
  } else {
    WritePadded(out);
  }
}

void TextTable::WritePadded(std::string& out) const {
  // Rows may have different lengths, so the widths grow to the longest row. Each column is as wide
  // as its widest cell across all rows.
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Columns beyond those given in align_ are left-aligned.
      const bool right = i < align_.size() && align_[i] == Align::Right;
      // widths[i] is never less than this cell's size, so the subtraction cannot wrap.
      const std::string pad(widths[i] - row[i].size(), ' ');
      if (i > 0) line += "  ";
      // The last cell of a left-aligned column needs no padding after it.
      line += right ? pad + row[i] : row[i] + (i + 1 < row.size() ? pad : "");
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The line was trimmed just before, which also removes spaces that a last cell itself ended
    // with.
    out += line;
    out += '\n';
  }
}

void TextTable::WriteTabbed(std::string& out) const {
  // Nothing is trimmed or padded here: an empty cell still has its tab, so the columns keep their
  // places in a spreadsheet.
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '\t';
      out += row[i];
    }
    out += '\n';
  }
}

CurveSamples::CurveSamples(const design::TuneResult& tune) {
  points_.reserve(tune.points.size());
  // The points are copied into the private Point type. The conversion operator then needs only
  // that Sample can be brace-initialised from three doubles.
  for (const auto& p : tune.points) points_.push_back({p.V, p.f, p.kvco});
}

std::pair<double, double> PointSpan(const design::NamedVaricap& varicap) {
  // The range is the V of the first point and the V of the last, so points must not be empty.
  return {varicap.points.front().V, varicap.points.back().V};
}

design::Series ReadSeries(std::string_view name) {
  const std::optional<design::Series> series = design::SeriesNamed(name);
  // A name that SeriesNamed does not know throws, with the name quoted at the start of the
  // message.
  if (!series) throw design::DesignFault(std::string(name) + ": not E6 to E192");
  return *series;
}

std::string FallbackText(const design::NamedVaricap& varicap) {
  return varicap.fallback + "; the curve is interpolated";
}

std::string NoSolutionText(const design::PadDesign& design) {
  // A design with an empty reason falls back to the fixed words "no solution".
  return design.reason.empty() ? "no solution" : design.reason;
}

std::vector<Figure> TuneFigures(const design::TuneResult& tune) {
  // The figures come in this fixed order. The ratio has an empty unit, so FigureText adds none.
  return {{"Min f", tune.minF, "MHz"},         {"Max f", tune.maxF, "MHz"},
          {"Kvco min", tune.kvcoMin, "MHz/V"}, {"Kvco max", tune.kvcoMax, "MHz/V"},
          {"Kvco ratio", tune.kvcoRatio, ""},  {"Kvco geometric mean", tune.kvcoGeomean, "MHz/V"}};
}

std::string FigureText(const Figure& figure, char separator) {
  // An empty optional gives "none" with no unit, matching WithUnit's wording.
  if (!figure.value) return "none";
  std::string text = Significant(*figure.value, separator);
  if (!figure.unit.empty()) text += " " + std::string(figure.unit);
  return text;
}

namespace {

// The band, the varicap or capacitor, the stray C and the snap rule.
TextTable AboutPads(const design::PadDesign& design, const design::PadRequest& request,
                    const design::Curve& curve, const std::string* varicapLabel, char sep) {
  TextTable about;
  about.Row({"Wanted band", Significant(request.band.fmin, sep) + " .. " +
                                Significant(request.band.fmax, sep) + " MHz"});
  // A null label means a plain capacitor, which has no volts. Its row then shows only the C range;
  // otherwise Cmax is shown at V0 and Cmin at V1.
  if (varicapLabel != nullptr) {
    about.Row({"Varicap", *varicapLabel + ", " + design::ModelName(curve.model()) + ": " +
                              Significant(design.Cmax, sep) + " pF at " +
                              Significant(request.V0, sep) + " V .. " +
                              Significant(design.Cmin, sep) + " pF at " +
                              Significant(request.V1, sep) + " V"});
  } else {
    about.Row({"Capacitor",
               Significant(design.Cmin, sep) + " .. " + Significant(design.Cmax, sep) + " pF"});
  }
  about.Row({"Stray C", Significant(request.Cs, sep) + " pF"});
  about.Row(
      {"Snapped to", std::string(design::SeriesName(request.series)) + ", " + design::kSnapRule});
  // The note row appears only when the design carries a reason.
  if (!design.reason.empty()) about.Row({"Note", design.reason});
  return about;
}

// One solution's parts and band, exact beside snapped.
TextTable SolutionParts(const design::DesignedSolution& s, const design::PadDesign& design,
                        const design::PadRequest& request, bool volts, char sep) {
  const std::pair<double, double> range{request.V0, request.V1};
  // The exact parts are made into a tank with the stray C, so the exact column's frequencies can
  // be computed here.
  const design::Tank exact = s.exact.TankWith(request.Cs);
  using A = TextTable::Align;
  TextTable table({A::Left, A::Right, A::Right});
  // The header row leaves the label column blank and names the snapped column after its preferred
  // series.
  table.Row({"", "exact", design::SeriesName(s.snapped.series)});
  table.Row({"Trimmer", WithUnit(s.exact.trimmer, sep, "pF", "none"),
             WithUnit(s.snapped.trimmer, sep, "pF", "none")});
  table.Row({"Padder", WithUnit(s.exact.padder, sep, "pF", "none"),
             WithUnit(s.snapped.padder, sep, "pF", "none")});
  table.Row({"L", Significant(s.exact.L, sep) + " uH", Significant(s.exact.L, sep) + " uH"});
  // Min f comes from the largest capacitance, Cmax, and max f from Cmin.
  table.Row({"Min f", Significant(exact.Frequency(design.Cmax), sep) + " MHz",
             Significant(s.snapped.minF, sep) + " MHz"});
  table.Row({"Max f", Significant(exact.Frequency(design.Cmin), sep) + " MHz",
             Significant(s.snapped.maxF, sep) + " MHz"});
  if (volts) {
    // The exact column shows the voltage range's ends. The snapped column shows the computed
    // voltage, or the "outside" text when the band's end falls beyond the range.
    table.Row({"V at " + Significant(request.band.fmin, sep) + " MHz",
               Significant(range.first, sep) + " V", OutsideText(s.snapped.vAtFmin, range, sep)});
    table.Row({"V at " + Significant(request.band.fmax, sep) + " MHz",
               Significant(range.second, sep) + " V", OutsideText(s.snapped.vAtFmax, range, sep)});
  }
  return table;
}

// The snapped design at the corners, and its drift.
TextTable SolutionWorst(const design::DesignedSolution& s, const design::PadRequest& request,
                        char sep) {
  TextTable worst;
  worst.Row({"Worst low edge", Significant(s.worst.lowEdge, sep) + " MHz"});
  worst.Row({"Worst high edge", Significant(s.worst.highEdge, sep) + " MHz"});
  worst.Row({"Covered", s.worst.covered ? "yes" : "no"});
  // The drift rows appear only when the solution has drift. They read request.tempco, so tempco
  // must be set whenever drift is.
  if (s.drift) {
    // The span as typed, not as a computed value.
    const std::string span = TypedText(request.tempco->span, sep);
    // The span text is shown as typed, e.g. span 25 gives "+25 C" and "-25 C".
    const std::string hot = "+" + span + " C", cold = "-" + span + " C";
    const auto drift = [&](double atHot, double atCold) {
      return Significant(atHot, sep) + " MHz at " + hot + ", " + Significant(atCold, sep) +
             " MHz at " + cold;
    };
    worst.Row({"Low edge drift", drift(s.drift->lowAtHot, s.drift->lowAtCold)});
    worst.Row({"High edge drift", drift(s.drift->highAtHot, s.drift->highAtCold)});
  }
  return worst;
}

}  // namespace

std::string PadTableText(const design::PadDesign& design, const design::PadRequest& request,
                         const design::Curve& curve, const std::string* varicapLabel,
                         char separator, TableForm form) {
  std::string text;
  // Every table is appended to the same string in the chosen form, so the padded columns line up
  // only within each table.
  AboutPads(design, request, curve, varicapLabel, separator).Write(text, form);
  int number = 0;
  for (const auto& s : design.solutions) {
    // Solutions are numbered from 1. A blank line comes before each heading.
    text += "\nSolution " + std::to_string(++number) + ": " + design::PadKindName(s.exact.kind);
    text += '\n';
    SolutionParts(s, design, request, varicapLabel != nullptr, separator).Write(text, form);
    SolutionWorst(s, request, separator).Write(text, form);
  }
  return text;
}

}  // namespace lctune::report
