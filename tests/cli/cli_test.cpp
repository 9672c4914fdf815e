// lctune-cli as a user runs it: the built program with arguments, its
// standard output, standard error and exit code. Every number is checked
// against the closed forms computed here in long double, or against the
// window's own examples; never against what the program printed before.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/preferred.h"
#include "run_cli.h"
#include "window/form_description.h"

namespace {

using Json = nlohmann::json;
using Args = std::vector<std::string>;

using lctune::testing_cli::Contents;
using lctune::testing_cli::Quote;
using lctune::testing_cli::Result;
using lctune::testing_cli::Shown;
using lctune::testing_cli::TempPath;

std::string ReadFile(const std::string& path) {
  return Contents(path);
}

// Runs under LC_ALL=C unless told otherwise, so decimal points and wording do not depend on the
// machine's locale. The Locale test passes another environment.
Result Cli(const Args& args, const std::string& environment = "LC_ALL=C") {
  return lctune::testing_cli::RunCli(args, environment);
}

// The command with --json; it must succeed and write one object.
Json CliJson(Args args) {
  args.push_back("--json");
  const Result r = Cli(args);
  EXPECT_EQ(r.code, 0) << Shown(args) << "\n" << r.err;
  return Json::parse(r.out);
}

// A doubled quote inside quotes is a literal quote. Commas and newlines inside quotes stay in the
// field. A row ends only at a newline, so text after the last newline is not returned, and a '\r'
// would stay in the field.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  return rows;
}

// A CSV number: digits and '.', read by strtod in the C locale.
double CsvValue(const std::string& field) {
  EXPECT_EQ(field.find(','), std::string::npos);
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  EXPECT_EQ(*end, '\0') << field;
  return value;
}

// --- the closed forms --------------------------------------------------------

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// f in MHz from L in uH and C in pF.
long double Resonance(long double L, long double C) {
  // With L in uH and C in pF, LC is in 1e-18 s², so 1/(2π√(LC)) Hz becomes 1000/(2π√(LC)) MHz. For
  // example, L=1 and C=420 give √420≈20.494 and 1000/128.77≈7.766 MHz.
  return 1000 / (2 * kPi * std::sqrt(L * C));
}
// The C in pF that resonates L at f.
long double ResonantC(long double L, long double f) {
  // Solving the resonance for C gives 1e6/(4π²f²L) pF in these units. For example, L=1 and
  // f=41.094 give 1e6/(39.478·1688.7)≈15.0 pF.
  return 1e6L / (4 * kPi * kPi * f * f * L);
}

bool Near(long double actual, long double expected, long double relative) {
  // The tolerance is relative to expected. When expected is 0, only an exact 0 passes.
  return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

// EXPECT_PRED3 prints all three arguments on failure, after both values are widened to long
// double.
#define EXPECT_REL(actual, expected, relative) \
  EXPECT_PRED3(Near, static_cast<long double>(actual), static_cast<long double>(expected), relative)

struct JunctionParams {
  long double C0, phi, gamma, Cp;
  // C(V) = Cp + C0/(1+V/φ)^γ, built from the parameters the program reports for its fit.
  long double C(long double V) const { return Cp + C0 / std::pow(1 + V / phi, gamma); }
};

// Asks the program itself for its fit through "varicap ... --json". Tests built on this curve
// check consistency with that fit, while EachJunctionCurvePassesThroughItsThreePoints checks the
// fit against the memo.
JunctionParams JunctionOf(const Args& varicap) {
  Args args = {"varicap"};
  args.insert(args.end(), varicap.begin(), varicap.end());
  const Json j = CliJson(args);
  EXPECT_EQ(j["model"], "junction");
  return {j["c0_pf"].get<double>(), j["phi_v"].get<double>(), j["gamma"].get<double>(),
          j["cp_pf"].get<double>()};
}

// The tuning branch of the tank, from its two layouts' definitions.
long double Series(long double a, long double b) {
  return a * b / (a + b);
}
// In "series", the padder is in series with the varicap and the trimmer is across both. Otherwise
// the trimmer is across the varicap and the padder is in series with the pair. For example, Cv=10,
// T=10 and P=100 give 19.09 pF in series and 16.67 pF across.
long double Branch(const std::string& layout, long double Cv, std::optional<long double> T,
                   std::optional<long double> P) {
  const long double t = T.value_or(0);
  if (layout == "series") return (P ? Series(Cv, *P) : Cv) + t;
  return P ? Series(Cv + t, *P) : Cv + t;
}

std::optional<long double> Part(const Json& value) {
  // A null in the JSON means the part is not fitted.
  if (value.is_null()) return std::nullopt;
  return value.get<double>();
}

// --- the four calculations ----------------------------------------------------

// The window's examples, its start-up values among them, in each unit.
TEST(Calculations, WriteTheWindowsTexts) {
  // Unit suffixes scale the input. 1n is 0.001 uH, which raises f by √1000: 7.766·31.62≈245.58.
  // 1mH lowers f by the same factor, and 41094k is 41.094 MHz.
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"freqs", "--inductance", "1", "--stray", "5", "--cmax", "415", "--cmin", "10"},
       "Min F  7.766 MHz\nMax F  41.094 MHz\n"},
      {{"freqs", "--inductance", "1uH", "--stray", "5p", "--cmax", "415pF", "--cmin", "10p"},
       "Min F  7.766 MHz\nMax F  41.094 MHz\n"},
      {{"freqs", "--inductance", "1n", "--stray", "5", "--cmax", "415", "--cmin", "10"},
       "Min F  245.581 MHz\nMax F  1299.495 MHz\n"},
      {{"freqs", "--inductance", "1mH", "--stray", "5", "--cmax", "415", "--cmin", "10"},
       "Min F  0.246 MHz\nMax F  1.299 MHz\n"},
      {{"stray", "--inductance", "1", "--cmin", "10", "--fmax", "41.094"}, "Stray C  5.000 pF\n"},
      {{"caps", "--inductance", "1", "--stray", "5", "--fmin", "7.766", "--fmax", "41.094"},
       "Min C  10.000 pF\nMax C  414.996 pF\n"},
      {{"inductance", "--stray", "5", "--cmin", "10", "--fmax", "41.094"}, "L  1.000 uH\n"},
      {{"inductance", "--stray", "5", "--cmin", "10", "--fmax", "41094k"}, "L  1.000 uH\n"},
  };
  // Each case must exit 0, print exactly the expected text and leave stderr empty.
  for (const auto& c : cases) {
    const Result r = Cli(c.args);
    EXPECT_EQ(r.code, 0) << Shown(c.args);
    EXPECT_EQ(r.out, c.out) << Shown(c.args);
    EXPECT_EQ(r.err, "") << Shown(c.args);
  }
}

