// Every file vantrel-cli reads but the inputs named on its command line (which
// are read as streams: StreamInputEndToEndTest), replaced by a named pipe that
// nobody writes to: each run ends at once with the reader's own failure
// instead of waiting for a writer for ever (a regression shows as this test's
// timeout).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/OddFiles.h"
#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines kRequest{"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200"};

Lines Join(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct OddCase {
  const char* name;
  const char* pipe;  // in the test's folder: where the named pipe goes
  // The run; "DIR" in an argument stands for the test's folder.
  Lines args;
  int status;
  const char* expected;  // in the output or the errors
};

void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

const std::string kSetupFailed = "セットアップ失敗.";

const OddCase kCases[] = {
    {"StagedBuild",
     "builds/VantrelArm.exe",
     {"setup", "--master", "DATA/device-master.csv", "--device-root", "DIR/device",
      "--replace-program", "--builds", "DIR/builds"},
     1,
     "CreateFile failed(input).\nプログラムコピー中．．．失敗."},
    {"SystemInformation",
     "device/.device/system.txt",
     {"setup", "--master", "DATA/device-master.csv", "--device-root", "DIR/device",
      "--replace-program", "--builds", "DIR/builds"},
     1,
     // The platform's own files are checked when the link connects.
     "the device's \".device/system.txt\" is not a plain file"},
    // An unreadable settings hive counts as empty: the built-in defaults.
    {"DesktopSettings", "config/HKEY_LOCAL_MACHINE.reg",
     Join({"allocate", "--master", "DATA/master.csv", "--settings"}, kRequest), 0, "P-100"},
    // The device's hive is one of the platform's own files: not a plain file,
    // the root is refused.
    {"DeviceSettings", "device/.device/registry/HKEY_LOCAL_MACHINE.reg",
     Join({"allocate", "--device-root", "DIR/device", "--settings"}, kRequest), 2,
     "the device's \".device/registry/HKEY_LOCAL_MACHINE.reg\" is not a plain file"},
};

class OddFilesCli : public testing::TestWithParam<OddCase> {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ + "/builds");
    fs::create_directories(dir_ + "/config");
    TempDir::WriteFile(dir_ + "/builds/VantrelArm.exe", "handheld program");
    ASSERT_EQ(RunCli({"device", "init", dir_ + "/device"}).status, 0);
    ASSERT_EQ(RunCli({"setup", "--master", DataFile("device-master.csv"), "--device-root",
                      dir_ + "/device"})
                  .status,
              0);
    setenv("VANTREL_CONFIG_DIR", (dir_ + "/config").c_str(), 1);
  }
  void TearDown() override { unsetenv("VANTREL_CONFIG_DIR"); }

  std::string Expand(std::string text) const {
    for (const auto& [word, path] : {std::pair<std::string, std::string>{"DIR", dir_},
                                     {"DATA", std::string(VANTREL_CLI_DATA)}}) {
      for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += path.size())
        text.replace(at, word.size(), path);
    }
    return text;
  }

  const TempDir temp_;
  const std::string dir_ = temp_.Path();
};

TEST_P(OddFilesCli, ANamedPipeIsRefusedWithTheReadersFailure) {
  const OddCase& c = GetParam();
  const fs::path pipe = dir_ + "/" + c.pipe;
  vantrel::test::RemoveOddFile(pipe);
  vantrel::test::MakeOddFile(pipe, vantrel::test::OddKind::NamedPipe);

  Lines args;
  for (const std::string& arg : c.args) args.push_back(Expand(arg));
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find(Expand(c.expected)), std::string::npos) << run.out << run.err;
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);  // left as it was
}

INSTANTIATE_TEST_SUITE_P(Readers, OddFilesCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::test
