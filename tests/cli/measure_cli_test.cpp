// lctune-cli measure as a user runs it: the built program, its output,
// messages and exit code. Every figure of the golden texts is the MPFR
// oracle's (tests/design_oracle/measure_oracle.h), read back out of the
// golden text and compared, so that a golden copied from a wrong program
// fails here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design_oracle/design_oracle.h"
#include "design_oracle/measure_oracle.h"
#include "run_cli.h"

namespace {

using design_oracle::Big;
using Json = nlohmann::json;
using Args = std::vector<std::string>;

using lctune::testing_cli::Contents;
using lctune::testing_cli::Result;
using lctune::testing_cli::Shown;

// Each test runs the built program through this call and reads its exit code, standard output and
// standard error from the Result's code, out and err.
Result Cli(const Args& args) {
  return lctune::testing_cli::RunCli(args);
}

// The oracle's values for readings and errors as the case file lists them:
// L Cs, then hasSrf srf hasLsd Lsd hasCssd Cssd hasLb Lb hasCsb Csb, then
// each reading's hasResidual residual.
struct Oracle {
  // The readings as typed, f in MHz and C in pF, one entry per reading, so f.size() is the reading
  // count the tests below go by.
  std::vector<double> f, C;
  // The oracle's results flat, in the order of the comment above: 0 is L, 1 the stray C, then flag
  // and value pairs at 2 and 3 (self-resonance), 4 and 5, 6 and 7, 8 and 9, 10 and 11, and from 12
  // one flag and value pair per reading.
  std::vector<Big> v;
  // Takes the index of a flag, not of a value: a zero flag means the figure does not exist and
  // gives nullopt, otherwise the value one place on. In the third golden the self-resonance flag
  // at 2 is zero, so At(2) is empty and the table reads "none".
  std::optional<Big> At(std::size_t flag) const {
    if (v[flag].Sign() == 0) return std::nullopt;
    return v[flag + 1];
  }
  // Residual flags start after L, the stray C and five flag and value pairs, so reading 1 (the
  // second) has its flag at 14 and its value at 15.
  std::optional<Big> Residual(std::size_t i) const { return At(12 + 2 * i); }
};

// Builds the oracle's input as one list of Big: the four instrument values, the reading count,
// then f and C of each reading in turn, so readings must hold whole f, C pairs. In errors, [0]
// says whether instruments are given, [1] is the counter's ppm, a nonzero [2] picks per cent over
// pF, and [3] is the capacitor tolerance; the default {0, 0, 1, 0} is a run without instruments.
Oracle Exact(std::vector<double> readings, std::vector<double> errors = {0, 0, 1, 0}) {
  Oracle o;
  std::vector<Big> x;
  for (double e : errors) x.emplace_back(e);
  // Half the flattened list is the count: {2, 18, 1, 81} gives 2.
  x.emplace_back(static_cast<double>(readings.size() / 2));
  for (std::size_t i = 0; i < readings.size(); i += 2) {
    o.f.push_back(readings[i]);
    o.C.push_back(readings[i + 1]);
    x.emplace_back(readings[i]);
    x.emplace_back(readings[i + 1]);
  }
  const design_oracle::Exact e = design_oracle::MeasureFit(x);
  // Every case here has a fit; one without would fail the test, yet its values are still copied so
  // the caller goes on.
  EXPECT_TRUE(e.Exists());
  o.v = e.values;
  return o;
}

// Six significant digits with a '.' point, as the program prints: 301.551, 18.0000 or 0.0220516.
std::string Six(double value) {
  return design_oracle::SignificantText(value, 6, '.');
}
std::string Six(const Big& value) {
  // The exact value is first made a double by design_oracle::Nearest, so the text is what printing
  // that double gives.
  return Six(design_oracle::Nearest(value));
}
// An absent figure reads "none" with no unit, as the third golden's self-resonance does.
std::string Six(const std::optional<Big>& value, const std::string& unit) {
  return value ? Six(*value) + " " + unit : "none";
}

// The first table's rows by label (two spaces end a label), the second's
// cells.
struct Golden {
  // Value text keyed by label: "Self-resonance  5.29150 MHz" gives "Self-resonance" and "5.29150
  // MHz".
  std::map<std::string, std::string> rows;
  // Whitespace-split cells of each line after the first blank line; points[0] is the header, split
  // into words, and reading i follows as points[i + 1].
  std::vector<std::vector<std::string>> points;
};

// The first blank line ends the first table; any later blank line is skipped. Each first-table
// line needs a two-space gap: without one, find gives npos and the second substr throws
// std::out_of_range.
Golden Read(const std::string& text) {
  Golden g;
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      first = false;
      continue;
    }
    if (first) {
      const auto gap = line.find("  ");
      // Skipping every space after the gap lets labels of any width line up: "L
      // 301.551 uH" still reads "301.551 uH".
      g.rows[line.substr(0, gap)] = line.substr(line.find_first_not_of(' ', gap));
      continue;
    }
    std::istringstream cells(line);
    std::vector<std::string> row;
    for (std::string cell; cells >> cell;) row.push_back(cell);
    g.points.push_back(row);
  }
  return g;
}

