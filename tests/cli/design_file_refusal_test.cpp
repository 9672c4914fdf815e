// What lctune-cli refuses about a design file, and what it says: where (the
// file, the key, or a line and column) and what; and that a refusal runs
// nothing and writes nothing, a failed save leaves the old file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/design_cli_fixture.h"

namespace {

namespace fs = std::filesystem;
using lctune::testing_cli::Args;
using lctune::testing_cli::Contents;
using lctune::testing_cli::kPad;
using lctune::testing_cli::Result;
using lctune::testing_cli::With;
using lctune::testing_cli::Write;
using DesignFileRefusal = lctune::testing_cli::DesignFileCli;

// The design pad saves, with one text replaced.
std::string Edited(const std::string& saved, const std::string& from, const std::string& to) {
  std::string text = saved;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(DesignFileRefusal, AFileThatCannotBeReadRunsNothingAndWritesNothing) {
  ASSERT_EQ(Cli(With(kPad, {"--save", "pad.json"})).code, 0);
  const std::string saved = Contents(At("pad.json"));
  Write(At("kept.json"), "the old file\n");
  const struct {
    std::string command, file, says;
  } cases[] = {
      {"tune", "", "bad.json: line 1, column 1: not JSON: the file is empty"},
      {"tune", Edited(saved, "\"version\": \"1.0\",", "\"version\": \"1.0\""),
       "bad.json: line 4, column 11: not JSON: syntax error while parsing object - unexpected "
       "string literal; expected '}'"},
      {"pad", Edited(saved, "lctune-design", "lctune-sheet"),
       "bad.json: /format: \"lctune-sheet\": not an lctune-design file"},
      {"tune", Edited(saved, "\"1.0\"", "\"3.1\""),
       "bad.json: /version: \"3.1\": a later major version than this lctune reads (1.x)"},
      {"pad", Edited(saved, "\"padder\":", "\"pader\":"),
       "bad.json: /inputs/pader: not a key of lctune-design 1.0"},
      {"pad", Edited(saved, "\"7..7.2M\"", "\"7.2..7\""),
       "bad.json: /inputs/band: 7.2..7: the band must rise from above 0 (fmin..fmax, 0 < fmin < "
       "fmax)"},
      {"tune", Edited(saved, "\"unit\": \"uH\"", "\"unit\": \"pH\""),
       "bad.json: /inputs/unit: pH: not nH, uH or mH"},
      {"pad", Edited(saved, "\"E12\",\n    \"tol", "\"E13\",\n    \"tol"),
       "bad.json: /inputs/series: E13: not E6 to E192"},
      {"tune", Edited(saved, "\"l_uh\": 3.0", "\"l_uh\": 0"),
       "bad.json: /fit/l_uh: 0: not above 0 uH"},
      {"tune", "", "missing.json: cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    if (!c.file.empty() || c.says.starts_with("bad.json")) Write(At("bad.json"), c.file);
    const std::string path = c.says.substr(0, c.says.find(':'));
    const Result r = Cli({c.command, "--design", path, "--save", "kept.json"});
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_EQ(r.err, "lctune-cli: --design: " + c.says + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Contents(At("kept.json")), "the old file\n") << c.says;
  }
}

// Only the inputs a command takes are held to the designer's readers: tune
// takes no series.
TEST_F(DesignFileRefusal, ACommandIsRefusedOnlyWhatItTakes) {
  ASSERT_EQ(Cli(With(kPad, {"--save", "pad.json"})).code, 0);
  Write(At("series.json"),
        Edited(Contents(At("pad.json")), "\"E12\",\n    \"tol", "\"E13\",\n    \"tol"));
  EXPECT_EQ(Cli({"tune", "--design", "series.json"}).code, 0);
  EXPECT_EQ(Cli({"pad", "--design", "series.json", "--series", "E24"}).code, 0);
  // The command line still says what it needs where the file does not give it.
  Write(At("blank.json"), Edited(Contents(At("pad.json")), "\"stray\": \"5\"", "\"stray\": \"\""));
  const Result blank = Cli({"tune", "--design", "blank.json"});
  EXPECT_EQ(blank.code, 2);
  EXPECT_EQ(blank.err,
            "lctune-cli: --design: blank.json: /inputs/stray: (nothing): not a capacitance\n");
  const Result none = Cli({"tune", "--stray", "5", "--varicap", "BB135"});
  EXPECT_EQ(none.err.substr(0, 37), "lctune-cli: --inductance is required\n");
}

TEST_F(DesignFileRefusal, AFailedSaveSaysWhereAndWhyAndLeavesTheOldFile) {
  fs::create_directory(At("taken"));
  Write(At("taken/inside.json"), "kept\n");
  const struct {
    std::string path, says;
    int code;
  } cases[] = {
      {"missing/pad.json", "--save: cannot write missing/pad.json: No such file or directory.", 1},
      {"taken", "--save: cannot write taken: Is a directory.", 1},
  };
  for (const auto& c : cases) {
    const Result r = Cli(With(kPad, {"--save", c.path}));
    EXPECT_EQ(r.code, c.code) << c.path;
    EXPECT_EQ(r.err, "lctune-cli: " + c.says + "\n");
  }
  EXPECT_EQ(Contents(At("taken/inside.json")), "kept\n");
  // A variable capacitor is no input of the designer: refused before the run.
  const Result capacitor = Cli({"pad", "--stray", "5", "--cmin", "10", "--cmax", "30", "--band",
                                "5..8", "--save", "capacitor.json"});
  EXPECT_EQ(capacitor.code, 2);
  EXPECT_EQ(
      capacitor.err,
      "lctune-cli: --save: --cmin: a design file keeps a varicap, not a variable capacitor\n");
  EXPECT_EQ(capacitor.out, "");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "taken") << "left behind";
  }
}

// A design typed with a decimal comma reads the same in a locale with a
// point: the file says its separator.
TEST_F(DesignFileRefusal, AFileKeepsItsDecimalSeparator) {
  const Args tune = {"tune",     "--inductance",         "4,7",    "--stray", "5",
                     "--points", "0,5:19p;5:8p;10:4,5p", "--step", "2,5",     "--json"};
  const Result comma = Cli(With(tune, {"--save", "comma.json"}), "de_DE.UTF-8");
  ASSERT_EQ(comma.code, 0) << comma.err;
  EXPECT_EQ(nlohmann::json::parse(Contents(At("comma.json")))["decimal"], ",");
  const Result point = Cli({"tune", "--design", "comma.json", "--json"});
  EXPECT_EQ(point.code, 0) << point.err;
  EXPECT_EQ(point.out, comma.out);
}

// A later minor revision's keys are skipped, each named; --model is not kept.
TEST_F(DesignFileRefusal, WhatIsSkippedOrNotKeptIsSaid) {
  ASSERT_EQ(Cli(With(kPad, {"--save", "pad.json"})).code, 0);
  std::string later = Edited(Contents(At("pad.json")), "\"1.0\"", "\"1.4\"");
  later = Edited(later, "\"step\": \"0.5\"", "\"step\": \"0.5\", \"colour\": \"red\"");
  Write(At("later.json"), later);
  const Result r =
      Cli({"tune", "--design", "later.json", "--model", "interpolated", "--save", "again.json"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "lctune-cli: warning: --save: --model is not kept; the designer takes its default\n"
            "lctune-cli: warning: --design: later.json: /inputs/colour: skipped, a key of a "
            "later revision of the format\n");
  EXPECT_EQ(Contents(At("again.json")).find("colour"), std::string::npos);
}

}  // namespace