TEST(Calculations, JsonNumbersAreTheClosedFormsBesideTheTexts) {
  {
    const Json j =
        CliJson({"freqs", "--inductance", "1", "--stray", "5", "--cmax", "415", "--cmin", "10"});
    // nlohmann::json keeps object keys sorted, so this holds only if no key that sorts before
    // "inputs" appears.
    EXPECT_EQ(j.begin().key(), "inputs");
    EXPECT_EQ(j["inputs"], Json::parse(R"({"l_uh":1,"stray_c_pf":5,"cmin_pf":10,"cmax_pf":415})"));
    // The lowest frequency uses all of cmax plus stray (420 pF); the highest uses cmin plus stray
    // (15 pF).
    EXPECT_REL(j["min_f_mhz"].get<double>(), Resonance(1, 420), 1e-15L);
    EXPECT_REL(j["max_f_mhz"].get<double>(), Resonance(1, 15), 1e-15L);
    EXPECT_EQ(j["min_f_text"], "7.766");
    EXPECT_EQ(j["max_f_text"], "41.094");
  }
  {
    const Json j =
        CliJson({"freqs", "--inductance", "1n", "--stray", "5", "--cmax", "415", "--cmin", "10"});
    EXPECT_REL(j["inputs"]["l_uh"].get<double>(), 0.001L, 1e-16L);
    EXPECT_REL(j["max_f_mhz"].get<double>(), Resonance(0.001L, 15), 1e-15L);
    EXPECT_EQ(j["max_f_text"], "1299.495");
  }
  {
    const Json j = CliJson({"stray", "--inductance", "1", "--cmin", "10", "--fmax", "41.094"});
    // Stray is the C that resonates at fmax, minus cmin: about 15 - 10. The tolerance is looser
    // because 41.094 is itself rounded.
    EXPECT_REL(j["stray_c_pf"].get<double>(), ResonantC(1, 41.094L) - 10, 1e-14L);
    EXPECT_EQ(j["stray_c_text"], "5.000");
  }
  {
    const Json j = CliJson(
        {"caps", "--inductance", "1", "--stray", "5", "--fmin", "7.766", "--fmax", "41.094"});
    EXPECT_REL(j["min_c_pf"].get<double>(), ResonantC(1, 41.094L) - 5, 1e-14L);
    // Near 420 - 5 but printed as 414.996, because 7.766 MHz is a rounded frequency.
    EXPECT_REL(j["max_c_pf"].get<double>(), ResonantC(1, 7.766L) - 5, 1e-14L);
    EXPECT_EQ(j["min_c_text"], "10.000");
    EXPECT_EQ(j["max_c_text"], "414.996");
  }
  {
    const Json j = CliJson({"inductance", "--stray", "5", "--cmin", "10", "--fmax", "41.094"});
    // C for a given f scales as 1/L. The C that 1 uH would need, divided by the actual 15 pF,
    // therefore gives L.
    EXPECT_REL(j["l_uh"].get<double>(), ResonantC(1, 41.094L) / 15, 1e-15L);
    EXPECT_EQ(j["l_text"], "1.000");
  }
}

TEST(Calculations, CsvIsAHeaderWithUnitsAndTheTexts) {
  const Result r =
      Cli({"freqs", "--inductance", "1", "--stray", "5", "--cmax", "415", "--cmin", "10", "--csv"});
  EXPECT_EQ(r.code, 0);
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Min F (MHz)", "Max F (MHz)"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"7.766", "41.094"}));
}

// L=0 divides by zero under the square root. A total of -5 pF takes the root of a negative number.
// L=1e-300 with f=1e-10 needs a C too large for a double. A total C of 0 divides by zero. Each
// case exits 1 with nothing on stdout.
TEST(Calculations, ArithmeticFaultsInTheWindowsWords) {
  const struct {
    Args args;
    std::string err;
  } cases[] = {
      {{"freqs", "--inductance", "0", "--stray", "5", "--cmax", "415", "--cmin", "10"},
       "lctune-cli: Floating point division by zero.\n"},
      {{"freqs", "--inductance", "1", "--stray", "5", "--cmax", "-10", "--cmin", "10"},
       "lctune-cli: Invalid floating point operation.\n"},
      {{"stray", "--inductance", "1e-300", "--cmin", "0", "--fmax", "1e-10"},
       "lctune-cli: Floating point overflow.\n"},
      {{"inductance", "--stray", "0", "--cmin", "0", "--fmax", "41"},
       "lctune-cli: Floating point division by zero.\n"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.args);
    EXPECT_EQ(r.code, 1) << Shown(c.args);
    EXPECT_EQ(r.err, c.err) << Shown(c.args);
    EXPECT_EQ(r.out, "") << Shown(c.args);
  }
}

// --- what the program refuses ---------------------------------------------------

const Args kTune = {"tune", "--inductance", "4u7", "--stray", "5", "--varicap", "BB135"};
// The band runs from 7 to 7.2 MHz; the Pad tests use fmin 7 and fmax 7.2.
const Args kPad = {"pad",     "--stray", "5",      "--varicap", "BB135",
                   "--volts", "1..8",    "--band", "7..7.2M"};

