#include "platform/file/FileIO.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vantrel::file {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public testing::Test {
 protected:
  static void Put(const fs::path& path, const std::string& bytes) {
    test::TempDir::WriteFile(path, bytes);
  }
  static std::string Get(const fs::path& path) { return test::TempDir::Read(path); }
  std::vector<std::string> Names() const { return test::TempDir::FileNames(dir_); }

  test::TempDir temp_;
  fs::path dir_ = temp_.path();
};

// Binary-safe bytes as an old master holds them: CP932, CR LF, a zero byte.
const std::string kBytes("\x8D\x7C\x8E\xED,SS400\r\n\0\xFF", 14);

TEST_F(FileIOTest, ReadsEveryByte) {
  Put(dir_ / "a.csv", kBytes);
  Put(dir_ / "empty.csv", "");
  EXPECT_EQ(ReadFile(dir_ / "a.csv"), kBytes);
  EXPECT_EQ(ReadFile(dir_ / "empty.csv"), "");
}

TEST_F(FileIOTest, ReadFailureNamesTheFileAndTheCause) {
  struct Case {
    fs::path path;
    std::string cause;
  };
  const Case cases[] = {
      {dir_ / "missing.csv", "No such file or directory"},
      {dir_, "Is a directory"},
      {dir_ / "line\nbreak.csv", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ReadFile(c.path, &error), std::nullopt);
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_NE(error.find(c.path.filename().string().substr(0, 4)), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(FileIOTest, WritesANewFileAndReplacesAnOldOne) {
  const fs::path path = dir_ / "master.csv";
  ASSERT_TRUE(WriteFileAtomically(path, kBytes));
  EXPECT_EQ(Get(path), kBytes);

  ASSERT_TRUE(WriteFileAtomically(path, "short"));
  EXPECT_EQ(Get(path), "short");
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(Get(path), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"master.csv"});  // no temporary left
}

TEST_F(FileIOTest, KeepsThePermissionsOfTheReplacedFile) {
  const fs::path path = dir_ / "master.csv";
  Put(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIOTest, WritesThroughASymbolicLink) {
  fs::create_directory(dir_ / "real");
  Put(dir_ / "real" / "master.csv", "old");
  fs::create_symlink("real/master.csv", dir_ / "link.csv");

  ASSERT_TRUE(WriteFileAtomically(dir_ / "link.csv", "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
  EXPECT_EQ(Get(dir_ / "real" / "master.csv"), "new");
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  fs::create_directory(dir_ / "folder.csv");
  Put(dir_ / "folder.csv" / "inside", "x");

  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "folder.csv", kBytes, &error));
  EXPECT_NE(error.find("folder.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(Get(dir_ / "folder.csv" / "inside"), "x");
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.csv"});

  EXPECT_FALSE(WriteFileAtomically(dir_ / "no-such-folder" / "master.csv", kBytes, &error));
  EXPECT_NE(error.find("no-such-folder/master.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(FileIOTest, FailureInTheMiddleOfTheWriteKeepsTheOldFile) {
  const fs::path path = dir_ / "master.csv";
  Put(path, "old contents");

  // A file size limit makes the write itself fail part way (EFBIG), as a full
  // disk would; root is not stopped by permissions, but by this.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  std::string error;
  const bool written = WriteFileAtomically(path, std::string(100000, 'x'), &error);

  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Get(path), "old contents");
  EXPECT_EQ(Names(), std::vector<std::string>{"master.csv"});
}

}  // namespace
}  // namespace vantrel::file