// Each case holds the arguments, the same readings as f, C pairs in MHz and pF, the instruments in
// Exact's order and the program's whole expected standard output. The first checks by hand: (81 +
// Cs) = 4 (18 + Cs) gives Cs = 3 pF, L = 1 / ((2 pi 1 MHz)^2 84 pF) = 301.551 uH, and Cs alone
// resonates at 1 MHz times sqrt(84 / 3) = 5.29150 MHz.
const struct GoldenCase {
  const char* name;
  Args args;
  std::vector<double> readings, errors;
  const char* out;
} kGoldens[] = {
    {"two readings",
     {"measure", "--at", "2M:18p,1M:81p"},
     {2, 18, 1, 81},
     {0, 0, 1, 0},
     "L               301.551 uH\n"
     "Stray C         3.00000 pF\n"
     "Self-resonance  5.29150 MHz\n"
     "\n"
     "f (MHz)   C (pF)\n"
     "2.00000  18.0000\n"
     "1.00000  81.0000\n"},
    {"a coil read with four capacitors, with the instruments' errors",
     {"measure", "--at", "10.009M:47p,7.1406M:100p,4.8619M:220p,3.3702M:470p", "--counter-ppm",
      "20", "--c-tolerance", "1%"},
     {10.009, 47, 7.1406, 100, 4.8619, 220, 3.3702, 470},
     {1, 20, 1, 1},
     "L                         4.67934 uH\n"
     "Stray C                   7.19889 pF\n"
     "Self-resonance            27.4218 MHz\n"
     "L standard error          0.0220516 uH\n"
     "Stray C standard error    1.27711 pF\n"
     "Instruments               counter 20 ppm, capacitors 1 %\n"
     "L instrument error        \u00b10.0632764 uH\n"
     "Stray C instrument error  \u00b12.58808 pF\n"
     "Propagation               first order: each reading's worst effect, summed\n"
     "\n"
     "f (MHz)   C (pF)  Residual (Hz)\n"
     "10.0090  47.0000        15149.4\n"
     "7.14060  100.000        34474.0\n"
     "4.86190  220.000       -19281.3\n"
     "3.37020  470.000        2151.53\n"},
    {"the same coil, its capacitors read through leads of 9 pF",
     {"measure", "--at", "10.009M:56p,7.1406M:109p,4.8619M:229p,3.3702M:479p", "--c-tolerance",
      "0.25pF"},
     {10.009, 56, 7.1406, 109, 4.8619, 229, 3.3702, 479},
     {1, 0, 0, 0.25},
     "L                         4.67934 uH\n"
     "Stray C                   -1.80111 pF\n"
     "Self-resonance            none\n"
     "L standard error          0.0220516 uH\n"
     "Stray C standard error    1.27711 pF\n"
     "Instruments               counter 0 ppm, capacitors 0.25 pF\n"
     "L instrument error        \u00b10.00594566 uH\n"
     "Stray C instrument error  \u00b10.390924 pF\n"
     "Propagation               first order: each reading's worst effect, summed\n"
     "Note                      the stray C is negative: the capacitance readings include about "
     "1.80111 pF that the tank does not see (a meter's leads, say); no self-resonance\n"
     "\n"
     "f (MHz)   C (pF)  Residual (Hz)\n"
     "10.0090  56.0000        15149.4\n"
     "7.14060  109.000        34474.0\n"
     "4.86190  229.000       -19281.3\n"
     "3.37020  479.000        2151.53\n"},
};

