// The texts of a design as the command line and the designer write them: the
// shortest number text as the page writes it (printf and strtod, for a
// library without a floating-point to_chars) against to_chars itself, the
// tables in both forms, the padding design's table, the tuning curve's
// figures and the defaults both take.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "design/fault.h"
#include "design/varicap.h"
#include "report/design_text.h"

namespace lctune::report {
namespace {

TEST(ShortestText, ByPrintfIsToCharsDigitForDigit) {
  // A fixed seed makes every run draw the same values, so a mismatch found once is found again on
  // rerun.
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> uniform(-1e6, 1e6);
  const auto same = [](double value) {
    // Random bit patterns include infinities and NaNs, which both functions refuse by throwing
    // (tested below), so they are skipped here.
    if (!std::isfinite(value)) return;
    // ASSERT_EQ returns only from the lambda, so the loops go on with the next value; the
    // hex-float form prints the failing value's exact bits.
    ASSERT_EQ(ShortestTextByPrintf(value), ShortestText(value)) << std::hexfloat << value;
  };
  // Every exponent and pattern of bits, then the values a design shows:
  // whole, thousandths, preferred parts.
  for (int k = 0; k < 100000; ++k) same(std::bit_cast<double>(random()));
  // Each draw is checked three ways: as it comes, rounded to a whole number, and rounded to
  // thousandths, the shapes a design's figures take.
  for (int k = 0; k < 50000; ++k) {
    same(uniform(random));
    same(std::round(uniform(random)));
    same(std::round(uniform(random) * 1000) / 1000);
  }
  // Fixed edge values: both signed zeros, values with no short exact binary form such as 0.1 and
  // 4.7, powers of ten up to and past 1e22, the smallest subnormal, the largest finite double and
  // a 21-digit whole number.
  for (double value : {0.0, -0.0, 1.0, 82.0, 4.7, 0.1, 1e-5, 1e-7, 1e15, 1e16, 1e21, 1e22, 1e23,
                       5e-324, 1.7976931348623157e308, 123456789012345680000.0}) {
    same(value);
  }
}

// All three text functions throw std::domain_error for both infinities and for NaN, not only the
// two shortest-text ones.
TEST(ShortestText, RefusesWhatIsNotFinite) {
  for (double value : {INFINITY, -INFINITY, NAN}) {
    EXPECT_THROW(ShortestText(value), std::domain_error);
    EXPECT_THROW(ShortestTextByPrintf(value), std::domain_error);
    EXPECT_THROW(TypedText(value, ','), std::domain_error);
  }
}

// The six-digit rule, the user's separator, the units and the words for
// what is missing.
TEST(NumberTexts, SixDigitsTheSeparatorAndTheUnit) {
  // Each case holds text computed when the array is built, so a throw from any call ends the test
  // before any comparison is made.
  struct Case {
    std::string text, want;
  };
  // The range OutsideText names when the value is missing: with ',' both ends print with six
  // significant digits and a V.
  const std::pair<double, double> volts{0.5, 10};
  // Significant keeps six significant digits with trailing zeros (7.2 gives 7.20000, 0.5 gives
  // 0.500000); TypedText writes the shortest text; a nullopt gives the given word or the range
  // instead.
  const Case cases[] = {
      {Significant(7.2, '.'), "7.20000"},
      {Significant(0.5, '.'), "0.500000"},
      {Significant(41.09362960409999, ','), "41,0936"},
      {TypedText(4.7, ','), "4,7"},
      {TypedText(82, ','), "82"},
      {TypedText(0.125, '.'), "0.125"},
      {WithUnit(4.7, ',', "pF", "none"), "4,70000 pF"},
      {WithUnit(std::nullopt, ',', "pF", "none"), "none"},
      {OutsideText(2.5, volts, '.'), "2.50000 V"},
      {OutsideText(std::nullopt, volts, ','), "outside 0,500000 V..10,0000 V"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.want);
}

TEST(TextTable, PaddedOrTabbed) {
  using A = TextTable::Align;
  struct Case {
    const char* what;
    std::vector<A> align;
    std::vector<std::vector<std::string>> rows;
    TableForm form;
    std::string want;
  };
  // Rows of three, two and one cells: the first column is as wide as dddd, so a takes three pad
  // spaces plus the two-space gap, giving a followed by five spaces, then bb.
  const std::vector<std::vector<std::string>> ragged = {{"a", "bb", "c"}, {"dddd", "e"}, {"f"}};
  // An empty first cell and empty trailing cells, which padding must keep in place and tabs must
  // still separate.
  const std::vector<std::vector<std::string>> blanks = {{"", "exact", "E12"}, {"L", "", ""}};
  // Right alignment pads before the cell: in the second case column two is as wide as bb, so e
  // becomes a space and e, and dddd is followed by three spaces.
  const Case cases[] = {
      {"left by default, no space at a line's end",
       {},
       ragged,
       TableForm::Padded,
       "a     bb  c\ndddd  e\nf\n"},
      {"a right column padded before",
       {A::Left, A::Right},
       ragged,
       TableForm::Padded,
       "a     bb  c\ndddd   e\nf\n"},
      {"empty cells keep their column",
       {A::Left, A::Right, A::Right},
       blanks,
       TableForm::Padded,
       "   exact  E12\nL\n"},
      {"tabs between the cells as they are",
       {A::Left, A::Right},
       ragged,
       TableForm::Tabbed,
       "a\tbb\tc\ndddd\te\nf\n"},
      {"tabs keep empty cells",
       {A::Left, A::Right, A::Right},
       blanks,
       TableForm::Tabbed,
       "\texact\tE12\nL\t\t\n"},
  };
  // Write appends to the string it is given rather than replacing it, which the leading before
  // line checks.
  for (const Case& c : cases) {
    TextTable table(c.align);
    for (const auto& row : c.rows) table.Row(row);
    std::string text = "before\n";
    table.Write(text, c.form);
    EXPECT_EQ(text, "before\n" + c.want) << c.what;
  }
  // A table with no columns or rows, written in its default form, adds nothing.
  std::string padded;
  TextTable().Write(padded);
  EXPECT_EQ(padded, "");
}

// A padding design's table: the same cells in both forms, each figure of
// the design in its place.
class PadTable : public testing::Test {
 protected:
  // A pad design on the BB135 sample curve for a 7 to 7.2 MHz band; later tests read its
  // solutions, so an empty list stops here.
  void SetUp() override {
    curve_ = design::SampleCurve(*design::FindSample("BB135"), nullptr);
    request_.band = {7, 7.2};
    request_.Cs = 5;
    request_.L = 3;
    request_.V0 = 1;
    request_.V1 = 8;
    // The third tempco value, 2.5, is the span the drift line prints as +2,5 C and -2,5 C.
    request_.tempco = design::TempCo{50, -30, 2.5};
    design_ = design::DesignPads(curve_, request_);
    ASSERT_FALSE(design_.solutions.empty());
  }
  // A null label leaves the label out of the table; the tests pass both.
  std::string Text(TableForm form, const std::string* label, char separator = '.') const {
    return PadTableText(design_, request_, curve_, label, separator, form);
  }

  design::Curve curve_;
  design::PadRequest request_;
  design::PadDesign design_;
  const std::string label_ = "BB135";
};

// Splits each line on the regex (token index -1 yields the pieces between matches) and drops
// trailing empty pieces, since padded lines end trimmed while tabbed lines keep their trailing
// tabs.
std::vector<std::vector<std::string>> Cells(const std::string& text, const std::regex& between) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells(
        std::sregex_token_iterator(line.begin(), line.end(), between, -1),
        std::sregex_token_iterator());
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    lines.push_back(cells);
  }
  return lines;
}

TEST_F(PadTable, BothFormsHoldTheSameCells) {
  for (const std::string* label : {&label_, static_cast<const std::string*>(nullptr)}) {
    const std::string padded = Text(TableForm::Padded, label);
    const std::string tabbed = Text(TableForm::Tabbed, label);
    EXPECT_EQ(padded.back(), '\n');
    // No double space in the tabbed text means no cell holds one, so splitting the padded text on
    // runs of two or more spaces finds the same cells as splitting the tabbed text on tabs.
    EXPECT_EQ(tabbed.find("  "), std::string::npos) << tabbed;
    EXPECT_EQ(Cells(padded, std::regex("  +")), Cells(tabbed, std::regex("\t")));
  }
}

TEST_F(PadTable, EachFigureInItsPlace) {
  const std::string text = Text(TableForm::Tabbed, &label_, ',');
  // A line must appear whole between two newlines, so a line that only starts a longer one does
  // not pass; the first line has no newline before it, hence the prefix check below.
  const auto has = [&](const std::string& line) {
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\nin\n" << text;
  };
  has("Stray C\t5,00000 pF");
  // rfind from position 0 matches only at the start, making this a prefix test.
  EXPECT_EQ(text.rfind("Wanted band\t7,00000 .. 7,20000 MHz\n", 0), 0u) << text;
  has("Snapped to\tE12, " + std::string(design::kSnapRule));
  // Solutions are numbered from 1 in the order design_.solutions holds them.
  int number = 0;
  for (const auto& s : design_.solutions) {
    const std::string n = std::to_string(++number);
    has("Solution " + n + ": " + design::PadKindName(s.exact.kind));
    has("Trimmer\t" + WithUnit(s.exact.trimmer, ',', "pF", "none") + "\t" +
        WithUnit(s.snapped.trimmer, ',', "pF", "none"));
    has("Min f\t" + Significant(s.exact.TankWith(5).Frequency(design_.Cmax), ',') + " MHz\t" +
        Significant(s.snapped.minF, ',') + " MHz");
    // The exact column is V1 itself, 8 V; the snapped column goes through OutsideText with the V0
    // to V1 range.
    has("V at 7,20000 MHz\t8,00000 V\t" + OutsideText(s.snapped.vAtFmax, {1, 8}, ','));
    has("Worst low edge\t" + Significant(s.worst.lowEdge, ',') + " MHz");
    // The span as typed.
    has("Low edge drift\t" + Significant(s.drift->lowAtHot, ',') + " MHz at +2,5 C, " +
        Significant(s.drift->lowAtCold, ',') + " MHz at -2,5 C");
  }
  // Without a label the table has no V at line.
  EXPECT_EQ(Text(TableForm::Tabbed, nullptr).find("V at "), std::string::npos);
}

// CurveSamples copies each point's V, f and kvco in order; each point is given five figures, and
// only those three are compared.
TEST(CurveSamples, EachPointsVoltageFrequencyAndKvco) {
  struct Sample {
    double V, f, kvco;
  };
  design::TuneResult tune{};
  tune.points = {{1, 20, 25, 7, 0.3}, {2, 15, 20, 8, 0.2}};
  const std::vector<Sample> samples = CurveSamples(tune);
  ASSERT_EQ(samples.size(), tune.points.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].V, tune.points[i].V);
    EXPECT_EQ(samples[i].f, tune.points[i].f);
    EXPECT_EQ(samples[i].kvco, tune.points[i].kvco);
  }
}

