// "vantrel-cli setup" as a person at a terminal meets it: a device root that
// is still being made, the reason of a failed step under its line, a master
// with a duplicate, links in the device root and Ctrl+C.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/ProgressPrinter.h"
#include "platform/link/DeviceLink.h"
#include "support/RunCli.h"
#include "support/RunProgram.h"

namespace vantrel::cli::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// vantrel-cli started in the background, its standard output and error
// merged into one file, so that the order of the two shows.
class BackgroundCli {
 public:
  BackgroundCli(const std::vector<std::string>& args, const std::string& outputPath)
      : outputPath_(outputPath),
        pid_(vantrel::test::StartProgram(VANTREL_CLI_PATH, args, outputPath)) {}
  ~BackgroundCli() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }

  // Whether the program has set up its own Ctrl+C handling.
  bool CatchesInterrupt() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) == 0)
        return (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGINT - 1))) != 0;
    }
    return false;
  }
  void Interrupt() const { ::kill(pid_, SIGINT); }

  // The exit status (-1 when a signal ended it) and the merged output.
  int Wait() {
    const int status = vantrel::test::WaitForProgram(pid_);
    pid_ = -1;
    return status;
  }
  std::string Output() const { return TempDir::Read(outputPath_); }

 private:
  std::string outputPath_;
  pid_t pid_ = -1;
};

class SetupCli : public ::testing::Test {
 protected:
  void SetUp() override { TempDir::WriteFile(dir_ + "/VantrelArm.exe", "handheld program"); }

  std::vector<std::string> SetupArgs(std::vector<std::string> extra) const {
    std::vector<std::string> args{"setup", "--master", DataFile("device-master.csv"),
                                  "--device-root", root_};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  const TempDir temp_;
  const std::string dir_ = temp_.Path();
  const std::string root_ = dir_ + "/device";
};

const std::string kDatabaseLines =
    "コンボボックス用鋼種データベース削除中．．．成功.\n"
    "商品コードデータベース削除中．．．成功.\n"
    "コンボボックス用鋼種データベース作成中．．．成功.\n"
    "商品コードデータレコード挿入中．．．成功.\n";

// A setup waiting for its device takes the root only once it is whole: made
// by hand as an empty folder first, or made by "device init" a moment after
// the setup started.
TEST_F(SetupCli, AWaitingSetupTakesTheRootOnlyWhenItIsWhole) {
  for (const bool folderFirst : {true, false}) {
    SCOPED_TRACE(folderFirst ? "folder first" : "nothing first");
    fs::remove_all(root_);
    if (folderFirst) fs::create_directory(root_);
    BackgroundCli setup(SetupArgs({"--wait", "30", "--replace-program", "--builds", dir_}),
                        dir_ + "/output");
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
    EXPECT_EQ(setup.Wait(), 0);
    EXPECT_EQ(setup.Output(),
              "RAPI接続初期化中．．．成功.\n"
              "アーキテクチャ識別中．．．ARM.\n"
              "プログラムコピー中．．．成功.\n"
              "ショートカットの作成中．．．成功.\n" +
                  kDatabaseLines + "デバイス接続解除中.\nセットアップ完了.\n");
  }
}

// Why a step failed follows its line, on standard error; the lines on
// standard output stay those of the dialog.
TEST_F(SetupCli, TheReasonOfAFailedStepFollowsItsLine) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir, const std::string& root)> prepare;
    std::vector<std::string> args;
    std::string output;  // standard output and error together
  };
  const Case cases[] = {
      {"no device",
       [](const std::string&, const std::string&) {},
       {"--wait", "0"},
       "RAPI接続初期化中．．．失敗.\n"
       "vantrel-cli: setup: no device: the device root \"@ROOT\" does not exist or cannot be "
       "opened (waited 0 ms)\n"
       "デバイス接続解除中.\nセットアップ失敗.\n"},
      {"missing build",
       [](const std::string&, const std::string& root) {
         ASSERT_EQ(RunCli({"device", "init", root}).status, 0);
       },
       {"--replace-program", "--builds", "@DIR/none"},
       "RAPI接続初期化中．．．成功.\n"
       "アーキテクチャ識別中．．．ARM.\n"
       "CreateFile failed(input).\n"
       "プログラムコピー中．．．失敗.\n"
       "vantrel-cli: setup: cannot open the handheld build \"@DIR/none/VantrelArm.exe\": No "
       "such file or directory\n"
       "デバイス接続解除中.\nセットアップ失敗.\n"},
      {"store linked outside",
       [](const std::string& dir, const std::string& root) {
         ASSERT_EQ(RunCli({"device", "init", root}).status, 0);
         fs::rename(root + "/.device/store.db", dir + "/outside.db");
         fs::create_symlink(dir + "/outside.db", root + "/.device/store.db");
       },
       {},
       "RAPI接続初期化中．．．失敗.\n"
       "vantrel-cli: setup: the device's \".device/store.db\" is a symbolic link: the device's "
       "own files must stay in its root\n"
       "デバイス接続解除中.\nセットアップ失敗.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    c.prepare(dir_, root_);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
      if (arg.rfind("@DIR", 0) == 0) arg = dir_ + arg.substr(4);
    std::string expected = c.output;
    for (const auto& [mark, value] : {std::pair{"@ROOT", root_}, std::pair{"@DIR", dir_}}) {
      for (std::size_t at; (at = expected.find(mark)) != std::string::npos;)
        expected.replace(at, std::string(mark).size(), value);
    }
    BackgroundCli setup(SetupArgs(args), dir_ + "/output");
    EXPECT_EQ(setup.Wait(), 1);
    EXPECT_EQ(setup.Output(), expected);
  }
  // The store outside the root was left alone.
  EXPECT_EQ(fs::file_size(dir_ + "/outside.db"), fs::file_size(root_ + "/.device/store.db"));
}

