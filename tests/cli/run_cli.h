// The built lctune-cli run through the shell as a user runs it, with what
// it wrote, said and ended with: one runner for every command-line suite.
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

namespace lctune::testing_cli {

using Args = std::vector<std::string>;

struct Result {
  int code;  // the exit code; 128 + the signal's number where one ended it
  std::string out, err;
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Per process and test: ctest runs the tests side by side.
inline std::string TempPath(const std::string& name) {
  return testing::TempDir() + "lctune_cli_" + std::to_string(getpid()) + "_" +
         testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// `environment` as env takes it ("LC_ALL=C"); `directory`, where it runs.
inline Result RunCli(const Args& args, const std::string& environment = "LC_ALL=C",
                     const std::string& directory = "") {
  const std::string out = TempPath("out"), err = TempPath("err");
  std::string command = directory.empty() ? "" : "cd " + Quote(directory) + " && ";
  command += "env " + environment + " " + Quote(LCTUNE_CLI);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
  const int status = std::system(command.c_str());
  int code = -1;
  if (WIFEXITED(status)) code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) code = 128 + WTERMSIG(status);
  const Result result{code, Contents(out), Contents(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

// The command line as a person reads it, for a failure's message.
inline std::string Shown(const Args& args) {
  std::string shown = "lctune-cli";
  for (const auto& arg : args) shown += " " + arg;
  return shown;
}

}  // namespace lctune::testing_cli