// Every figure of a golden is first proven the oracle's, and only then must the program print that
// golden byte for byte, with exit code 0 and nothing on standard error.
TEST(MeasureCli, GoldenTablesAreTheOraclesFigures) {
  for (const GoldenCase& c : kGoldens) {
    const Oracle o = Exact(c.readings, c.errors);
    const Golden g = Read(c.out);
    EXPECT_EQ(g.rows.at("L"), Six(o.v[0]) + " uH") << c.name;
    EXPECT_EQ(g.rows.at("Stray C"), Six(o.v[1]) + " pF") << c.name;
    EXPECT_EQ(g.rows.at("Self-resonance"), Six(o.At(2), "MHz")) << c.name;
    // Two readings fix L and the stray C exactly, so there is no spread: no standard error rows
    // and no residual column, which more readings bring.
    const bool spread = o.f.size() > 2;
    EXPECT_EQ(g.rows.count("L standard error"), spread ? 1u : 0u) << c.name;
    if (spread) {
      EXPECT_EQ(g.rows.at("L standard error"), Six(*o.At(4)) + " uH") << c.name;
      EXPECT_EQ(g.rows.at("Stray C standard error"), Six(*o.At(6)) + " pF") << c.name;
    }
    // Instrument error rows are compared only when the oracle has them (flag 8); their absence
    // otherwise is not checked.
    if (o.At(8)) {
      EXPECT_EQ(g.rows.at("L instrument error"), "\u00b1" + Six(*o.At(8)) + " uH") << c.name;
      EXPECT_EQ(g.rows.at("Stray C instrument error"), "\u00b1" + Six(*o.At(10)) + " pF") << c.name;
    }
    // A negative stray C must be quoted by size in the note: -1.80111 pF in the third golden gives
    // "about 1.80111 pF".
    if (o.v[1].Sign() < 0) {
      EXPECT_NE(g.rows.at("Note").find("about " + Six(-o.v[1]) + " pF"), std::string::npos);
    }
    // One row more than readings for the header line, whose cells are not compared.
    ASSERT_EQ(g.points.size(), o.f.size() + 1) << c.name;
    for (std::size_t i = 0; i < o.f.size(); ++i) {
      const auto& row = g.points[i + 1];
      // Each reading's row has f and C, and the residual as a third cell when there is a spread.
      ASSERT_EQ(row.size(), spread ? 3u : 2u) << c.name;
      EXPECT_EQ(row[0], Six(o.f[i])) << c.name;
      EXPECT_EQ(row[1], Six(o.C[i])) << c.name;
      if (spread) {
        EXPECT_EQ(row[2], Six(*o.Residual(i))) << c.name;
      }
    }
    const auto r = Cli(c.args);
    EXPECT_EQ(r.code, 0) << Shown(c.args) << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << Shown(c.args);
    EXPECT_EQ(r.err, "") << Shown(c.args);
  }
}

// The README's example and the manual page's are goldens above, line for
// line, so that their figures are the oracle's too.
TEST(MeasureCli, TheDocumentedExamplesAreGoldens) {
  // Prefixes every non-empty line and leaves blank lines bare, so the indented golden matches a
  // README block whose blank line has no trailing spaces.
  const auto indented = [](const std::string& text, const std::string& by) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      out += (line.empty() ? "" : by + line) + "\n";
    }
    return out;
  };
  const std::string readme = Contents(LCTUNE_README);
  EXPECT_NE(readme.find(indented(kGoldens[1].out, "    ")), std::string::npos)
      << "the README's example is not the golden of " << kGoldens[1].name;
  std::string page = Contents(LCTUNE_MAN_PAGE);
  // Drops the backslash of each "\-", roff's escaped hyphen, so the page's "\-\-at" reads "--at"
  // as the command does.
  for (std::size_t p; (p = page.find("\\-")) != std::string::npos;) page.erase(p, 1);
  // The page must show the command and then the first golden straight after it, with no line
  // between.
  EXPECT_NE(page.find("$ lctune-cli measure --at 2M:18p,1M:81p\n" + std::string(kGoldens[0].out)),
            std::string::npos)
      << "the manual page's example is not the golden of " << kGoldens[0].name;
}