Args With(const Args& base, const Args& more) {
  Args args = base;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each bad command line must exit 2, print nothing on stdout, and give stderr that starts with the
// program prefix and contains the expected phrase. "frobnicate --help" is refused like any unknown
// command.
TEST(Refusals, ABadCommandLineExitsTwoAndSaysWhere) {
  const Args freqs = {"freqs", "--stray", "5", "--cmax", "415", "--cmin", "10"};
  const struct {
    Args args;
    std::string says;
  } cases[] = {
      {With(freqs, {"--inductance", "abc"}), "--inductance: abc: not an inductance"},
      {With(freqs, {"--inductance", "4.7pF"}),
       "--inductance: 4.7pF: a capacitance, where an inductance is wanted"},
      {freqs, "--inductance is required"},
      {With(freqs, {"--inductance", "1", "--colour", "red"}), "--colour"},
      {{}, "A subcommand is required"},
      {{"frobnicate"}, "frobnicate: not a command"},
      {{"frobnicate", "--help"}, "frobnicate: not a command"},
      {With(freqs, {"--inductance", "1", "--json", "--csv"}), "excludes"},
      {{"varicap", "NOSUCH"}, "NOSUCH: no such sample type"},
      {{"varicap"}, "a varicap is needed"},
      {{"varicap", "BB135", "--points", "1:2p,3:1p"}, "excludes"},
      {{"varicap", "--points", "0.5:19p,abc"}, "--points: "},
      {{"varicap", "BB135", "--model", "cubic"}, "--model: cubic: not auto, junction or"},
      {{"varicap", "BB135", "--at", "1,x"}, "--at: "},
      {{"varicap", "BB135", "--cp", "1uH"}, "--cp: "},
      {With(kTune, {"--volts", "8..1"}), "--volts: 8..1: the range must rise"},
      {With(kTune, {"--volts", "1-8"}), "--volts: "},
      {With(kTune, {"--count", "1"}), "--count: 1: not a whole number from 2 to 1000001"},
      {With(kTune, {"--count", "2.5"}), "--count: 2.5: not a whole number"},
      {With(kTune, {"--step", "0"}), "--step: 0: not a step above 0"},
      {With(kTune, {"--step", "1e-9"}), "--step: 1e-9: not a step above 0"},
      {With(kTune, {"--step", "1", "--count", "3"}), "excludes"},
      {With(kTune, {"--layout", "diagonal"}), "--layout: diagonal: not across or series"},
      {With(kTune, {"--at-freq", "7pF"}), "--at-freq: "},
      {{"tune", "--stray", "5", "--varicap", "BB135"}, "--inductance is required"},
      {With(kPad, {"--series", "E7"}), "--series: E7: not E6 to E192"},
      {With(kPad, {"--tolerance", "X=5"}), "--tolerance: x: not L, C or varicap"},
      {With(kPad, {"--tolerance", "L5"}), "--tolerance: L5: not NAME=VALUE"},
      {With(kPad, {"--tolerance", "L=-5%"}), "--tolerance: -5%: a tolerance is 0 % or more"},
      {With(kPad, {"--tempco", "L=50"}), "--tempco: needs span=DEGREES"},
      {With(kPad, {"--tempco", "L=50,span=x"}), "--tempco: "},
      {{"pad", "--stray", "5", "--varicap", "BB135", "--band", "7.2..7"}, "--band: 7.2..7"},
      {{"pad", "--stray", "5", "--varicap", "BB135", "--band", "0..7"}, "--band: 0..7"},
      {With(kPad, {"--layout", "across"}), "--layout: needs --inductance"},
      {{"pad", "--stray", "5", "--cmin", "10", "--band", "7..7.2"}, "needs both"},
      {{"pad", "--stray", "5", "--cmin", "10", "--cmax", "30", "--varicap", "BB135", "--band",
        "7..7.2"},
       "not both"},
      {{"pad", "--stray", "5", "--cmin", "30", "--cmax", "10", "--band", "7..7.2"},
       "0 < cmin < cmax"},
      {{"pad", "--stray", "5", "--cmin", "10", "--cmax", "30", "--band", "7..7.2", "--plot",
        TempPath("never.svg")},
       "--plot: a variable capacitor has no voltage curve"},
      {With(kPad, {"--inductance", "3", "--solution", "0"}), "--solution: 0"},
      {With(kPad, {"--inductance", "3", "--solution", "9", "--plot", TempPath("nine.svg")}),
       "--solution: 9: there are only 2 solutions"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << Shown(c.args) << "\n" << r.err;
    EXPECT_EQ(r.out, "") << Shown(c.args);
    // rfind from position 0 returns 0 only when stderr starts with the prefix.
    EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << Shown(c.args) << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << Shown(c.args) << "\n" << r.err;
  }
}

// A well-formed request that no design satisfies exits 1, unlike a bad command line, and still
// names the reason.
TEST(Refusals, ADesignThatCannotBeMadeExitsOneWithTheReason) {
  const struct {
    Args args;
    std::string says;
  } cases[] = {
      {{"varicap", "BB200", "--model", "junction"},
       "BB200: no junction curve passes through 85 pF at 0.5 V, 11 pF at 5 V and 10 pF at 10 V"},
      {{"varicap", "--points", "1:20p,2:15p,3:12p,4:10p", "--model", "junction"},
       "the junction model needs two or three points, not 4"},
      {{"varicap", "BB200", "--spice"}, "needs the junction curve"},
      {With(kTune, {"--at-freq", "30"}), "30.0000 MHz is reached at"},
      {{"tune", "--inductance", "4u7", "--stray", "5", "--varicap", "BB200", "--volts", "0..12"},
       "the interpolated curve knows 0.5 V to 10 V only"},
      // (16.7241 + 0) / (5.50904 + 0) = 3.04 is less than (10/5)^2 = 4.
      {{"pad", "--stray", "0", "--varicap", "BB135", "--volts", "1..8", "--band", "5..10"},
       "is less than the band needs"},
      {{"pad", "--stray", "0", "--cmin", "10", "--cmax", "30", "--band", "5..10"},
       "(Cmax+Cs)/(Cmin+Cs) = 3.00000"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.args);
    EXPECT_EQ(r.code, 1) << Shown(c.args) << "\n" << r.err;
    EXPECT_EQ(r.out, "") << Shown(c.args);
    EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << Shown(c.args) << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << Shown(c.args) << "\n" << r.err;
  }
}

// Even on exit 1, --json writes an object. It holds an empty solution list and a reason that
// states the ratio rule: here 30/10 = 3 against the (10/5)² = 4 needed.
TEST(Refusals, NoPadSolutionInJsonIsAnEmptyListAndTheReason) {
  const Args args = {"pad",    "--stray", "0",      "--cmin", "10",
                     "--cmax", "30",      "--band", "5..10",  "--json"};
  const Result r = Cli(args);
  EXPECT_EQ(r.code, 1);
  const Json j = Json::parse(r.out);
  EXPECT_TRUE(j["solutions"].is_array());
  EXPECT_TRUE(j["solutions"].empty());
  EXPECT_NE(j["reason"].get<std::string>().find("(fmax/fmin)"), std::string::npos);
}

// --- the varicaps -------------------------------------------------------------

// The window's memo table, as its text reads: "BB135   19pF   8pF   4.5pF".
std::map<std::string, std::vector<double>> MemoTable() {
  // Entry 0 is skipped. On every other line, the first word is the type, and each later word is
  // cut at "pF" before stod reads it.
  std::map<std::string, std::vector<double>> table;
  for (std::size_t i = 1; i < lctune::window::kVaricapTable.size(); ++i) {
    std::istringstream line{std::string(lctune::window::kVaricapTable[i])};
    std::string name, value;
    line >> name;
    while (line >> value) table[name].push_back(std::stod(value.substr(0, value.find("pF"))));
  }
  return table;
}

// Values are compared with EXPECT_EQ, so the printed digits must read back as exactly the double
// the memo text gives. The JSON list must be the same size.
TEST(Varicaps, TheSampleTableIsTheWindowsMemo) {
  const auto memo = MemoTable();
  const Result r = Cli({"varicaps", "--csv"});
  EXPECT_EQ(r.code, 0);
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), memo.size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Type", "C at 0.5 V (pF)", "C at 5 V (pF)",
                                               "C at 10 V (pF)", "Model"}));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    const auto it = memo.find(rows[i][0]);
    ASSERT_NE(it, memo.end()) << rows[i][0];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(CsvValue(rows[i][k + 1]), it->second[k]);
  }
  const Json j = CliJson({"varicaps"});
  ASSERT_EQ(j["varicaps"].size(), memo.size());
  for (const Json& v : j["varicaps"]) {
    const std::string name = v["type"];
    EXPECT_EQ(v["c_0v5_pf"].get<double>(), memo.at(name)[0]);
    // BB200 flattens too fast above 5 V for a junction; every other fits.
    EXPECT_EQ(v["model"], name == "BB200" ? "interpolated" : "junction") << name;
  }
}