// Lines are printed while the setup runs: each as soon as the setup has
// moved past it, a reason right under its line.
TEST(ProgressPrinter, PrintsEachLineOnceItIsFinal) {
  std::ostringstream out;
  ProgressPrinter printer(out, out);
  printer.Clear();
  printer.InsertAt(0, "A．．．");
  EXPECT_EQ(out.str(), "");  // still in progress
  printer.ReplaceAt(0, "A．．．成功.");
  printer.InsertAt(1, "B．．．");
  EXPECT_EQ(out.str(), "A．．．成功.\n");
  printer.InsertAt(1, "detail");  // above B's line
  printer.ReplaceAt(2, "B．．．失敗.");
  printer.FailureReason(2, "why\nit failed");
  EXPECT_EQ(out.str(), "A．．．成功.\ndetail\n");
  printer.InsertAt(3, "end");
  EXPECT_EQ(out.str(), "A．．．成功.\ndetail\nB．．．失敗.\nvantrel-cli: setup: why?it failed\n");
  printer.Finish();
  EXPECT_EQ(out.str(),
            "A．．．成功.\ndetail\nB．．．失敗.\nvantrel-cli: setup: why?it failed\nend\n");
}

// The desktop checks the master before a setup; so does the command line.
TEST_F(SetupCli, AMasterWithADuplicateIsRefusedUnlessNoCheck) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  const std::string master = dir_ + "/twice.csv";
  TempDir::WriteFile(master, "P1,SS400,3,10,20\r\nP2,SS400,3,10,30\r\nP1,S45C,3,5,5\r\n");
  const auto before = fs::last_write_time(root_ + "/.device/store.db");
  CliRun run = RunCli({"setup", "--master", master, "--device-root", root_});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vantrel-cli: setup: " + master +
                         ": 商品コード P1 が複数存在します。 (--no-check sets up all the same)\n");
  EXPECT_EQ(fs::last_write_time(root_ + "/.device/store.db"), before);

  run = RunCli({"setup", "--master", master, "--device-root", root_, "--no-check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "RAPI接続初期化中．．．成功.\n" + kDatabaseLines +
                         "デバイス接続解除中.\nセットアップ完了.\n");
}

