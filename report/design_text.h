// The designer's results as a person reads them, written the same way by the
// command line and by the designer window: six significant digits with the
// user's separator, tables padded into columns or joined by tabs, the padding
// design's table, the tuning curve's figures and the defaults both take.
// Strings only: the page that links the designer needs no streams for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/inputs.h"
#include "design/pad_design.h"
#include "design/preferred.h"
#include "design/tuning.h"

namespace lctune::report {

// A part's value, a band's edge, a Kvco: six significant digits, enough to
// buy a part by and few enough to read.
inline constexpr int kSignificantDigits = 6;

// A design value for a person: kSignificantDigits, the user's separator.
std::string Significant(double value, char separator);
// The shortest text that reads back to the same double, '.' always, as
// std::to_chars writes it: the fewest digits, then fixed or scientific
// notation, whichever is shorter (fixed on a tie).
std::string ShortestText(double value);
// The same from printf and strtod, for a library without a floating-point
// to_chars (Emscripten's) and on Windows; ShortestText is this there.
std::string ShortestTextByPrintf(double value);
// A value as the user would type it back: ShortestText with the user's
// separator.
std::string TypedText(double value, char separator);
// "4.70000 pF", or `none` where there is no value.
std::string WithUnit(const std::optional<double>& value, char separator, std::string_view unit,
                     std::string_view none);
// "2.50000 V", or "outside 0.500000 V..10.0000 V" where the band's end lies
// beyond the voltage range.
std::string OutsideText(const std::optional<double>& V, std::pair<double, double> volts,
                        char separator);

// How a table's rows are laid out: padded into columns two spaces apart, as
// a terminal shows them; or the cells joined by tabs, for a window's memo
// that a spreadsheet takes.
enum class TableForm { Padded, Tabbed };

// Rows of cells.
class TextTable {
 public:
  enum class Align { Left, Right };
  explicit TextTable(std::vector<Align> align = {}) : align_(std::move(align)) {}
  void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  // Appends every row to `out`, each ended by '\n'. Padded: each column as
  // wide as its widest cell, aligned by `align` (left where it says none), no
  // space at a line's end. Tabbed: the cells as they are, '\t' between them.
  void Write(std::string& out, TableForm form = TableForm::Padded) const;

 private:
  void WritePadded(std::string& out) const;
  void WriteTabbed(std::string& out) const;

  std::vector<Align> align_;
  std::vector<std::vector<std::string>> rows_;
};

// The tuning curve's points as the picture takes them: V, f and Kvco, into
// the picture's own sample type (a window's, which this room does not see).
class CurveSamples {
 public:
  explicit CurveSamples(const design::TuneResult& tune);
  template <typename Sample>
  operator std::vector<Sample>() const {
    std::vector<Sample> samples;
    samples.reserve(points_.size());
    for (const Point& p : points_) samples.push_back({p.V, p.f, p.kvco});
    return samples;
  }

 private:
  struct Point {
    double V, f, kvco;
  };
  std::vector<Point> points_;
};

// The varicap's range where none is given: the span of its points.
std::pair<double, double> PointSpan(const design::NamedVaricap& varicap);

// The preferred series a name means, E6 to E192 in any case; DesignFault
// "NAME: not E6 to E192" otherwise. The command line words the name as
// typed; the designer quotes its box's text, as its other faults do.
design::Series ReadSeries(std::string_view name);

// Why a varicap's curve is interpolated where the junction fit fell back
// (`varicap.fallback` not empty).
std::string FallbackText(const design::NamedVaricap& varicap);

// Why a padding design has no solution: its reason, or "no solution".
std::string NoSolutionText(const design::PadDesign& design);

// The tuning table's columns; the designer's memo has all but C total.
inline constexpr std::string_view kTuneColumns[] = {"V (V)", "C (pF)", "C total (pF)", "f (MHz)",
                                                    "Kvco (MHz/V)"};

// A figure of a tuning curve; no value where Kvco reaches 0 within the range
// (a ratio or a mean), no unit for the ratio.
struct Figure {
  std::string_view name;
  std::optional<double> value;
  std::string_view unit;
};
// Min f, Max f, Kvco min, Kvco max, Kvco ratio, Kvco geometric mean. The
// designer shows the curve's model among them; the command line names it
// beside the varicap.
std::vector<Figure> TuneFigures(const design::TuneResult& tune);
// "7.00000 MHz", "2.50000" for the ratio, "none" where there is no value.
// The designer's boxes take the value alone, with the unit as a label.
std::string FigureText(const Figure& figure, char separator);

// A padding design with one solution or more: the wanted band, the varicap
// (`varicapLabel`; null for a variable capacitor, whose volts mean nothing),
// every solution exact and snapped with its worst case and drift; each line
// ended by '\n'.
std::string PadTableText(const design::PadDesign& design, const design::PadRequest& request,
                         const design::Curve& curve, const std::string* varicapLabel,
                         char separator, TableForm form);

}  // namespace lctune::report
