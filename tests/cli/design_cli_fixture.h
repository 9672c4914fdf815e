// The built lctune-cli run in a directory of its own per test, for the
// design file's tests: its output, messages and exit code.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace lctune::testing_cli {

namespace fs = std::filesystem;

inline void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class DesignFileCli : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TempDir() + "lctune_design_cli_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string At(const std::string& name) const { return dir_ + name; }

  // Its output and messages go beside the directory, which then holds only
  // what the program wrote.
  Result Cli(const Args& args, const std::string& locale = "C") const {
    return RunCli(args, "LC_ALL=" + locale, dir_);
  }

  std::string dir_;
};

inline Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

inline const Args kPad = {"pad",  "--stray", "5",       "--varicap",    "BB135", "--volts",
                          "1..8", "--band",  "7..7.2M", "--inductance", "3"};

}  // namespace lctune::testing_cli
