// lctune-cli's --save and --design as a user runs them: a design saved and
// read back runs the same command, options typed override the file's, and a
// file that cannot be read, or a design that cannot be written, says what
// and where and changes nothing.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "cli/design_cli_fixture.h"
#include "keep/doc_blocks.h"

namespace {

using lctune::testing_cli::Args;
using lctune::testing_cli::Contents;
using lctune::testing_cli::kPad;
using lctune::testing_cli::Result;
using lctune::testing_cli::With;
using Json = nlohmann::json;
using DesignFileCli = lctune::testing_cli::DesignFileCli;

// Saved, then run from the file alone: the same results, to the bit.
TEST_F(DesignFileCli, ASavedDesignRunsTheSameCommandAgain) {
  const Args tunes[] = {
      {"tune", "--inductance", "4u7", "--stray", "5", "--varicap", "BB135", "--volts", "1..8",
       "--step", "0.5"},
      {"tune", "--inductance", "10", "--stray", "2p2", "--points", "0.5:19p,5:8p,10:4.5p", "--cp",
       "1", "--phi", "0.8", "--step", "0.25", "--band", "5..6"},
      {"tune", "--inductance", "10", "--stray", "5", "--varicap", "BB148", "--trimmer", "12",
       "--step", "1"},
      {"tune", "--inductance", "1", "--stray", "5", "--varicap", "BB201", "--layout", "series",
       "--trimmer", "3", "--padder", "100", "--step", "1"},
  };
  for (const Args& tune : tunes) {
    const Result typed = Cli(With(tune, {"--json", "--save", "tune.json"}));
    ASSERT_EQ(typed.code, 0) << typed.err;
    const Result read = Cli({"tune", "--design", "tune.json", "--json"});
    EXPECT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, typed.out) << tune[2];
    EXPECT_EQ(read.err, "");
  }
}

// pad keeps its first solution in the inputs, as the designer's fit does:
// the file is then the tank with those parts.
TEST_F(DesignFileCli, PadKeepsTheChosenSolutionAsTheDesignerDoes) {
  ASSERT_EQ(Cli(With(kPad, {"--solution", "2", "--save", "pad.json"})).code, 0);
  const Json file = Json::parse(Contents(At("pad.json")));
  EXPECT_EQ(file["inputs"]["layout"], "series");
  EXPECT_EQ(file["inputs"]["trimmer"], "150");
  EXPECT_EQ(file["inputs"]["padder"], "120");
  EXPECT_EQ(file["fit"]["kind"], "series");
  EXPECT_NEAR(file["fit"]["exact"]["padder_pf"].get<double>(), 122.255, 1e-3);
  const Args explicitTank = {"tune",      "--inductance", "3",       "--stray",  "5",
                             "--varicap", "BB135",        "--volts", "1..8",     "--layout",
                             "series",    "--trimmer",    "150",     "--padder", "120",
                             "--band",    "7..7.2M",      "--step",  "0.5",      "--json"};
  EXPECT_EQ(Cli({"tune", "--design", "pad.json", "--json"}).out, Cli(explicitTank).out);

  // With L free, a trimmer alone: its L and a layout the designer reads it in.
  Args free = kPad;
  free.resize(free.size() - 2);
  ASSERT_EQ(Cli(With(free, {"--save", "free.json"})).code, 0);
  const Json solved = Json::parse(Contents(At("free.json")));
  EXPECT_EQ(solved["fit"]["kind"], "trimmer");
  EXPECT_EQ(solved["inputs"]["layout"], "across");
  EXPECT_EQ(solved["inputs"]["padder"], "");
  EXPECT_NEAR(std::stod(solved["inputs"]["inductance"].get<std::string>()), 2.52520, 1e-5);
}

// The page's example is what the command writes, byte for byte.
TEST_F(DesignFileCli, ThePagesFitExampleIsWhatPadWrites) {
  ASSERT_EQ(Cli(With(kPad, {"--save", "pad.json"})).code, 0);
  bool found = false;
  for (const auto& block : lctune::testing_docs::FencedBlocks(LCTUNE_DESIGN_FILE_DOC)) {
    if (block.heading != "After a fit" || block.info != "json") continue;
    EXPECT_EQ(Contents(At("pad.json")), block.text);
    found = true;
  }
  EXPECT_TRUE(found) << "no example under \"After a fit\"";
}

TEST_F(DesignFileCli, OptionsTypedOverrideTheFilesOneByOne) {
  ASSERT_EQ(Cli(With(kPad, {"--save", "pad.json"})).code, 0);
  const Args tank = {"--inductance", "3",       "--stray", "5",      "--varicap",
                     "BB135",        "--volts", "1..8",    "--band", "7..7.2M"};
  const struct {
    Args fromFile, typed;
  } cases[] = {
      // --count excludes the file's step, --points its varicap.
      {{"tune", "--count", "4"},
       With({"tune", "--layout", "across", "--trimmer", "180", "--padder", "1800", "--count", "4"},
            tank)},
      {{"tune", "--points", "1:20p,8:5p", "--volts", "2..7"},
       {"tune", "--inductance", "3", "--stray", "5", "--points", "1:20p,8:5p", "--volts", "2..7",
        "--band", "7..7.2M", "--layout", "across", "--trimmer", "180", "--padder", "1800", "--step",
        "0.5"}},
      {{"pad", "--layout", "series", "--band", "7..7.1"},
       {"pad", "--inductance", "3", "--stray", "5", "--varicap", "BB135", "--volts", "1..8",
        "--layout", "series", "--band", "7..7.1", "--series", "E12"}},
  };
  for (const auto& c : cases) {
    const Result read = Cli(With(With(c.fromFile, {"--design", "pad.json"}), {"--json"}));
    const Result typed = Cli(With(c.typed, {"--json"}));
    EXPECT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, typed.out) << c.fromFile[1];
  }
}

}  // namespace
