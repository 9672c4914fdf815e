// A file written whole or not at all: the new bytes replace the old ones in
// one rename, a failure leaves the old file as it was and nothing beside it,
// and every failure comes back with the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "keep/whole_file.h"

namespace {

namespace fs = std::filesystem;
using lctune::keep::ReadWholeFile;
using lctune::keep::WriteWholeFile;

// The system's own words for what went wrong.
#ifdef _WIN32
constexpr const char* kNoFile = "File not found";
constexpr const char* kNoFolder = "Path not found";
constexpr const char* kIsAFolder = "Access denied";
#else
constexpr const char* kNoFile = "No such file or directory";
constexpr const char* kNoFolder = "No such file or directory";
constexpr const char* kIsAFolder = "Is a directory";
#endif

// A directory of its own per test and process: ctest runs tests side by side.
class WholeFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("lctune_whole_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Every name in the directory but `keep`: what a write left behind.
  std::vector<std::string> Others(const std::string& keep) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path dir_;
};

TEST_F(WholeFile, ReplacesTheOldFileAndKeepsItsPermissions) {
  const std::string path = At("design.json");
  ASSERT_FALSE(WriteWholeFile(path, "old and longer\n"));
#ifndef _WIN32  // a Windows file has no mode bits
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
#endif
  const std::string bytes("new\0bytes\n", 10);
  EXPECT_FALSE(WriteWholeFile(path, bytes));
  EXPECT_EQ(Contents(path), bytes);
#ifndef _WIN32
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
  EXPECT_TRUE(Others("design.json").empty());
}

#ifndef _WIN32  // a Windows user makes no symbolic links without privileges
// Through a link, the file it names is replaced and the link stays one.
TEST_F(WholeFile, ALinkKeepsNamingTheFileItNamed) {
  const std::string real = At("real.json"), link = At("link.json");
  ASSERT_FALSE(WriteWholeFile(real, "old"));
  fs::create_symlink(real, link);
  EXPECT_FALSE(WriteWholeFile(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new");
}
#endif

TEST_F(WholeFile, AFailureLeavesTheOldFileAndNothingBesideIt) {
  fs::create_directory(dir_ / "taken");
  ASSERT_FALSE(WriteWholeFile(At("taken/inside.json"), "kept"));
  const struct {
    std::string path, reason;
  } cases[] = {
      {At("missing/design.json"), kNoFolder},
      {At("taken"), kIsAFolder},  // the rename cannot put a file over it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteWholeFile(c.path, "new"), c.reason) << c.path;
  }
  EXPECT_EQ(Contents(At("taken/inside.json")), "kept");
  EXPECT_EQ(Others("taken"), std::vector<std::string>{});
}

TEST_F(WholeFile, ReadsAFileWholeOrSaysWhyNot) {
  const std::string path = At("design.json");
  ASSERT_FALSE(WriteWholeFile(path, std::string(5000, 'x')));
  const auto whole = ReadWholeFile(path, 5000);
  ASSERT_TRUE(whole.bytes) << whole.reason;
  EXPECT_EQ(*whole.bytes, std::string(5000, 'x'));
  const struct {
    std::string path;
    std::size_t limit;
    std::string reason;
  } cases[] = {
      {path, 4999, "larger than 4999 bytes"},
      {At("missing.json"), 100, kNoFile},
      {dir_.string(), 100, kIsAFolder},
  };
  for (const auto& c : cases) {
    const auto r = ReadWholeFile(c.path, c.limit);
    EXPECT_FALSE(r.bytes) << c.path;
    EXPECT_EQ(r.reason, c.reason) << c.path;
  }
}

}  // namespace