// Each junction fit must pass within 1e-9 of all three memo points, and Cp stays 0 unless --cp
// gives one.
TEST(Varicaps, EachJunctionCurvePassesThroughItsThreePoints) {
  for (const auto& [name, c] : MemoTable()) {
    if (name == "BB200") continue;
    SCOPED_TRACE(name);
    const JunctionParams j = JunctionOf({name});
    EXPECT_REL(j.C(0.5L), c[0], 1e-9L);
    EXPECT_REL(j.C(5), c[1], 1e-9L);
    EXPECT_REL(j.C(10), c[2], 1e-9L);
    EXPECT_EQ(j.Cp, 0);
  }
  // With a parallel capacitance, the curve above it still passes through.
  const JunctionParams j = JunctionOf({"BB135", "--cp", "1p"});
  // With 1 pF in parallel, the junction part is refitted so that the total still hits 19, 8 and
  // 4.5 pF.
  EXPECT_EQ(j.Cp, 1);
  EXPECT_REL(j.C(0.5L), 19, 1e-9L);
  EXPECT_REL(j.C(5), 8, 1e-9L);
  EXPECT_REL(j.C(10), 4.5L, 1e-9L);
}

TEST(Varicaps, TwoPointsFitWithPhiOrInterpolate) {
  // gamma = ln(20/10) / ln((1 + 4/0.7) / (1 + 1/0.7)) = ln 2 / ln(4.7/1.7).
  const long double gamma = std::log(2.0L) / std::log(4.7L / 1.7L);
  // Both runs expect φ = 0.7, so omitting --phi must give the same fit as --phi 0.7.
  for (const Args& args :
       {Args{"--points", "1:20p,4:10p", "--phi", "0.7"}, Args{"--points", "1:20p,4:10p"}}) {
    const JunctionParams j = JunctionOf(args);
    EXPECT_REL(j.phi, 0.7L, 1e-15L);
    EXPECT_REL(j.gamma, gamma, 1e-12L);
    EXPECT_REL(j.C(1), 20, 1e-12L);
  }
  // Interpolated, two points: ln C is straight, halfway is the geometric mean.
  const Json j =
      CliJson({"varicap", "--points", "1:20p,4:10p", "--model", "interpolated", "--at", "2.5;1;4"});
  EXPECT_EQ(j["model"], "interpolated");
  ASSERT_EQ(j["at"].size(), 3u);
  // 2.5 V is midway between 1 V and 4 V, so a straight ln C gives √(20·10) = √200 ≈ 14.14 pF.
  // "--at" lists its voltages separated by semicolons here.
  EXPECT_REL(j["at"][0]["c_pf"].get<double>(), std::sqrt(200.0L), 1e-12L);
  EXPECT_REL(j["at"][1]["c_pf"].get<double>(), 20, 1e-15L);
  EXPECT_REL(j["at"][2]["c_pf"].get<double>(), 10, 1e-15L);
}

// The fallback is only a warning: exit stays 0, stderr starts with the warning, and the JSON names
// the fallback.
TEST(Varicaps, AFailedJunctionFitFallsBackAndSaysSo) {
  const Result r = Cli({"varicap", "BB200", "--json"});
  EXPECT_EQ(r.code, 0);
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["model"], "interpolated");
  EXPECT_NE(j["fallback"].get<std::string>().find("no junction curve"), std::string::npos);
  EXPECT_EQ(r.err.rfind("lctune-cli: warning: BB200: no junction curve", 0), 0u) << r.err;
  // The points themselves, and the voltages between, as the table gives them.
  const auto memo = MemoTable().at("BB200");
  const Result csv = Cli({"varicap", "BB200", "--csv", "--at", "0.5,5,10"});
  const auto rows = ParseCsv(csv.out);
  ASSERT_EQ(rows.size(), 4u);
  // The header plus three rows. Column 1 at the memo's own voltages must reproduce the memo
  // values.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_REL(CsvValue(rows[i + 1][1]), memo[i], 1e-14L);
}

TEST(Varicaps, TheSpiceLineCarriesTheFitsParameters) {
  const JunctionParams j = JunctionOf({"BB135"});
  const Result r = Cli({"varicap", "BB135", "--spice"});
  EXPECT_EQ(r.code, 0);
  char expected[160];
  // The expected line is built from the JSON fit with %.6g, and CJO carries a "p" suffix.
  std::snprintf(expected, sizeof expected, ".model BB135 D(CJO=%.6gp VJ=%.6g M=%.6g)\n",
                static_cast<double>(j.C0), static_cast<double>(j.phi),
                static_cast<double>(j.gamma));
  EXPECT_EQ(r.out, expected);
  // BB135's grading coefficient is above 0.9.
  ASSERT_GT(j.gamma, 0.9L);
  // The run still exits 0. Only the prefix of stderr's warning is checked.
  EXPECT_EQ(r.err.rfind("lctune-cli: warning: ", 0), 0u) << r.err;
}

// --- the tuning curve -----------------------------------------------------------

TEST(Tune, EachPointFollowsTheTankAndTheJunctionCurve) {
  const JunctionParams junction = JunctionOf({"BB135"});
  const long double L = 4.7L, Cs = 5;
  // Every layout is checked with and without a trimmer and padder. "100p" and "100" both mean 100
  // pF.
  const struct {
    Args parts;
    std::string layout;
    std::optional<long double> T, P;
  } cases[] = {
      {{}, "across", std::nullopt, std::nullopt},
      {{"--trimmer", "10"}, "across", 10, std::nullopt},
      {{"--padder", "100p"}, "across", std::nullopt, 100},
      {{"--trimmer", "10", "--padder", "100"}, "across", 10, 100},
      {{"--trimmer", "10", "--padder", "100", "--layout", "series"}, "series", 10, 100},
  };
  for (const auto& c : cases) {
    // 1..8 V in 15 points is a 0.5 V step, so point i is at 1 + 0.5 i volts.
    const Args args = With(With(kTune, {"--volts", "1..8", "--count", "15"}), c.parts);
    SCOPED_TRACE(Shown(args));
    const Json j = CliJson(args);
    const auto f = [&](long double V) {
      return Resonance(L, Cs + Branch(c.layout, junction.C(V), c.T, c.P));
    };
    const Json& points = j["points"];
    ASSERT_EQ(points.size(), 15u);
    // Starting at INFINITY and 0 means the extremes come from the slopes of the 15 points alone.
    long double kvcoMin = INFINITY, kvcoMax = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Json& p = points[i];
      const long double V = 1 + 0.5L * i;
      EXPECT_REL(p["v"].get<double>(), V, 1e-15L);
      EXPECT_REL(p["c_pf"].get<double>(), junction.C(V), 1e-13L);
      EXPECT_REL(p["c_total_pf"].get<double>(), Cs + Branch(c.layout, junction.C(V), c.T, c.P),
                 1e-13L);
      EXPECT_REL(p["f_mhz"].get<double>(), f(V), 1e-13L);
      // df/dV by a central difference of the closed form.
      const long double h = 1e-5L;
      // The central difference has an error of order h², far below the 1e-8 tolerance allowed for
      // the program's own Kvco.
      const long double slope = (f(V + h) - f(V - h)) / (2 * h);
      EXPECT_REL(p["kvco_mhz_per_v"].get<double>(), slope, 1e-8L);
      kvcoMin = std::min(kvcoMin, slope);
      kvcoMax = std::max(kvcoMax, slope);
    }
    EXPECT_REL(j["min_f_mhz"].get<double>(), f(1), 1e-13L);
    EXPECT_REL(j["max_f_mhz"].get<double>(), f(8), 1e-13L);
    EXPECT_REL(j["kvco_min"].get<double>(), kvcoMin, 1e-8L);
    EXPECT_REL(j["kvco_max"].get<double>(), kvcoMax, 1e-8L);
    EXPECT_REL(j["kvco_ratio"].get<double>(), kvcoMax / kvcoMin, 1e-8L);
    EXPECT_REL(j["kvco_geomean"].get<double>(), std::sqrt(kvcoMin * kvcoMax), 1e-8L);
    EXPECT_EQ(j["model"], "junction");
  }
}