// A master without one readable record would wipe the device's stock: it is
// refused before the device is touched. One mostly unreadable says how much
// it read, and goes on.
TEST_F(SetupCli, AMasterWithoutARecordLeavesTheDeviceAlone) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  ASSERT_EQ(RunCli(SetupArgs({})).status, 0);
  const std::string store = root_ + "/.device/store.db";
  const std::string before = TempDir::Read(store);
  const std::string master = dir_ + "/master.csv";
  const std::string noRecord =
      "vantrel-cli: setup: " + master + ": no record could be read; the device is left as it is\n";
  // NUL bytes make it no text at all, which is refused even before its records are read.
  const std::string notText = "vantrel-cli: master file: " + master +
                              ": not a text master (binary data: it holds NUL bytes)\n";
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty", "", noRecord},
      {"NUL only", std::string(64, '\0'), notText},
      {"CR only", "\r\r\r\r", noRecord},
      {"text without commas", "this is not a master\r\nnor is this\r\n", noRecord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir::WriteFile(master, c.bytes);
    const CliRun run = RunCli({"setup", "--master", master, "--device-root", root_});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(TempDir::Read(store), before);
  }

  TempDir::WriteFile(master, "P1,SS400,3,10,20\r\nnot a record\r\nnor this\r\n");
  const CliRun run = RunCli({"setup", "--master", master, "--device-root", root_});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(master + ": 1 record(s) read, 2 line(s) skipped\n"), std::string::npos)
      << run.err;
}

TEST_F(SetupCli, AWorkbookIsRefusedBeforeTheDeviceIsTouched) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  const std::string workbook = dir_ + "/stock.xlsx";
  TempDir::WriteFile(workbook, std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "P1,SS400,3,1,1\r\n");
  const auto before = fs::last_write_time(root_ + "/.device/store.db");
  const CliRun run = RunCli({"setup", "--master", workbook, "--device-root", root_});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vantrel-cli: master file: " + workbook +
                         ": not a text master (a ZIP archive, as an xlsx workbook is)\n");
  EXPECT_EQ(fs::last_write_time(root_ + "/.device/store.db"), before);
}

// Ctrl+C while the setup waits for its device confirms the abort as "中止"
// does: the wait goes on, and the run fails before its first record.
TEST_F(SetupCli, CtrlCAbortsTheSetupAsTheAbortButtonDoes) {
  BackgroundCli setup(SetupArgs({"--wait", "30"}), dir_ + "/output");
  for (int i = 0; i < 2000 && !setup.CatchesInterrupt(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(setup.CatchesInterrupt());
  setup.Interrupt();
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  EXPECT_EQ(setup.Wait(), 1);
  EXPECT_EQ(setup.Output(),
            "RAPI接続初期化中．．．成功.\n"
            "コンボボックス用鋼種データベース削除中．．．成功.\n"
            "商品コードデータベース削除中．．．成功.\n"
            "コンボボックス用鋼種データベース作成中．．．成功.\n"
            "商品コードデータレコード挿入中．．．失敗.\n"
            "デバイス接続解除中.\nセットアップ失敗.\n");
}

TEST_F(SetupCli, AllocatingFromADeviceRefusesALinkedStore) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  fs::rename(root_ + "/.device", dir_ + "/elsewhere");
  fs::create_directory_symlink(dir_ + "/elsewhere", root_ + "/.device");
  const CliRun run = RunCli({"allocate", "--device-root", root_, "--grade", "SS400", "--thickness",
                             "20", "--width", "100", "--length", "200"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("\".device\" is a symbolic link"), std::string::npos) << run.err;
}

TEST_F(SetupCli, DeviceInitRefusesALinkInTheRoot) {
  fs::create_directories(root_);
  fs::create_directories(dir_ + "/elsewhere");
  fs::create_directory_symlink(dir_ + "/elsewhere", root_ + "/Windows");
  const CliRun run = RunCli({"device", "init", root_});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("\"Windows\": it is a symbolic link"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_empty(dir_ + "/elsewhere"));
}

}  // namespace
}  // namespace vantrel::cli::test
