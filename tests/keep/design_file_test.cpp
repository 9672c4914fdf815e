// The design file's reader and writer: every design written reads back the
// same, and every file refused says where (a key, or a line and column) and
// what, quoting the value at fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "keep/design_file.h"

namespace {

using lctune::keep::Design;
using lctune::keep::DesignText;
using lctune::keep::Fit;
using lctune::keep::ReadDesign;

// Fourteen inputs in `kInputKeys` order; `inputs[10]` is the band. The unit is held apart from the
// inputs.
Design Sample() {
  Design d;
  d.inputs = {"10", "5", "BB135", "", "", "", "1..8", "none", "", "", "7..7.2M", "E12", "", "0.5"};
  d.unit = "uH";
  return d;
}

// The inputs object of Sample() with one key's text replaced (or the key
// left out where `text` is null, or another added).
std::string InputsWith(const std::string& key, const char* text, const std::string& extra = "") {
  const Design d = Sample();
  std::string inputs = "{";
  const auto add = [&](const std::string& k, const std::string& v) {
    if (k == key && text == nullptr) return;
    if (inputs.size() > 1) inputs += ", ";
    inputs += "\"" + k + "\": \"" + (k == key ? std::string(text) : v) + "\"";
  };
  for (std::size_t i = 0; i < lctune::keep::kInputKeys.size(); ++i) {
    add(std::string(lctune::keep::kInputKeys[i]), d.inputs[i]);
    if (i == 0) add("unit", d.unit);
  }
  return inputs + extra + "}";
}

// `rest` follows "inputs" inside the top-level object, so it too must begin with ", ".
std::string File(const std::string& version, const std::string& inputs,
                 const std::string& rest = "") {
  return "{\"format\": \"lctune-design\", \"version\": \"" + version + "\", \"inputs\": " + inputs +
         rest + "}";
}

const std::string kFit =
    ", \"fit\": {\"kind\": \"across\", \"l_uh\": 3, \"exact\": {\"trimmer_pf\": 166.12, "
    "\"padder_pf\": 1969.99}, \"series\": \"E12\", \"snapped\": {\"trimmer_pf\": 180, "
    "\"padder_pf\": 1800}}";

// Replaces only the first occurrence. So "\"padder_pf\": 1800" reaches the snapped padder, because
// the exact one reads 1969.99.
std::string WithFit(const std::string& from, const std::string& to) {
  std::string fit = kFit;
  const std::size_t at = fit.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return fit.replace(at, from.size(), to);
}

// The designs cover a comma decimal separator, µ and texts needing JSON escapes, and an across and
// a trimmer fit. The L just above 2.5 checks that every bit of a number survives. Each text must
// end in a newline and read back with nothing ignored.
TEST(DesignFile, EveryDesignWrittenReadsBackTheSame) {
  std::vector<Design> designs(5, Sample());
  designs[1].separator = ',';
  designs[1].inputs[1] = "5,6";
  designs[1].inputs[12] = "L=5%;C=2,5%";
  designs[2].inputs[0] = "4.7\xC2\xB5H";  // µ, and texts the JSON escapes
  designs[2].inputs[3] = "\"quoted\" \\ back\tslash";
  designs[3].fit = Fit{"across", 3, {166.12013522708284, 1969.9930479477719}, "E12", {180, 1800}};
  designs[4].fit = Fit{"trimmer", 2.525204622066509, {182.98994950059588, {}}, "E192", {0, {}}};
  designs[4].fit->L = std::nextafter(2.5, 3.0);  // every bit of a number kept
  for (const Design& d : designs) {
    const std::string text = DesignText(d);
    const auto r = ReadDesign(text);
    ASSERT_TRUE(r.design) << text << "\n" << r.fault.Text();
    EXPECT_EQ(*r.design, d) << text;
    EXPECT_TRUE(r.ignored.empty());
    EXPECT_EQ(text.back(), '\n');
  }
}

// The writer must throw `invalid_argument` with the reader's own "where: what" message for each
// case.
TEST(DesignFile, TheWriterRefusesWhatTheReaderWould) {
  std::vector<std::pair<Design, std::string>> cases(4, {Sample(), ""});
  cases[0].first.inputs[10] = "7\xFF..8";
  cases[0].second = "/inputs/band: not UTF-8 text";
  cases[1].first.separator = ';';
  cases[1].second = "/decimal: not \".\" or \",\"";
  cases[2].first.fit = Fit{"both", 1, {}, "E12", {}};
  cases[2].second = "/fit/kind: \"both\": not across, series, trimmer or padder";
  cases[3].first.fit = Fit{"across", std::numeric_limits<double>::infinity(), {}, "E12", {}};
  cases[3].second = "/fit/l_uh: (not finite): not above 0 uH";
  for (const auto& [design, says] : cases) {
    try {
      DesignText(design);
      ADD_FAILURE() << "written: " << says;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), says);
    }
  }
}