// PointSpan gives the lowest and highest voltage among the points, here 0.5 and 10.
TEST(Defaults, TheVoltsAreThePointsSpan) {
  design::NamedVaricap varicap;
  varicap.points = {{0.5, 19}, {5, 8}, {10, 4.5}};
  EXPECT_EQ(PointSpan(varicap), (std::pair<double, double>{0.5, 10}));
}

// The name is read without regard to case (e24 passes); E7, an empty name and a trailing space
// each throw DesignFault, and ADD_FAILURE is reached only when nothing throws.
TEST(Defaults, ASeriesByItsName) {
  const std::pair<const char*, design::Series> named[] = {
      {"E6", design::Series::E6}, {"e24", design::Series::E24}, {"E192", design::Series::E192}};
  for (const auto& [name, series] : named) EXPECT_EQ(ReadSeries(name), series) << name;
  for (const char* wrong : {"E7", "", "E12 "}) {
    try {
      ReadSeries(wrong);
      ADD_FAILURE() << wrong;
    } catch (const design::DesignFault& e) {
      EXPECT_EQ(e.what(), std::string(wrong) + ": not E6 to E192");
    }
  }
}

// FallbackText appends why the curve is interpolated; NoSolutionText gives the design's reason, or
// no solution when the reason is empty.
TEST(Defaults, WhyACurveIsInterpolatedOrNoPartsPad) {
  design::NamedVaricap varicap;
  varicap.fallback = "no junction curve passes through the points";
  EXPECT_EQ(FallbackText(varicap),
            "no junction curve passes through the points; the curve is interpolated");
  design::PadDesign design{};
  EXPECT_EQ(NoSolutionText(design), "no solution");
  design.reason = "the swing is too small";
  EXPECT_EQ(NoSolutionText(design), "the swing is too small");
}

// Six figures in a fixed order, each with its unit; an unset Kvco ratio shows as none, and once
// set, the fifth figure prints as a bare number.
TEST(Figures, NamedInOrderWithTheirUnits) {
  design::TuneResult tune{};
  tune.minF = 7;
  tune.maxF = 7.25;
  tune.kvcoMin = 0.03;
  tune.kvcoMax = 0.1;
  tune.kvcoGeomean = 0.05;
  const std::vector<Figure> figures = TuneFigures(tune);
  std::vector<std::string> shown;
  for (const Figure& f : figures) shown.push_back(std::string(f.name) + ": " + FigureText(f, ','));
  const std::vector<std::string> want = {
      "Min f: 7,00000 MHz",       "Max f: 7,25000 MHz", "Kvco min: 0,0300000 MHz/V",
      "Kvco max: 0,100000 MHz/V", "Kvco ratio: none",   "Kvco geometric mean: 0,0500000 MHz/V",
  };
  EXPECT_EQ(shown, want);
  tune.kvcoRatio = 3.5;
  EXPECT_EQ(FigureText(TuneFigures(tune)[4], '.'), "3.50000");
}

}  // namespace
}  // namespace lctune::report