// Step 3 gives 1, 4, 7, then 8 as a shorter last step, for 4 points. The default of 21 points
// gives a step of 7/20 = 0.35.
TEST(Tune, VoltagesByStepByCountOrTwentyOneByDefault) {
  const struct {
    Args args;
    std::vector<long double> first, last;
    std::size_t count;
  } cases[] = {
      {{"--volts", "1..8", "--step", "0.5"}, {1, 1.5}, {7.5, 8}, 15},
      {{"--volts", "1..8", "--step", "3"}, {1, 4}, {7, 8}, 4},
      {{"--volts", "1..8"}, {1, 1.35L}, {7.65L, 8}, 21},
      // The points' span: 0.5 V to 10 V.
      {{"--count", "3"}, {0.5L, 5.25L}, {5.25L, 10}, 3},
  };
  for (const auto& c : cases) {
    const Json j = CliJson(With(kTune, c.args));
    const Json& points = j["points"];
    ASSERT_EQ(points.size(), c.count) << Shown(c.args);
    EXPECT_REL(points[0]["v"].get<double>(), c.first[0], 1e-15L);
    EXPECT_REL(points[1]["v"].get<double>(), c.first[1], 1e-15L);
    EXPECT_REL(points[c.count - 2]["v"].get<double>(), c.last[0], 1e-15L);
    EXPECT_REL(points[c.count - 1]["v"].get<double>(), c.last[1], 1e-15L);
  }
}

TEST(Tune, TheVoltageForAFrequencyReachesIt) {
  const JunctionParams junction = JunctionOf({"BB135"});
  // "20M" is 20 MHz. The voltage found must lie inside the range and resonate to 20 MHz within
  // 1e-12.
  const Json j = CliJson(With(kTune, {"--volts", "1..8", "--at-freq", "20M"}));
  const long double V = j["v_at_freq"].get<double>();
  EXPECT_GT(V, 1);
  EXPECT_LT(V, 8);
  EXPECT_REL(Resonance(4.7L, 5 + junction.C(V)), 20, 1e-12L);
  EXPECT_EQ(j["inputs"]["at_freq_mhz"], 20);
}

TEST(Tune, CsvRowsAreTheCurve) {
  const JunctionParams junction = JunctionOf({"BB135"});
  // 8 points over 1..8 V is a 1 V step, so data row i is at i volts, after the header row.
  const Result r = Cli(With(kTune, {"--volts", "1..8", "--count", "8", "--csv"}));
  EXPECT_EQ(r.code, 0);
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"V (V)", "C (pF)", "C total (pF)", "f (MHz)",
                                               "Kvco (MHz/V)"}));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    const long double V = CsvValue(rows[i][0]);
    EXPECT_REL(V, static_cast<long double>(i), 1e-15L);
    EXPECT_REL(CsvValue(rows[i][1]), junction.C(V), 1e-13L);
    EXPECT_REL(CsvValue(rows[i][3]), Resonance(4.7L, 5 + junction.C(V)), 1e-13L);
  }
}

// --- padding --------------------------------------------------------------------

// E12 in pF from 1 pF to 82 nF.
std::vector<long double> E12() {
  // Twelve mantissas per decade over five decades: 60 values from 1.0 pF to 82000 pF.
  std::vector<long double> values;
  for (long double decade : {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L}) {
    for (int m : {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82})
      values.push_back(decade * m / 10);
  }
  return values;
}

// A preferred value nearest `exact` with the bin edges at the geometric
// midpoints of neighbours.
void ExpectSnapped(const Json& snapped, const Json& exact) {
  if (exact.is_null()) {
    EXPECT_TRUE(snapped.is_null());
    return;
  }
  const auto values = E12();
  const long double s = snapped.get<double>(), e = exact.get<double>();
  const auto it =
      std::find_if(values.begin(), values.end(), [&](long double v) { return Near(s, v, 1e-12L); });
  ASSERT_NE(it, values.end()) << s << " is not in E12";
  // The bin needs neighbours on both sides, so a snap to 1 pF or 82 nF fails here.
  ASSERT_TRUE(it != values.begin() && it + 1 != values.end());
  EXPECT_GE(e, std::sqrt(*(it - 1) * *it)) << e << " snapped to " << s;
  EXPECT_LT(e, std::sqrt(*it * *(it + 1))) << e << " snapped to " << s;
}

