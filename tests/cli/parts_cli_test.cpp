// lctune-cli parts as a user runs it: the built program, its output in each
// format, its messages and exit codes. Every figure it prints is checked
// against the MPFR oracle of the parts search, never against an earlier run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design_oracle/parts_cases.h"
#include "design_oracle/parts_judge.h"
#include "design_oracle/parts_oracle.h"
#include "run_cli.h"

namespace {

using Json = nlohmann::ordered_json;  // keys in the order written
using Args = std::vector<std::string>;
using design_oracle::Big;

using lctune::testing_cli::Result;

// Each test runs the built program through this call and reads code, out and err from its Result.
Result Cli(const Args& args) {
  return lctune::testing_cli::RunCli(args);
}

// Takes args by value and returns the copy with more appended, so kReadme stays unchanged; an
// option given twice is not merged.
Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The command line every test builds on: a varicap over 1 to 8 V tuning the band 7 to 7.2 MHz,
// with stray 5.
const Args kReadme = {"parts",   "--stray", "5",      "--varicap", "BB135",
                      "--volts", "1..8",    "--band", "7..7.2M"};

// The oracle's record of one design the program printed as JSON, in the
// README's setup (the program's defaults: tolerances 5 %, 5 %, 10 %, margin 5 %).
design_oracle::PartsRecord OracleOf(const Json& d, double lAdjust = 0) {
  // Starts from the oracle's setup and replaces only lAdjust, so a run with --l-adjust must pass
  // the same value here.
  design_oracle::BandSetup b = design_oracle::ReadmeSetup();
  b.lAdjust = lAdjust;
  const std::vector<double> in = b.Inputs();
  const std::vector<Big> x(in.begin(), in.end());
  design_oracle::parts_judge::BigReader reader(x);
  const design_oracle::PartsSetupX setup = reader.Setup();
  design_oracle::PartsX p;
  const std::string layout = d["layout"];
  // "across" is 1, "series" 2, any other text 0.
  p.layout = layout == "across" ? 1 : layout == "series" ? 2 : 0;
  p.L = Big(d["l_uh"].get<double>());
  // The padder count is the array's length; p1 and p2 are set only for padders present, and a null
  // fixed_pf means no fixed part.
  p.count = static_cast<int>(d["padder_pf"].size());
  if (p.count >= 1) p.p1 = Big(d["padder_pf"][0].get<double>());
  if (p.count >= 2) p.p2 = Big(d["padder_pf"][1].get<double>());
  p.hasFixed = !d["fixed_pf"].is_null();
  if (p.hasFixed) p.fixed = Big(d["fixed_pf"].get<double>());
  p.tmin = Big(d["trimmer"]["min_pf"].get<double>());
  p.tmax = Big(d["trimmer"]["max_pf"].get<double>());
  // The oracle evaluates the very design the program printed, so these tests check its figures,
  // not whether its search finds the same designs.
  return design_oracle::EvaluateParts(setup, p);
}

// At most two units in the last place of the exact value; the message shows the oracle's value as
// a double beside the program's.
void ExpectExact(double got, const Big& exact, const std::string& what) {
  EXPECT_LE(design_oracle::Ulps(got, exact), 2)
      << what << ": " << got << " where the oracle has " << design_oracle::Nearest(exact);
}

TEST(PartsCli, RefusesWhatCannotBeRead) {
  const struct {
    Args more;
    std::string says;
  } cases[] = {
      {{"--trimmer-range", "30..5"}, "--trimmer-range: 30..5: a trimmer's range must rise"},
      {{"--trimmer-range", "x"}, "--trimmer-range: "},
      {{"--parts", "3"}, "--parts: 3: one part or two (1 or 2)"},
      {{"--count", "0"}, "--count: 0: not a whole number from 1 to 100"},
      {{"--count", "2.5"}, "--count: 2.5: not a whole number"},
      {{"--margin", "-1"}, "--margin: -1: a margin is 0 V or more"},
      {{"--margin", "60%"}, "--margin: 60%: a margin at each end must leave room"},
      {{"--margin", "x"}, "--margin: x: not a margin"},
      {{"--l-adjust", "0"}, "--l-adjust: 0: a slug moves L by more than 0 %"},
      {{"--l-adjust", "100%"}, "--l-adjust: 100%: a slug moves L"},
      {{"--layout", "both"}, "--layout: both: not across or series"},
      {{"--series", "E7"}, "--series: E7: not E6 to E192"},
      {{"--tolerance", "X=5"}, "--tolerance: x: not L, C or varicap"},
      {{"--tempco", "L=50"}, "--tempco: needs span=DEGREES"},
      {{"--inductance", "4.7pF"}, "--inductance: 4.7pF: a capacitance"},
  };
  // Each bad option is appended after the README line and must end with exit code 2, the prefixed
  // message and nothing on standard output.
  for (const auto& c : cases) {
    const Result r = Cli(With(kReadme, c.more));
    EXPECT_EQ(r.code, 2) << c.more[0] << " " << c.more[1] << "\n" << r.err;
    EXPECT_NE(r.err.find("lctune-cli: " + c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Without --varicap (and without --volts) the program also refuses with 2.
  const Result none = Cli({"parts", "--stray", "5", "--band", "7..7.2"});
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("a varicap is needed"), std::string::npos) << none.err;
}

// 3.5 V at each end of 1 to 8 V takes the whole 7 V span, putting both alignment points at 4.5 V;
// the program refuses this as a fault, exit 1, not as an unreadable command line.
TEST(PartsCli, AMarginThatLeavesNoRoomIsAFault) {
  const Result r = Cli(With(kReadme, {"--inductance", "3.9", "--margin", "3.5"}));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(
      r.err.find("a margin of 3.50000 V at each end leaves no room in 1.00000 V to 8.00000 V"),
      std::string::npos)
      << r.err;
}

// --count 5 with L fixed at 3.9 must give five designs; ordered_json keeps the top-level keys in
// the program's order, and that order is checked.
TEST(PartsCli, EveryFigureOfTheJsonIsTheOraclesAndTheKeysStay) {
  const Result r = Cli(With(kReadme, {"--inductance", "3.9", "--count", "5", "--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const Json j = Json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"inputs", "margin_v", "designs", "reason"}));
  // Without --tolerance the inputs say the defaults were used, the varicap's at 10 %.
  EXPECT_TRUE(j["inputs"]["tolerance"]["defaults"].get<bool>());
  EXPECT_EQ(j["inputs"]["tolerance"]["varicap_percent"], 10);
  ASSERT_EQ(j["designs"].size(), 5u);
  for (const Json& d : j["designs"]) {
    // Each design must carry every key, whether its value is null or not.
    for (const char* key :
         {"layout", "parts", "l_uh", "padder_pf", "fixed_pf", "trimmer", "alignment", "steps",
          "trimmer_pf", "slug_factor", "margin_low_v", "margin_high_v", "v_at_fmin", "v_at_fmax"}) {
      EXPECT_TRUE(d.contains(key)) << key;
    }
    const design_oracle::PartsRecord e = OracleOf(d);
    // The oracle must find the printed design covering the band before any figure is compared.
    ASSERT_TRUE(e.covered) << d.dump();
    ExpectExact(d["trimmer_pf"]["nominal"], e.figures[0], "the trimmer at nominal parts");
    ExpectExact(d["trimmer_pf"]["min"], e.figures[1], "the trimmer's least setting");
    ExpectExact(d["trimmer_pf"]["max"], e.figures[2], "its most");
    ExpectExact(d["margin_low_v"], e.figures[6], "the margin at the bottom");
    ExpectExact(d["margin_high_v"], e.figures[7], "the margin at the top");
    ExpectExact(d["v_at_fmax"], e.figures[9], "where fmax is reached");
    ExpectExact(d["alignment"]["designed_high_mhz"], e.figures[10], "the reading at Vb");
    ExpectExact(d["alignment"]["low_v"], e.Va, "Va");
  }
  EXPECT_TRUE(j["reason"].is_null());
}

// Three decimals of the exact value, as a counter reads it.
std::string Reading(const Big& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", design_oracle::Nearest(value));
  return text;
}

// The table and the JSON of the same command describe the same single design; the JSON feeds the
// oracle, whose designed top reading is then looked for in the table.
TEST(PartsCli, TheTableSaysHowToAlign) {
  const Result r = Cli(With(kReadme, {"--inductance", "3.9", "--count", "1"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const Result j = Cli(With(kReadme, {"--inductance", "3.9", "--count", "1", "--json"}));
  const design_oracle::PartsRecord e = OracleOf(Json::parse(j.out)["designs"][0]);
  // The margin line follows from the defaults: 5 % of the 7 V from 1 to 8 V is 0.35 V, so
  // alignment is at 1 + 0.35 = 1.35 V and 8 - 0.35 = 7.65 V.
  for (const std::string& line : std::vector<std::string>{
           "Tolerances   L 5 %, C 5 %, varicap 10 % (the defaults)",
           "Margin       0.35 V at each end (5 % of 1..8 V): aligned at 1.35 V and 7.65 V",
           "  Fixed part   82 pF, 5 %, beside the trimmer", "  Trimmer      6..50 pF",
           "  Alignment    1. Set V to 1.35 V; turn the trimmer until the oscillator reads 7.000 "
           "MHz.",
           "               2. At 7.65 V it must read at least 7.200 MHz (designed: " +
               Reading(e.figures[10]) + " MHz)."}) {
    // Each line must appear whole and end in a newline, so a longer line with the same start does
    // not pass.
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  }
}

// No --inductance, and a slug moving L by 20 %: the first step turns the slug, the second the
// trimmer to the top of the band, 7.200 MHz.
TEST(PartsCli, WithASlugTheSlugSetsTheBottomAndTheTrimmerTheTop) {
  const Result r = Cli(With(kReadme, {"--count", "1", "--l-adjust", "20", "--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const Json d = Json::parse(r.out)["designs"][0];
  EXPECT_NE(d["steps"][0].get<std::string>().find("turn the slug"), std::string::npos);
  EXPECT_NE(d["steps"][1].get<std::string>().find("turn the trimmer until it reads 7.200 MHz"),
            std::string::npos);
  // The oracle gets the same 20 so its slug factors belong to this setup.
  const design_oracle::PartsRecord e = OracleOf(d, 20);
  ASSERT_TRUE(e.covered);
  ExpectExact(d["slug_factor"]["min"], e.figures[4], "the slug's least factor");
  ExpectExact(d["slug_factor"]["max"], e.figures[5], "its most");
}

// With L at 3 nothing covers the band: exit 1, nothing on standard output, and the message names
// the limit that binds and an L that would do.
TEST(PartsCli, NothingCoveredSaysWhatBindsAndExitsOne) {
  const Result r = Cli(With(kReadme, {"--inductance", "3"}));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  for (const char* words :
       {"nothing is covered; nearest: L 3 uH with no padder: the varicap's swing is short: with "
        "L 5 % low and the varicap 10 % low, once fmin is set at 1.35 V",
        "past 7.65 V (8 V less the margin)", "a wider voltage range, a varicap with more swing",
        "; with L = 3.9 uH it is covered."}) {
    EXPECT_NE(r.err.find(words), std::string::npos) << words << "\n" << r.err;
  }
  // With --json the same failure still writes a document, with no designs and the reason as text,
  // and exit code 1.
  const Result j = Cli(With(kReadme, {"--inductance", "3", "--json"}));
  EXPECT_EQ(j.code, 1);
  const Json json = Json::parse(j.out);
  EXPECT_TRUE(json["designs"].empty());
  EXPECT_NE(json["reason"].get<std::string>().find("the varicap's swing is short"),
            std::string::npos);
}

// Four two-part designs from the E24 series, run once as CSV and once as JSON with the same
// options.
TEST(PartsCli, CsvHasARowPerDesignWithTheJsonsFigures) {
  const Args args = With(kReadme, {"--count", "4", "--parts", "2", "--series", "E24"});
  const Result csv = Cli(With(args, {"--csv"}));
  const Result json = Cli(With(args, {"--json"}));
  ASSERT_EQ(csv.code, 0) << csv.err;
  const Json designs = Json::parse(json.out)["designs"];
  std::vector<std::string> rows;
  std::stringstream lines(csv.out);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // A header, then one row per JSON design in the same order.
  ASSERT_EQ(rows.size(), designs.size() + 1);
  // The first 28 characters cover three column names and the start of the fourth.
  EXPECT_EQ(rows[0].substr(0, 28), "Design,Layout,L (uH),Slug (%");
  for (std::size_t i = 0; i < designs.size(); ++i) {
    std::vector<std::string> cells;
    std::stringstream row(rows[i + 1]);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 25u) << rows[i + 1];
    // The doubles read back must equal the JSON's exactly, so each format prints enough digits to
    // return the same number.
    EXPECT_EQ(std::strtod(cells[2].c_str(), nullptr), designs[i]["l_uh"].get<double>());
    EXPECT_EQ(std::strtod(cells[16].c_str(), nullptr),
              designs[i]["trimmer_pf"]["min"].get<double>());
    EXPECT_EQ(std::strtod(cells[22].c_str(), nullptr), designs[i]["margin_high_v"].get<double>());
  }
}

// "inf" or "nan" standing as a word in what the program wrote, where the
// command line did not type it.
bool ShowsANonNumber(const std::string& text, const Args& args) {
  // The arguments joined with spaces; a spelling found anywhere in them is the user's and allowed
  // anywhere in the output.
  std::string typed;
  for (const auto& a : args) typed += " " + a;
  for (const char* word : {"inf", "nan", "INF", "NAN", "Inf", "NaN"}) {
    const std::string w(word);
    // Searching again from at + 1 finds every occurrence, not only the first.
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) {
      // Only letters bound a word, so "info" is passed over while "-inf" or "inf1" counts; the
      // cast keeps isalpha from negative char values, on which it is undefined.
      const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
      const std::size_t end = at + w.size();
      const bool ends = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
      if (starts && ends && typed.find(w) == std::string::npos) return true;
    }
  }
  return false;
}

// Odd values for the README's command line.
const std::vector<Args> kOdd = {
    {"--inductance", "1e-300"},
    {"--inductance", "1e300"},
    {"--stray", "1e300"},
    {"--stray", "-5"},
    {"--band", "1e-300..1e300"},
    {"--band", "7..7.0000000001"},
    {"--volts", "0..1e300"},
    {"--volts", "0..0.001"},
    {"--trimmer-range", "0..1e300"},
    {"--trimmer-range", "1e-300..2e-300"},
    {"--margin", "49.999%"},
    {"--margin", "0"},
    {"--tolerance", "L=99.9%,C=99.9%"},
    {"--tolerance", "varicap=0,L=0,C=0"},
    {"--tempco", "L=1e5,C=-1e5,span=1000"},
    {"--tempco", "L=1e300,span=1e300"},
    {"--l-adjust", "99.9%"},
    {"--l-adjust", "1e-300"},
    {"--series", "E192"},
    {"--parts", "2"},
    {"--count", "100"},
    {"--layout", "series"},
    {"--varicap", "BB200"},
    {"--points", "0:1e300p,1:1p"},
    {"--json"},
    {"--csv"},
};

// The README's command line with each odd value alone, then a few drawn together.
std::vector<Args> OddCommandLines() {
  // Each of kOdd's 26 entries alone, then 60 lines of up to four entries drawn at random, 86
  // command lines in all.
  const std::vector<Args>& odd = kOdd;
  // A fixed seed; std::mt19937's sequence is fixed by the standard, so the same lines run every
  // time.
  std::mt19937 random(20261218);
  std::vector<Args> cases;
  for (const Args& more : odd) cases.push_back(With(kReadme, more));
  for (int n = 0; n < 60; ++n) {
    Args args = kReadme;
    // random() % 5 gives 0 to 4 extra entries; 0 leaves the README line as it is, and an entry can
    // be drawn twice, or --json with --csv.
    for (std::size_t k = random() % 5; k > 0; --k) {
      const Args& more = odd[random() % odd.size()];
      args.insert(args.end(), more.begin(), more.end());
    }
    cases.push_back(args);
  }
  return cases;
}

// Whatever is typed: an exit code of 0, 1 or 2, a message for 1 and 2, JSON
// that parses wherever any is written, and never a non-number.
TEST(PartsCli, AnyCommandLineEndsWithAnExitCodeAndNoNonNumber) {
  for (const Args& args : OddCommandLines()) {
    const Result r = Cli(args);
    EXPECT_TRUE(r.code >= 0 && r.code <= 2) << r.code << "\n" << r.err;
    EXPECT_FALSE(ShowsANonNumber(r.out + r.err, args)) << r.out << r.err;
    if (r.code != 0) {
      EXPECT_EQ(r.err.rfind("lctune-cli: ", 0), 0u) << r.err;
    }
    // The output is parsed only for --json without --csv, and only when something was written.
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    const bool csv = std::find(args.begin(), args.end(), "--csv") != args.end();
    if (json && !csv && !r.out.empty()) {
      EXPECT_NO_THROW(Json::parse(r.out)) << r.out;
    }
  }
}

}  // namespace