// Each JSON number within 2 units in the last place of the oracle's, null
// where there is none.
void ExpectNear(const Json& got, const std::optional<Big>& exact, const std::string& what) {
  // A figure the oracle lacks must be null in the JSON.
  if (!exact) {
    EXPECT_TRUE(got.is_null()) << what << ": " << got;
    return;
  }
  ASSERT_TRUE(got.is_number()) << what << ": " << got;
  EXPECT_LE(design_oracle::Ulps(got.get<double>(), *exact), 2) << what << ": " << got;
}

// Each golden's command again with --json; figures the oracle has are compared within 2 units in
// the last place, and those it lacks must be null.
TEST(MeasureCli, JsonGivesEveryFigureOrNull) {
  for (const GoldenCase& c : kGoldens) {
    Args args = c.args;
    args.push_back("--json");
    const auto r = Cli(args);
    ASSERT_EQ(r.code, 0) << Shown(args) << "\n" << r.err;
    // The whole standard output must be one JSON document, or parse throws and the test fails.
    const Json j = Json::parse(r.out);
    const Oracle o = Exact(c.readings, c.errors);
    ExpectNear(j["l_uh"], o.v[0], "l_uh");
    ExpectNear(j["stray_pf"], o.v[1], "stray_pf");
    ExpectNear(j["srf_mhz"], o.At(2), "srf_mhz");
    ExpectNear(j["l_uh_sd"], o.At(4), "l_uh_sd");
    ExpectNear(j["stray_pf_sd"], o.At(6), "stray_pf_sd");
    ExpectNear(j["l_uh_instrument"], o.At(8), "l_uh_instrument");
    ExpectNear(j["stray_pf_instrument"], o.At(10), "stray_pf_instrument");
    ASSERT_EQ(j["points"].size(), o.f.size());
    for (std::size_t i = 0; i < o.f.size(); ++i) {
      const Json& p = j["points"][i];
      // The readings come back as the doubles typed, compared exactly: "2M" as 2 MHz, "18p" as 18
      // pF.
      EXPECT_EQ(p["f_mhz"].get<double>(), o.f[i]);
      EXPECT_EQ(p["c_pf"].get<double>(), o.C[i]);
      ExpectNear(p["residual_hz"], o.Residual(i), "residual_hz");
    }
    // The note is written when the stray C is zero or below, not only below; the table test covers
    // only the negative case.
    EXPECT_EQ(j["note"].is_string(), o.v[1].Sign() <= 0) << j["note"];
    // The propagation text comes only with instruments given (errors[0]).
    EXPECT_EQ(j["propagation"].is_string(), c.errors[0] != 0);
    const Json& in = j["inputs"];
    // Of the two tolerance keys one carries the value and the other is null: {1, 20, 1, 1} puts 1
    // under c_tolerance_percent, {1, 0, 0, 0.25} puts 0.25 under c_tolerance_pf.
    if (c.errors[0] != 0) {
      EXPECT_EQ(in["counter_ppm"].get<double>(), c.errors[1]);
      EXPECT_EQ(in[c.errors[2] != 0 ? "c_tolerance_percent" : "c_tolerance_pf"].get<double>(),
                c.errors[3]);
      EXPECT_TRUE(in[c.errors[2] != 0 ? "c_tolerance_pf" : "c_tolerance_percent"].is_null());
    } else {
      // Without instruments all three inputs are null, the counter's ppm as well.
      EXPECT_TRUE(in["counter_ppm"].is_null() && in["c_tolerance_percent"].is_null() &&
                  in["c_tolerance_pf"].is_null());
    }
  }
}