TEST(Pad, EverySolutionTunesTheBandExactlyAndSnapped) {
  const JunctionParams junction = JunctionOf({"BB135"});
  const long double Cs = 5, V0 = 1, V1 = 8, fmin = 7, fmax = 7.2L;
  const struct {
    Args more;
    std::vector<std::string> layouts;
  } cases[] = {
      {{"--inductance", "3"}, {"across", "series"}},
      {{"--inductance", "3", "--layout", "series"}, {"series"}},
      {{}, {"trimmer", "padder"}},
  };
  for (const auto& c : cases) {
    // These tolerances reappear below as the scales 0.95/1.05 for L and C and 0.9/1.1 for the
    // varicap.
    const Args args = With(With(kPad, c.more), {"--tolerance", "L=5%,C=5%,varicap=10%"});
    SCOPED_TRACE(Shown(args));
    const Json j = CliJson(args);
    EXPECT_EQ(j["snap_rule"], lctune::design::kSnapRule);
    const Json& solutions = j["solutions"];
    ASSERT_EQ(solutions.size(), c.layouts.size());
    for (std::size_t i = 0; i < solutions.size(); ++i) {
      const Json& s = solutions[i];
      EXPECT_EQ(s["layout"], c.layouts[i]);
      // A trimmer-only or padder-only solution is evaluated as "across". With one part missing,
      // Branch gives the same capacitance in either layout.
      const std::string layout = s["layout"] == "series" ? "series" : "across";
      const long double L = s["l_uh"].get<double>();
      if (!c.more.empty()) {
        EXPECT_EQ(L, 3);
      }
      EXPECT_EQ(s["trimmer_pf"].is_null(), s["layout"] == "padder");
      EXPECT_EQ(s["padder_pf"].is_null(), s["layout"] == "trimmer");
      // scale multiplies L, stray, trimmer and padder; varicapScale multiplies only the varicap's
      // C.
      const auto f = [&](const Json& parts, long double V, long double scale = 1,
                         long double varicapScale = 1) {
        const auto T = Part(parts["trimmer_pf"]), P = Part(parts["padder_pf"]);
        const auto scaled = [&](std::optional<long double> x) {
          return x ? std::optional<long double>(*x * scale) : std::nullopt;
        };
        return Resonance(L * scale, Cs * scale + Branch(layout, junction.C(V) * varicapScale,
                                                        scaled(T), scaled(P)));
      };
      // The exact parts put fmin at V0 and fmax at V1.
      EXPECT_REL(f(s, V0), fmin, 1e-10L);
      EXPECT_REL(f(s, V1), fmax, 1e-10L);

      const Json& snapped = s["snapped"];
      EXPECT_EQ(snapped["series"], "E12");
      ExpectSnapped(snapped["trimmer_pf"], s["trimmer_pf"]);
      ExpectSnapped(snapped["padder_pf"], s["padder_pf"]);
      const long double low = f(snapped, V0), high = f(snapped, V1);
      EXPECT_REL(snapped["min_f_mhz"].get<double>(), low, 1e-12L);
      EXPECT_REL(snapped["max_f_mhz"].get<double>(), high, 1e-12L);
      // Where the snapped band holds a wanted end, the voltage that reaches it.
      for (const auto& [key, wanted] :
           {std::pair{"v_at_fmin", fmin}, std::pair{"v_at_fmax", fmax}}) {
        // The voltage for a wanted end must be present exactly when the snapped band contains that
        // end.
        const bool within = low <= wanted && wanted <= high;
        ASSERT_EQ(!snapped[key].is_null(), within) << key;
        if (within) {
          EXPECT_REL(f(snapped, snapped[key].get<double>()), wanted, 1e-10L) << key;
        }
      }
      // Every part at its lower limit lifts the low edge, at its upper one
      // lowers the high edge.
      const long double lowEdge = f(snapped, V0, 0.95L, 0.9L);
      const long double highEdge = f(snapped, V1, 1.05L, 1.1L);
      const Json& worst = s["worst_case"];
      EXPECT_REL(worst["low_edge_mhz"].get<double>(), lowEdge, 1e-12L);
      EXPECT_REL(worst["high_edge_mhz"].get<double>(), highEdge, 1e-12L);
      EXPECT_EQ(worst["covered"].get<bool>(), lowEdge <= fmin && highEdge >= fmax);
      // Without --tempco, no drift is reported.
      EXPECT_TRUE(s["drift"].is_null());
    }
  }
}

// A run without --json prints a table. It must name the snap rule and each solution with its
// layout.
TEST(Pad, TheTableNamesTheSnapRuleAndEachSolution) {
  const Result r = Cli(With(kPad, {"--inductance", "3"}));
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find(lctune::design::kSnapRule), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Solution 1: across"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Solution 2: series"), std::string::npos) << r.out;
  // A wanted end the snapped parts miss within 1 V..8 V.
  EXPECT_NE(r.out.find("outside 1.00000 V..8.00000 V"), std::string::npos) << r.out;
}

TEST(Pad, TemperatureDriftFollowsTheCoefficients) {
  const JunctionParams junction = JunctionOf({"BB135"});
  const Json j = CliJson(
      With(kPad, {"--inductance", "3", "--layout", "series", "--tempco", "L=50,C=-30,span=40"}));
  // span=40 means ±40 degrees around the nominal.
  ASSERT_EQ(j["solutions"].size(), 1u);
  const Json& s = j["solutions"][0];
  const Json& drift = s["drift"];
  ASSERT_TRUE(drift.is_object());
  const long double T = s["snapped"]["trimmer_pf"].get<double>();
  const long double P = s["snapped"]["padder_pf"].get<double>();
  // Hot: L grows by 50 ppm per degree, every C shrinks by 30.
  const auto f = [&](long double V, long double degrees) {
    // At +40 degrees, l = 1.002 and c = 0.9988. The changes are small differences of nearly equal
    // values, hence the 1e-6 tolerance.
    const long double l = 1 + 50e-6L * degrees, c = 1 - 30e-6L * degrees;
    return Resonance(3 * l, 5 * c + Branch("series", junction.C(V) * c, T * c, P * c));
  };
  EXPECT_REL(drift["low_edge_mhz"].get<double>(), f(1, 0), 1e-12L);
  EXPECT_REL(drift["high_edge_mhz"].get<double>(), f(8, 0), 1e-12L);
  EXPECT_REL(drift["low_change_hot_mhz"].get<double>(), f(1, 40) - f(1, 0), 1e-6L);
  EXPECT_REL(drift["low_change_cold_mhz"].get<double>(), f(1, -40) - f(1, 0), 1e-6L);
  EXPECT_REL(drift["high_change_hot_mhz"].get<double>(), f(8, 40) - f(8, 0), 1e-6L);
  EXPECT_REL(drift["high_change_cold_mhz"].get<double>(), f(8, -40) - f(8, 0), 1e-6L);
}

TEST(Pad, AVariableCapacitorPadsWithoutVoltages) {
  // BB135's swing from 1 V to 8 V, as a variable capacitor.
  const Json j = CliJson({"pad", "--stray", "5", "--cmin", "5.50904", "--cmax", "16.7241", "--band",
                          "7..7.2", "--inductance", "3"});
  // cmax gives fmin and cmin gives fmax. With no curve, neither JSON nor the table shows a
  // voltage.
  ASSERT_EQ(j["solutions"].size(), 2u);
  for (const Json& s : j["solutions"]) {
    const std::string layout = s["layout"];
    const auto T = Part(s["trimmer_pf"]), P = Part(s["padder_pf"]);
    EXPECT_REL(Resonance(3, 5 + Branch(layout, 16.7241L, T, P)), 7, 1e-10L);
    EXPECT_REL(Resonance(3, 5 + Branch(layout, 5.50904L, T, P)), 7.2L, 1e-10L);
    EXPECT_TRUE(s["snapped"]["v_at_fmin"].is_null());
    EXPECT_TRUE(s["snapped"]["v_at_fmax"].is_null());
  }
  const Result r = Cli({"pad", "--stray", "5", "--cmin", "5.50904", "--cmax", "16.7241", "--band",
                        "7..7.2", "--inductance", "3"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.find("V at"), std::string::npos) << r.out;
}

TEST(Pad, CsvHasARowPerSolution) {
  // Without --inductance, L is solved for a trimmer-only and a padder-only solution. Each row has
  // 14 columns, with an empty cell for the missing part and L in column 3.
  const Result r = Cli(With(kPad, {"--csv"}));
  EXPECT_EQ(r.code, 0);
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 14u);
  EXPECT_EQ(rows[1][0], "trimmer");
  EXPECT_EQ(rows[1][2], "");  // a trimmer alone has no padder
  EXPECT_EQ(rows[2][0], "padder");
  EXPECT_EQ(rows[2][1], "");
  // L solved: each puts 7 MHz at 1 V with its single part.
  const JunctionParams junction = JunctionOf({"BB135"});
  EXPECT_REL(Resonance(CsvValue(rows[1][3]), 5 + junction.C(1) + CsvValue(rows[1][1])), 7, 1e-10L);
  EXPECT_REL(Resonance(CsvValue(rows[2][3]), 5 + Series(junction.C(1), CsvValue(rows[2][2]))), 7,
             1e-10L);
}