// `where` is either a JSON pointer or "line n, column m". `what` is the message after it.
struct Refusal {
  std::string text, where, what;
};

void ExpectRefused(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    const auto r = ReadDesign(c.text);
    EXPECT_FALSE(r.design) << c.text;
    EXPECT_EQ(r.fault.where, c.where) << c.text;
    EXPECT_EQ(r.fault.what, c.what) << c.text;
  }
}

// Format is judged before version, and version before inputs. So the "2.0" file is refused at
// /version even though its inputs are empty.
TEST(DesignFile, AnotherFormatOrVersionIsRefusedFirst) {
  const std::string inputs = InputsWith("", nullptr);
  ExpectRefused({
      {"[1, 2]", "", "not a design file: [1,2] is not a JSON object"},
      {"{\"version\": \"1.0\"}", "/format", "missing: not an lctune-design file"},
      {"{\"format\": \"lctune-session\", \"version\": \"9\"}", "/format",
       "\"lctune-session\": not an lctune-design file"},
      {"{\"format\": 1}", "/format", "1: not an lctune-design file"},
      {"{\"format\": \"lctune-design\"}", "/version", "missing"},
      {File("2.0", "{}"), "/version",
       "\"2.0\": a later major version than this lctune reads (1.x)"},
      {File("0.9", inputs), "/version", "\"0.9\": not a version this lctune reads (1.x)"},
      {File("1", inputs), "/version", "\"1\": not a version MAJOR.MINOR, e.g. \"1.0\""},
      {File("1.x", inputs), "/version", "\"1.x\": not a version MAJOR.MINOR, e.g. \"1.0\""},
      {"{\"format\": \"lctune-design\", \"version\": 1.0}", "/version",
       "1.0: not a version MAJOR.MINOR, e.g. \"1.0\""},
  });
}

// The unit is a key of the inputs object, so its absence is reported at /inputs/unit.
TEST(DesignFile, EachInputIsATextAndEveryOneIsThere) {
  ExpectRefused({
      {File("1.0", InputsWith("band", nullptr)), "/inputs/band", "missing"},
      {File("1.0", InputsWith("unit", nullptr)), "/inputs/unit", "missing"},
      {File("1.0", "[]"), "/inputs", "[]: not an object of texts"},
      {"{\"format\": \"lctune-design\", \"version\": \"1.0\"}", "/inputs", "missing"},
      {File("1.0", "{\"inductance\": 10}"), "/inputs/inductance",
       "10: not a text (\"\" where none)"},
      {File("1.0", InputsWith("", nullptr), ", \"decimal\": \";\""), "/decimal",
       "\";\": not \".\" or \",\""},
  });
}

// Keys in a pointer are escaped, "/" as "~1" and "~" as "~0". A control character is shown as
// \xHH. A second "band" is refused as given twice.
TEST(DesignFile, AKeyOfAKnownRevisionIsKnownAndGivenOnce) {
  ExpectRefused({
      {File("1.0", InputsWith("", nullptr, ", \"bnad\": \"7..8\"")), "/inputs/bnad",
       "not a key of lctune-design 1.0"},
      {File("1.0", InputsWith("", nullptr), ", \"colour\": \"red\""), "/colour",
       "not a key of lctune-design 1.0"},
      {File("1.0", InputsWith("", nullptr, ", \"a/b~\": \"\"")), "/inputs/a~1b~0",
       "not a key of lctune-design 1.0"},
      {File("1.0", InputsWith("", nullptr, ", \"tol\\rances\": \"\"")), "/inputs/tol\\x0Dances",
       "not a key of lctune-design 1.0"},
      {File("1.0", InputsWith("", nullptr, ", \"band\": \"8..9\"")), "/inputs/band", "given twice"},
      {File("1.0", InputsWith("", nullptr), WithFit("\"kind\"", "\"sort\"")), "/fit/sort",
       "not a key of lctune-design 1.0"},
  });
}