// With --csv the program writes a header and exactly one record of seven summary figures; a third
// line of any kind fails the test.
TEST(MeasureCli, CsvIsOneRecordOfTheResults) {
  for (const GoldenCase& c : kGoldens) {
    Args args = c.args;
    args.push_back("--csv");
    const auto r = Cli(args);
    ASSERT_EQ(r.code, 0) << Shown(args) << "\n" << r.err;
    std::istringstream lines(r.out);
    std::string header, record, more;
    std::getline(lines, header);
    std::getline(lines, record);
    EXPECT_FALSE(std::getline(lines, more));
    EXPECT_EQ(header,
              "L (uH),Stray C (pF),Self-resonance (MHz),L standard error (uH),"
              "Stray C standard error (pF),L instrument error (uH),Stray C instrument error (pF)");
    std::vector<std::string> fields;
    // The extra comma makes getline yield the final empty field, which it drops otherwise, so a
    // record ending in an absent figure still gives seven fields.
    std::istringstream cells(record + ",");
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 7u) << record;
    const Oracle o = Exact(c.readings, c.errors);
    // In the header's order: L, stray C, self-resonance, the two standard errors and the two
    // instrument errors.
    const std::optional<Big> want[] = {o.v[0],  o.v[1],  o.At(2), o.At(4),
                                       o.At(6), o.At(8), o.At(10)};
    for (std::size_t k = 0; k < 7; ++k) {
      // An absent figure is an empty field: two readings leave the four error fields empty, and
      // the third golden leaves self-resonance empty.
      if (!want[k]) {
        EXPECT_EQ(fields[k], "") << k;
        continue;
      }
      // The shortest text that reads back: the double itself.
      EXPECT_LE(design_oracle::Ulps(std::strtod(fields[k].c_str(), nullptr), *want[k]), 2)
          << k << ": " << fields[k];
    }
  }
}

// Exit code 1 for readings the program reads but will not fit, 2 for a command line it cannot
// read; either way nothing goes to standard output.
TEST(MeasureCli, AReasonExitsOneABadCommandLineTwo) {
  const struct {
    Args args;
    int code;
    const char* says;
  } cases[] = {
      {{"measure", "--at", "1M:18p,2M:81p"}, 1, "f rises with C: 1.00000 MHz at 18.0000 pF"},
      {{"measure", "--at", "2M:18p,1M:18p"}, 1, "both readings are at 18.0000 pF"},
      {{"measure", "--at", "2M:18p"}, 1, "one reading only (2.00000 MHz at 18.0000 pF)"},
      {{"measure", "--at", "2M:18p,0:81p"}, 1, "reading 2 (0.00000 MHz at 81.0000 pF)"},
      {{"measure", "--at", "2M:18p,1M:-1p"}, 1, "C must be above 0 pF"},
      {{"measure", "--at", "1M:1p,1M:2p,31.6228k:100p"}, 1, "no resonance at 1.00000 pF"},
      {{"measure"}, 2, "--at is required"},
      {{"measure", "--at", "x"}, 2, "--at: \"x\": a reading is f:C"},
      {{"measure", "--at", "18p:2M,81p:1M"},
       2,
       "--at: \"18p:2M\": a reading is f:C, the frequency"},
      {{"measure", "--at", "2M:18p,1M:81p", "--counter-ppm", "5%"}, 2, "--counter-ppm: 5%"},
      {{"measure", "--at", "2M:18p,1M:81p", "--c-tolerance", "1uH"}, 2, "--c-tolerance: 1uH"},
      {{"measure", "--at", "2M:18p,1M:81p", "--c-tolerance", "100"}, 2, "below 100 %"},
      {{"measure", "--at", "2M:18p,1M:81p", "--json", "--csv"}, 2, "excludes"},
      {{"measur"},
       2,
       "measur: not a command (freqs, stray, caps, inductance, varicaps, varicap, "
       "tune, pad, parts, measure)"},
  };
  for (const auto& c : cases) {
    const auto r = Cli(c.args);
    EXPECT_EQ(r.code, c.code) << Shown(c.args) << "\n" << r.err;
    EXPECT_EQ(r.out, "") << Shown(c.args);
    // rfind from position 0 tests only whether the message starts with the prefix.
    EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << Shown(c.args) << "\n" << r.err;
  }
}