// --- the picture ----------------------------------------------------------------

// The SVG as XML: each curve's polyline, the band's rectangle, the texts.
Json ReadSvg(const std::string& path) {
  // Parses the SVG with python3's ElementTree, which must be on PATH. It collects polylines whose
  // class starts with "curve ", rectangles of class "band" and every text element, and writes them
  // as JSON to a temporary file.
  const std::string script =
      "import json, sys, xml.etree.ElementTree as E\n"
      "ns = '{http://www.w3.org/2000/svg}'\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "def points(p): return [[float(v) for v in xy.split(',')] for xy in "
      "p.get('points').split()]\n"
      "print(json.dumps({'root': root.tag,\n"
      "  'curves': {p.get('class'): points(p) for p in root.iter(ns + 'polyline')\n"
      "             if p.get('class').startswith('curve ')},\n"
      "  'bands': [{k: float(r.get(k)) for k in ('x', 'y', 'width', 'height')}\n"
      "            for r in root.iter(ns + 'rect') if r.get('class') == 'band'],\n"
      "  'texts': [t.text for t in root.iter(ns + 'text')]}))\n";
  const std::string out = TempPath("svg.json");
  // Quote keeps the script and the paths intact through the shell.
  const std::string command = "python3 -c " + Quote(script) + " " + Quote(path) + " >" + Quote(out);
  EXPECT_EQ(std::system(command.c_str()), 0) << "not XML: " << path;
  return Json::parse(ReadFile(out));
}

bool HasText(const Json& svg, const std::string& text) {
  for (const Json& t : svg["texts"]) {
    if (t == text) return true;
  }
  return false;
}

TEST(Plot, TuneDrawsTheCurveAndTheBand) {
  const std::string path = TempPath("tune.svg");
  // Removing the file first means a picture left by an earlier run cannot pass the test.
  std::remove(path.c_str());
  const Result r = Cli(With(kTune, {"--volts", "1..8", "--band", "18..20", "--plot", path}));
  ASSERT_EQ(r.code, 0) << r.err;
  const Json svg = ReadSvg(path);
  EXPECT_EQ(svg["root"], "{http://www.w3.org/2000/svg}svg");
  ASSERT_EQ(svg["curves"].size(), 2u);
  const Json& f = svg["curves"]["curve frequency"];
  const Json& kvco = svg["curves"]["curve kvco"];
  ASSERT_EQ(f.size(), 201u);
  ASSERT_EQ(kvco.size(), 201u);
  // SVG y grows downwards, so a rising f has falling y, and a Kvco y that grows means Kvco falls.
  for (std::size_t i = 1; i < f.size(); ++i) {
    EXPECT_GT(f[i][0].get<double>(), f[i - 1][0].get<double>());        // V rightwards
    EXPECT_LT(f[i][1].get<double>(), f[i - 1][1].get<double>());        // f rises: upwards
    EXPECT_GT(kvco[i][1].get<double>(), kvco[i - 1][1].get<double>());  // Kvco falls
  }
  ASSERT_EQ(svg["bands"].size(), 1u);
  // 18 to 20 MHz lies within 15.75 to 22.65: the band between the curve's ends.
  const Json& band = svg["bands"][0];
  // The band's top lies above the curve's first point (lowest f), and its bottom lies below the
  // last.
  EXPECT_LT(band["y"].get<double>(), f.front()[1].get<double>());
  EXPECT_GT(band["y"].get<double>() + band["height"].get<double>(), f.back()[1].get<double>());
  for (const char* title : {"Tuning voltage (V)", "f (MHz)", "Kvco (MHz/V)"}) {
    EXPECT_TRUE(HasText(svg, title)) << title;
  }
}

TEST(Plot, PadDrawsTheExactAndTheSnappedCurvesOverTheWantedBand) {
  const std::string path = TempPath("pad.svg");
  std::remove(path.c_str());
  const Result r = Cli(With(kPad, {"--inductance", "3", "--solution", "2", "--plot", path}));
  ASSERT_EQ(r.code, 0) << r.err;
  const Json svg = ReadSvg(path);
  // Four curves in all, of which the exact and snapped frequency curves are checked by name.
  ASSERT_EQ(svg["curves"].size(), 4u);
  ASSERT_EQ(svg["bands"].size(), 1u);
  // The exact curve runs from the band's bottom edge at V0 to its top at V1.
  const Json& f = svg["curves"]["curve frequency"];
  const Json& band = svg["bands"][0];
  // The exact parts reach fmin at V0 and fmax at V1, so the curve's ends meet the band's edges
  // within 0.01 drawing units.
  EXPECT_NEAR(f.front()[1].get<double>(), band["y"].get<double>() + band["height"].get<double>(),
              0.01);
  EXPECT_NEAR(f.back()[1].get<double>(), band["y"].get<double>(), 0.01);
  EXPECT_EQ(svg["curves"]["curve snapped-frequency"].size(), 201u);
}

// A picture that cannot be written leaves the path as it was: no part of a
// picture, nothing beside it.
TEST(Plot, AFailedWriteLeavesNothing) {
  const std::string dir = TempPath("plot_dir");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  // A path under a missing directory, and a path that is itself a directory. Each must exit 1 with
  // the system's reason in the message.
  const std::pair<std::string, std::string> cases[] = {
      {dir + "/missing/tune.svg", "No such file or directory"}, {dir, "Is a directory"}};
  for (const auto& [path, reason] : cases) {
    const Result r = Cli(With(kTune, {"--volts", "1..8", "--plot", path}));
    EXPECT_EQ(r.code, 1) << path;
    EXPECT_EQ(r.err, "lctune-cli: cannot write the picture " + path + ": " + reason + ".\n")
        << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a partial picture was left in " << dir;
  // Counts any entry in the temporary directory whose name begins with the directory path plus
  // ".partial".
  const auto left = std::count_if(
      std::filesystem::directory_iterator(testing::TempDir()), {},
      [&](const auto& entry) { return entry.path().string().starts_with(dir + ".partial"); });
  EXPECT_EQ(left, 0) << "a partial picture was left beside " << dir;
  std::filesystem::remove_all(dir);
}

// --- the locale, help, version ----------------------------------------------------

TEST(Locale, ADecimalCommaWhereTheUsersLocaleWritesOne) {
  const std::string locale = "LC_ALL=de_DE.UTF-8";
  // grep matches a whole line, ignoring case, for utf8 or utf-8. A missing locale is a skip on a
  // workstation but a failure under CI.
  if (std::system("locale -a 2>/dev/null | grep -qix 'de_DE.utf-\\?8'") != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "no de_DE.UTF-8 locale under CI";
    GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  // "1,0" is 1 uH written with the locale's decimal comma.
  const Args freqs = {"freqs",  "--inductance", "1,0",    "--stray", "5",
                      "--cmax", "415",          "--cmin", "10"};
  Result r = Cli(freqs, locale);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Min F  7,766 MHz\nMax F  41,094 MHz\n");
  // CSV keeps the point; the JSON numbers are numbers.
  r = Cli(With(freqs, {"--csv"}), locale);
  EXPECT_EQ(ParseCsv(r.out)[1], (std::vector<std::string>{"7.766", "41.094"}));
  r = Cli(With(freqs, {"--json"}), locale);
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["min_f_text"], "7,766");
  EXPECT_REL(j["min_f_mhz"].get<double>(), Resonance(1, 420), 1e-15L);
  // Voltages with a decimal comma are listed with semicolons.
  r = Cli({"varicap", "BB135", "--at", "0,5;10", "--csv"}, locale);
  EXPECT_EQ(r.code, 0) << r.err;
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_REL(CsvValue(rows[1][1]), 19, 1e-9L);
  EXPECT_REL(CsvValue(rows[2][1]), 4.5L, 1e-9L);
}

TEST(Help, EveryCommandHasItsHelpAndTheProgramItsVersion) {
  for (const char* command :
       {"freqs", "stray", "caps", "inductance", "varicaps", "varicap", "tune", "pad"}) {
    const Result r = Cli({command, "--help"});
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_NE(r.out.find(std::string("Usage: lctune-cli ") + command), std::string::npos) << r.out;
  }
  const Result r = Cli({"--version"});
  EXPECT_EQ(r.code, 0);
  // LCTUNE_VERSION comes from the build, so the test follows whatever version the build declares.
  EXPECT_EQ(r.out, "lctune-cli " LCTUNE_VERSION "\n");
}

// --- whatever is typed ------------------------------------------------------------

// A "nan" or "inf" the program wrote, not one it quotes from the command line.
bool ShowsANonNumber(std::string text, const Args& args) {
  // Every occurrence of each argument is erased first, so a "nan" or "inf" echoed from the command
  // line does not count. Empty arguments are skipped, since find("") would match forever.
  for (const std::string& arg : args) {
    for (std::size_t at; !arg.empty() && (at = text.find(arg)) != std::string::npos;) {
      text.erase(at, arg.size());
    }
  }
  // Only whole words match, ignoring case, so words that merely contain these letters are not
  // flagged.
  static const std::regex nonNumber(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
  return std::regex_search(text, nonNumber);
}

TEST(Robustness, AnyCommandLineEndsWithAnExitCodeAndNoNonNumber) {
  // These cases include extreme magnitudes, non-numbers, empty values, contradictory points and
  // bytes that are not valid UTF-8.
  const std::vector<Args> odd = {
      {"freqs", "--inductance", "1e308", "--stray", "1e308", "--cmax", "1e308", "--cmin", "1"},
      {"freqs", "--inductance", "nan", "--stray", "5", "--cmax", "415", "--cmin", "10"},
      {"freqs", "--inductance", "inf", "--stray", "5", "--cmax", "415", "--cmin", "10"},
      {"freqs", "--inductance", "1e-320", "--stray", "5", "--cmax", "415", "--cmin", "10"},
      {"freqs", "--inductance", "", "--stray", "", "--cmax", "", "--cmin", ""},
      {"caps", "--inductance", "1", "--stray", "5", "--fmin", "0", "--fmax", "0"},
      {"varicap", "--points", ""},
      {"varicap", "--points", ":,:,"},
      {"varicap", "--points", "1:1p"},
      {"varicap", "--points", "1:1p,1:2p"},
      {"varicap", "--points", "1:1p,2:2p,3:3p"},
      {"varicap", "--points", "1:-1p,2:-2p"},
      {"varicap", "BB135", "--at", "-100"},
      {"varicap", "BB135", "--at", "1e300"},
      {"varicap", "BB135", "--at", ";;"},
      {"varicap", "BB135", "--phi", "0"},
      {"varicap", "--points", "1:20p,4:10p", "--phi", "-5"},
      {"varicap", "BB135", "--cp", "-100"},
      {"tune", "--inductance", "0", "--stray", "0", "--varicap", "BB135"},
      {"tune", "--inductance", "1", "--stray", "-100", "--varicap", "BB135"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB135", "--padder", "0"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB135", "--trimmer", "-1e300"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB135", "--volts", "0..1e300"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB135", "--at-freq", "0"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB200", "--plot",
       "/nonexistent/x.svg"},
      {"pad", "--stray", "0", "--cmin", "1e-300", "--cmax", "1e300", "--band", "1..2"},
      {"pad", "--stray", "5", "--varicap", "BB135", "--band", "1e-300..1e300"},
      {"pad", "--stray", "1e300", "--varicap", "BB135", "--band", "7..7.2", "--inductance",
       "1e-300"},
      {"pad", "--stray", "5", "--varicap", "BB135", "--band", "7..7.2", "--tolerance", "L=200%"},
      {"pad", "--stray", "5", "--varicap", "BB135", "--band", "7..7.2", "--tempco",
       "L=1e300,span=1e300"},
      {"pad", "--stray", "5", "--varicap", "BB135", "--band", "7..7.2", "--series", "E192"},
      {"--", "freqs"},
      {"-", "--"},
      {"\xff\xfe", "\x80"},
  };
  std::vector<Args> cases = odd;
  // And a few hundred drawn from the commands, options and values above.
  std::vector<std::string> tokens;
  for (const Args& args : odd) tokens.insert(tokens.end(), args.begin(), args.end());
  // The fixed seed gives the same 150 lines on every run. Each starts with the first word of an
  // odd case and adds 0 to 8 words drawn from every odd case.
  std::mt19937 random(20250117);
  for (int n = 0; n < 150; ++n) {
    Args args = {odd[random() % odd.size()][0]};
    const std::size_t length = random() % 9;
    for (std::size_t k = 0; k < length; ++k) args.push_back(tokens[random() % tokens.size()]);
    cases.push_back(args);
  }
  for (const Args& args : cases) {
    const Result r = Cli(args);
    // Only 0, 1 and 2 are accepted, whatever the input.
    EXPECT_TRUE(r.code >= 0 && r.code <= 2) << Shown(args) << " -> " << r.code << "\n" << r.err;
    EXPECT_FALSE(ShowsANonNumber(r.out + r.err, args)) << Shown(args) << "\n" << r.out << r.err;
    // Every failing run must begin stderr with the program prefix.
    if (r.code != 0) {
      EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << Shown(args) << "\n" << r.err;
    }
  }
}

}  // namespace
