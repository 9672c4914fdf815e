// The designer's results as a person reads them, written the same way by the
// command line and by the designer window: six significant digits with the
// user's separator, tables padded into columns, the padding design's table.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/pad_design.h"
#include "design/tuning.h"
#include "window/tuning_plot.h"

namespace lctune::window {

// A design value for a person: six significant digits, the user's separator.
std::string Significant(double value, char separator);
// The shortest text that reads back to the same double, '.' always, as
// std::to_chars writes it: the fewest digits, then fixed or scientific
// notation, whichever is shorter (fixed on a tie).
std::string ShortestText(double value);
// The same from printf and strtod, for a library without a floating-point
// to_chars (Emscripten's); ShortestText is this there.
std::string ShortestTextByPrintf(double value);
// "4.70000 pF", or `none` where there is no value.
std::string WithUnit(const std::optional<double>& value, char separator, std::string_view unit,
                     std::string_view none);
// "2.50000 V", or "outside 0.500000 V..10.0000 V" where the band's end lies
// beyond the voltage range.
std::string OutsideText(const std::optional<double>& V, std::pair<double, double> volts,
                        char separator);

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

// The tuning curve's points as the picture takes them.
std::vector<CurveSample> CurveSamples(const design::TuneResult& tune);

// A padding design with one solution or more: the wanted band, the varicap
// (`varicapLabel`; null for a variable capacitor, whose volts mean nothing),
// every solution exact and snapped with its worst case and drift.
void WritePadTable(std::ostream& out, const design::PadDesign& design,
                   const design::PadRequest& request, const design::Curve& curve,
                   const std::string* varicapLabel, char separator);

}  // namespace lctune::window