TEST(MeasureCli, HelpNamesEveryOptionAndTheirUnits) {
  const auto r = Cli({"measure", "--help"});
  EXPECT_EQ(r.code, 0);
  // The option names, their units and the propagation method must all appear in the subcommand's
  // help.
  for (const char* says : {"Usage: lctune-cli measure", "--at", "--counter-ppm", "ppm",
                           "--c-tolerance", "per cent", "pF on each", "first order"}) {
    EXPECT_NE(r.out.find(says), std::string::npos) << says << "\n" << r.out;
  }
  // The top-level help must name the measure subcommand; its exit code is not checked.
  EXPECT_NE(Cli({"--help"}).out.find("measure"), std::string::npos);
}

// Whatever is typed: an exit code of 0, 1 or 2, a message for 1 and 2, and
// never a non-number the program wrote.
TEST(MeasureCli, AnyReadingsEndWithAnExitCodeAndNoNonNumber) {
  // Readings at the ends of the double range, subnormals, non-numbers, empty or wrongly separated
  // fields, repeats, near-equal values and bytes that are not text.
  const std::vector<std::string> odd = {"1e308:1e-300,1e-308:1e300",
                                        "1e-320:1,1e-321:2",
                                        "nan:1,1:2",
                                        "inf:1,1:2",
                                        "1:inf,2:1",
                                        ":,:",
                                        ";;",
                                        "1:1;2:2;3:3",
                                        "2:1e-320,1:1e-300",
                                        "1e300:1,1e299:2",
                                        "1:1,1:1,1:1,1:1",
                                        "2:18,1:81,0.5:330,0.25:1320,2:18.0000001",
                                        "3:1,2:1,1:1e12",
                                        "1:1e300,0.5:4e300,0.25:1.6e301",
                                        "1M:1p,1M:1.0000000000000002p",
                                        "\xff:\xfe",
                                        "2M:18p,,1M:81p",
                                        "2M:18p:3,1M:81p"};
  // The empty string means no option; with the three formats below, the 18 readings run 5 times 3
  // ways each, 270 runs in all.
  const std::vector<std::string> errors = {"", "--counter-ppm=1e5", "--c-tolerance=99.99",
                                           "--c-tolerance=1e300p", "--counter-ppm=999999"};
  // Whole words only, in any case, so "info" does not match while "NaN" and "Infinity" do.
  static const std::regex nonNumber(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
  for (const std::string& at : odd) {
    for (const std::string& error : errors) {
      for (const char* format : {"", "--json", "--csv"}) {
        Args args = {"measure", "--at", at};
        if (!error.empty()) args.push_back(error);
        if (*format != 0) args.push_back(format);
        const auto r = Cli(args);
        EXPECT_TRUE(r.code >= 0 && r.code <= 2) << Shown(args) << " -> " << r.code;
        // What the program quotes of the readings is the user's, not its own.
        std::string shown = r.out + r.err;
        // The whole --at value and each piece of it between ',', ';' and ':' count as typed:
        // "nan:1,1:2" gives itself, then "nan", "1", "1" and "2".
        std::vector<std::string> typed = {at};
        std::string piece;
        // The appended ',' pushes the last piece too.
        for (char ch : at + ",") {
          if (ch == ',' || ch == ';' || ch == ':') {
            typed.push_back(piece);
            piece.clear();
          } else {
            piece += ch;
          }
        }
        for (const std::string& t : typed) {
          // Every occurrence is erased; an empty piece, as ":,:" gives, is skipped because find of
          // an empty string always succeeds and the loop would never end.
          for (std::size_t p; !t.empty() && (p = shown.find(t)) != std::string::npos;) {
            shown.erase(p, t.size());
          }
        }
        EXPECT_FALSE(std::regex_search(shown, nonNumber)) << Shown(args) << "\n" << shown;
        // A nonzero exit must come with a message in the usual form; its wording is not checked
        // here.
        if (r.code != 0) {
          EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << r.err;
        }
      }
    }
  }
}

}  // namespace