// A later minor revision's keys are skipped and listed, wherever they are;
// the keys this reader knows are held to it as strictly as ever.
TEST(DesignFile, ALaterMinorRevisionsKeysAreSkipped) {
  // Under version 1.7, unknown keys at any depth are skipped and listed in `ignored`. Known keys,
  // like "decimal" and "band" below, are checked as strictly as under 1.0.
  const auto r = ReadDesign(File("1.7", InputsWith("", nullptr, ", \"notes\": [1, {}]"),
                                 WithFit("\"kind\"", "\"tag\": 1, \"kind\"") + ", \"z\": null"));
  ASSERT_TRUE(r.design) << r.fault.Text();
  Design want = Sample();
  // The fit reads back with the numbers exactly as `kFit` writes them.
  want.fit = Fit{"across", 3, {166.12, 1969.99}, "E12", {180, 1800}};
  EXPECT_EQ(*r.design, want);
  EXPECT_EQ(r.ignored, (std::vector<std::string>{"/z", "/inputs/notes", "/fit/tag"}));
  ExpectRefused({
      {File("1.7", InputsWith("", nullptr, ", \"x\": 1"), ", \"decimal\": 1"), "/decimal",
       "1: not \".\" or \",\""},
      {File("1.7", InputsWith("band", nullptr, ", \"x\": 1")), "/inputs/band", "missing"},
  });
}

// Each case changes one token of `kFit`. A "trimmer" kind still carrying an exact padder is
// refused at that padder.
TEST(DesignFile, AFitHoldsKnownNamesAndPartsATankTakes) {
  const std::string inputs = InputsWith("", nullptr);
  const auto refused = [&](const std::string& from, const std::string& to) {
    return File("1.0", inputs, WithFit(from, to));
  };
  ExpectRefused({
      {refused("\"across\"", "\"diagonal\""), "/fit/kind",
       "\"diagonal\": not across, series, trimmer or padder"},
      {refused("\"l_uh\": 3", "\"l_uh\": -3"), "/fit/l_uh", "-3: not above 0 uH"},
      {refused("\"l_uh\": 3", "\"l_uh\": \"3\""), "/fit/l_uh", "\"3\": not a number"},
      {refused("\"trimmer_pf\": 166.12", "\"trimmer_pf\": -0.5"), "/fit/exact/trimmer_pf",
       "-0.5: not 0 pF or more"},
      {refused("\"padder_pf\": 1800", "\"padder_pf\": 0"), "/fit/snapped/padder_pf",
       "0: not above 0 pF"},
      {refused("\"padder_pf\": 1800", "\"other_pf\": 1800"), "/fit/snapped/other_pf",
       "not a key of lctune-design 1.0"},
      {refused("\"E12\"", "\"E7\""), "/fit/series", "\"E7\": not E6 to E192"},
      {refused("\"across\"", "\"trimmer\""), "/fit/exact/padder_pf", "a trimmer-only fit"},
      {refused("{\"trimmer_pf\": 166.12", "{\"trimmer_pf\": 1e400"), "/fit/exact/trimmer_pf",
       "not JSON: number overflow parsing '1e400'"},
      {File("1.0", inputs, ", \"fit\": []"), "/fit", "[]: not an object, nor null"},
  });
  // A null fit is accepted and reads as no fit.
  const auto none = ReadDesign(File("1.0", inputs, ", \"fit\": null"));
  ASSERT_TRUE(none.design);
  EXPECT_FALSE(none.design->fit);
}

// The line and column of the character where the parser stopped, counted in
// characters: "µ" is one.
TEST(DesignFile, TextThatIsNotJsonSaysTheLineAndColumn) {
  ExpectRefused({
      {"", "line 1, column 1", "not JSON: the file is empty"},
      {" \n\t", "line 1, column 1", "not JSON: the file is empty"},
      {"{\n  \"format\" \"x\"\n}", "line 2, column 14",
       "not JSON: syntax error while parsing object separator - unexpected string literal; "
       "expected ':'"},
      {"{\n\"a\": \"\xC2\xB5\xC2\xB5\", x}", "line 2, column 12",
       "not JSON: syntax error while parsing object key - invalid literal; expected string "
       "literal"},
      {"{\"a\": \"\xFF\"}", "line 1, column 8",
       "not JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"{\"a\": 1", "line 1, column 8",
       "not JSON: syntax error while parsing object - unexpected end of input; expected '}'"},
      {"\n  -1e999", "line 2, column 3", "not JSON: number overflow parsing '-1e999'"},
      {"{\"a\": [0, {}, 1e999]}", "/a/2", "not JSON: number overflow parsing '1e999'"},
      {"{} {}", "line 1, column 4",
       "not JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
  });
}

// Valid UTF-8 is kept as it is. Control characters, 0x7F and each invalid byte become \xHH. The
// three bytes of an encoded surrogate are each escaped.
TEST(DesignFile, AQuotedTextIsOneLineOfUtf8) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"7..7.2M", "\"7..7.2M\""},
      {"4.7\xC2\xB5H", "\"4.7\xC2\xB5H\""},
      {"a\nb\x7F", "\"a\\x0Ab\\x7F\""},
      {"\xFF\xC2", "\"\\xFF\\xC2\""},
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},  // a surrogate is no character
  };
  for (const auto& c : cases) EXPECT_EQ(lctune::keep::QuotedText(c.text), c.quoted);
}

}  // namespace
