// End-to-end runs of "vantrel-cli device init", "setup" and "allocate
// --device-root" on data/device-master.csv: three grades (one in Japanese) of
// plates and square bars whose sizes are whole tenths (20.3, 4.6-like values
// among them), and a round bar per grade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "device/DeviceSettings.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/SystemInfoFile.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/RunCli.h"
#include "support/ScriptedMessages.h"
#include "support/SetupLines.h"

namespace vantrel::cli::test {
namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// Cuts the text at each newline and drops the newline. Text after the last newline is not
// returned, so "a\nb" gives only "a" and an empty text gives no lines; callers that count lines
// count finished ones.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// GoogleTest builds a new fixture for each test, so each starts in an empty temporary folder. The
// device root is only a path at first: a test that needs a device has to run "device init" before
// anything else.
class DeviceCli : public ::testing::Test {
 protected:
  // Runs "setup" with the shared master and this test's root. The extra arguments go last, after
  // the options that are the same for all callers.
  CliRun RunSetupCommand(Lines extra = {}) {
    Lines args{"setup", "--master", DataFile("device-master.csv"), "--device-root", root_};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }

  // The order of these three matters: members are initialised in the order they are declared, and
  // each path is built from the one before it.
  const TempDir temp_;
  const std::string dir_ = temp_.Path();
  const std::string root_ = dir_ + "/device";
};

// The lines of a setup that wrote the databases and completed.
const Lines kCompleted = vantrel::test::Join(
    {{vantrel::test::kConnected}, vantrel::test::kDatabaseSteps, vantrel::test::kCompleted});

TEST_F(DeviceCli, InitThenSetupCompletes) {
  const CliRun init = RunCli({"device", "init", root_});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_TRUE(std::filesystem::is_directory(root_));
  const CliRun setup = RunSetupCommand();
  EXPECT_EQ(setup.status, 0) << setup.err;
  EXPECT_EQ(SplitLines(setup.out), kCompleted);
}

// Init on a device keeps its processor unless --arch says otherwise and says
// which it kept; a system file it cannot read is not overwritten by a guess.
TEST_F(DeviceCli, InitKeepsAnExistingDevicesArchitecture) {
  // Architecture 1 is given explicitly here so that the later init without --arch has a value to
  // keep.
  ASSERT_EQ(RunCli({"device", "init", root_, "--arch", "1"}).status, 0);
  const std::string systemFile = root_ + "/.device/system.txt";
  // Opens and parses the file again at each call, so it shows what the latest init left on disk
  // and not an earlier reading.
  auto architecture = [&] {
    std::ifstream in(systemFile);
    std::string error;
    return link::ParseSystemInfo(std::string(std::istreambuf_iterator<char>(in), {}), error);
  };

  CliRun init = RunCli({"device", "init", root_});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_EQ(init.out, "kept the processor architecture 1 of " + root_ + " (--arch changes it)\n");
  EXPECT_EQ(architecture(), 1);

  const std::string twice = "ProcessorArchitecture=1\nprocessorarchitecture=5\n";
  TempDir::WriteFile(systemFile, twice);
  init = RunCli({"device", "init", root_});
  EXPECT_EQ(init.status, 2);
  EXPECT_NE(init.err.find("line 2: ProcessorArchitecture is given again"), std::string::npos)
      << init.err;
  // The refused init must leave the file byte for byte as it was, both contradicting lines
  // included.
  std::ifstream in(systemFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), twice);

  // With --arch there is nothing to keep, so the same unreadable file no longer stops the init and
  // is replaced.
  ASSERT_EQ(RunCli({"device", "init", root_, "--arch", "5"}).status, 0);
  EXPECT_EQ(architecture(), 5);
}

TEST_F(DeviceCli, SetupReplacesTheProgramFromTheBuildsFolder) {
  ASSERT_EQ(RunCli({"device", "init", root_, "--arch", "1"}).status, 0);
  // The test's own folder serves as the builds folder. Architecture 1 is reported as Mips, so the
  // setup looks for VantrelMips.exe there and copies it to the device as VantrelCE.exe.
  TempDir::WriteFile(dir_ + "/VantrelMips.exe", "handheld program");
  const CliRun setup = RunSetupCommand({"--replace-program", "--reset-settings", "--builds", dir_});
  EXPECT_EQ(setup.status, 0) << setup.out << setup.err;
  const Lines lines = SplitLines(setup.out);
  // An assertion and not an expectation: with fewer lines the test ends here, before lines[2] is
  // read out of range.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "アーキテクチャ識別中．．．Mips.");
  std::ifstream copied(root_ + "/VantrelCE.exe");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "handheld program");
}

TEST_F(DeviceCli, AFailedSetupExitsWithOne) {
  // No device root at all: the link gives up at once.
  CliRun setup = RunSetupCommand({"--wait", "0"});
  // The root was never initialised, and a wait of 0 seconds keeps the run from lingering for a
  // device to appear. The disconnect line is printed even though the connection failed.
  EXPECT_EQ(setup.status, 1);
  EXPECT_EQ(SplitLines(setup.out),
            (Lines{"RAPI接続初期化中．．．失敗.", "デバイス接続解除中.", "セットアップ失敗."}));

  // Architecture 0 is recognised as Intel but has no handheld program, so the setup gets past the
  // connection and fails one step later than above.
  ASSERT_EQ(RunCli({"device", "init", root_, "--arch", "0"}).status, 0);
  setup = RunSetupCommand({"--replace-program"});
  EXPECT_EQ(setup.status, 1);
  EXPECT_EQ(SplitLines(setup.out),
            (Lines{"RAPI接続初期化中．．．成功.", "アーキテクチャ識別中．．．Intel.",
                   "サポートしていません．．．失敗.", "デバイス接続解除中.", "セットアップ失敗."}));
}

TEST_F(DeviceCli, BadInputExitsWithTwo) {
  EXPECT_EQ(RunCli({"setup", "--master", dir_ + "/missing.csv", "--device-root", root_}).status, 2);
  EXPECT_EQ(RunCli({"device", "init", root_, "--arch", "70000"}).status, 2);
  // A complete and valid request, so that in the runs below only the choice of stock source can be
  // the reason for the refusal.
  const Lines request{"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200"};
  // Naming a master and a device root together is refused, because the run would have two sources
  // of stock. The case after it names neither.
  Lines both{"allocate", "--master", DataFile("device-master.csv"), "--device-root", root_};
  both.insert(both.end(), request.begin(), request.end());
  EXPECT_EQ(RunCli(both).status, 2);
  Lines neither{"allocate"};
  neither.insert(neither.end(), request.begin(), request.end());
  const CliRun run = RunCli(neither);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--master FILE or --device-root DIR is required"), std::string::npos);
  // A device root without a store is not made one by reading it.
  Lines missing{"allocate", "--device-root", root_};
  missing.insert(missing.end(), request.begin(), request.end());
  EXPECT_EQ(RunCli(missing).status, 2);
  // The failed read must not have created a store as a side effect, as opening a database file for
  // writing easily does.
  EXPECT_FALSE(std::filesystem::exists(link::DeviceStoreFile(root_)));
}

// Two grades that the device would give one name are refused before the
// device is touched; sizes the device cannot hold are left out and counted.
TEST_F(DeviceCli, TheMasterMeetsTheDevicesLimits) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  const std::string master = dir_ + "/limits.csv";
  // The two grades differ only in their last byte, FD against FE. The message prints such bytes as
  // escapes, which is why the expected text below holds a literal backslash and x.
  TempDir::WriteFile(master, "P1,A\xFD,3,20.0,100.0\r\nP2,A\xFE,3,20.0,100.0\r\n");
  CliRun setup = RunCli({"setup", "--master", master, "--device-root", root_});
  EXPECT_EQ(setup.status, 2);
  // Empty output means the refusal came before the first progress line, so no connection was
  // tried.
  EXPECT_EQ(setup.out, "");
  EXPECT_NE(setup.err.find("\"A\\xFE\" と \"A\\xFD\" はデバイスで同じ名前になる"),
            std::string::npos)
      << setup.err;

  // The width 7000.0 is above the limit of 6553.5 and 100.0 is within it, so one record of two is
  // left out and the setup still ends with status 0.
  TempDir::WriteFile(master, "P1,SS400,3,20.0,100.0\r\nP2,SS400,3,20.0,7000.0\r\n");
  setup = RunCli({"setup", "--master", master, "--device-root", root_});
  EXPECT_EQ(setup.status, 0);
  Lines expected = kCompleted;
  // The count comes as the sixth line, after five lines of the normal run; the rest of the output
  // has to stay the same.
  expected.insert(expected.begin() + 5,
                  "寸法が 0.0～6553.5 の範囲外のレコード 1 件を書き込みませんでした.");
  EXPECT_EQ(SplitLines(setup.out), expected);
}

// The rows of a JSON run, in a fixed order: rows that tie in every ranking
// key may come in another order, since the device meets its stock in key order.
std::vector<std::string> SortedRows(const std::string& out, std::string* outcome = nullptr) {
  // Each row is turned back into text and the texts are sorted, so two runs compare equal when
  // they hold the same rows, repeated ones included. The ordered JSON type keeps the fields in
  // their printed order, so a change in that order shows as a difference too. The output must be
  // valid JSON with "outcome" and "rows": parse throws on anything else, and reading a missing key
  // of a const object is undefined.
  const Json run = Json::parse(out);
  if (outcome) *outcome = run["outcome"];
  std::vector<std::string> rows;
  for (const Json& row : run["rows"]) rows.push_back(row.dump());
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(DeviceCli, TheDeviceFindsWhatTheMasterFinds) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  ASSERT_EQ(RunSetupCommand().status, 0);
  // The requests vary grade, size, quantity, tolerance and rotation. The third grade is Japanese,
  // with sizes in tenths, so text conversion and the rounding of sizes are compared as well.
  const Lines requests[] = {
      {"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200"},
      {"--grade", "SS400", "--thickness", "20", "--width", "50", "--length", "200", "--quantity",
       "4"},
      {"--grade", "S45C", "--thickness", "40", "--width", "45", "--length", "120", "--quantity",
       "6"},
      {"--grade", "一般構造用", "--thickness", "20.3", "--width", "130.3", "--length", "300",
       "--quantity", "2"},
      {"--grade", "S45C", "--thickness", "20", "--width", "100", "--length", "200", "--param",
       "dimensionTolerance=0", "--no-rotation"},
  };
  // Two empty results would compare equal, so the rows are counted over all requests and the total
  // is checked at the end.
  std::size_t rows = 0;
  for (const Lines& request : requests) {
    // The two command lines differ only in where the stock comes from; any difference in the rows
    // is then due to the store or to how it is read.
    Lines fromMaster{"allocate", "--format", "json", "--master", DataFile("device-master.csv")};
    Lines fromDevice{"allocate", "--format", "json", "--device-root", root_};
    fromMaster.insert(fromMaster.end(), request.begin(), request.end());
    fromDevice.insert(fromDevice.end(), request.begin(), request.end());
    const CliRun master = RunCli(fromMaster);
    const CliRun device = RunCli(fromDevice);
    EXPECT_EQ(device.status, master.status) << request[1] << device.err;
    std::string outcome;
    EXPECT_EQ(SortedRows(device.out, &outcome), SortedRows(master.out)) << request[1];
    EXPECT_EQ(outcome, "completed");
    rows += SortedRows(master.out).size();
  }
  EXPECT_GT(rows, 20u);  // the comparison met real rows
}

TEST_F(DeviceCli, AGradeWithoutDatabaseStopsTheRun) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  ASSERT_EQ(RunSetupCommand().status, 0);
  const CliRun run = RunCli({"allocate", "--device-root", root_, "--format", "json", "--grade",
                             "SUS304", "--thickness", "20", "--width", "100", "--length", "200"});
  // The request is well formed, so this is a failed run with status 1 and not bad input with
  // status 2. The output is still a complete JSON document with no rows, and the reason goes to
  // standard error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"outcome\":\"stopped\",\"rows\":[]}\n");
  // The text is compared exactly, spelling included.
  EXPECT_EQ(run.err,
            "vantrel-cli: error: Error 2 has occurred on openning the Shouhin_SUS304 Database!\n");
}

// --settings on a device root reads the handheld's stored parameters.
TEST_F(DeviceCli, SettingsComeFromTheDevicesRegistry) {
  ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
  ASSERT_EQ(RunSetupCommand().status, 0);
  device::DeviceSettings settings;
  settings.params.kerf = 5.0f;
  // Writes to the registry folder inside the device root, the place from which the command reads
  // when --settings is given. The test and the program meet only through those files.
  registry::FileRegistry deviceRegistry(link::DeviceRegistryFolder(root_));
  vantrel::test::ScriptedMessages messages;
  device::SaveDeviceSettings(deviceRegistry, settings, messages);
  const Lines request{"--grade", "SS400",    "--thickness", "20",       "--width",
                      "100",     "--length", "200",         "--format", "json"};
  Lines fromDevice{"allocate", "--device-root", root_, "--settings"};
  Lines fromMaster{"allocate", "--master", DataFile("device-master.csv"), "--param", "kerf=5"};
  fromDevice.insert(fromDevice.end(), request.begin(), request.end());
  fromMaster.insert(fromMaster.end(), request.begin(), request.end());
  // A kerf of 5 stored on the device must give the same rows as --param kerf=5 on the master.
  const std::vector<std::string> rows = SortedRows(RunCli(fromDevice).out);
  EXPECT_EQ(rows, SortedRows(RunCli(fromMaster).out));
  Lines plain{"allocate", "--device-root", root_};
  plain.insert(plain.end(), request.begin(), request.end());
  EXPECT_NE(rows, SortedRows(RunCli(plain).out));  // the kerf made a difference

  // A "Params" of another size is said once, and the handheld's defaults hold.
  auto key = deviceRegistry.CreateKey(registry::Hive::LocalMachine, device::kDeviceSettingsKey);
  // Replaces the good value with 96 zero bytes where 100 are wanted. The rows must then match the
  // run without --settings, which shows that the stored kerf of 5 is no longer in force.
  ASSERT_TRUE(key && key->SetBinary(device::kParamsValue, std::vector<std::uint8_t>(96)));
  const CliRun damaged = RunCli(fromDevice);
  EXPECT_EQ(SortedRows(damaged.out), SortedRows(RunCli(plain).out));
  EXPECT_EQ(SplitLines(damaged.err).size(), 1u) << damaged.err;
  EXPECT_NE(damaged.err.find("\"Params\" in " +
                             deviceRegistry.HiveFile(registry::Hive::LocalMachine).string() +
                             " has 96 bytes, not 100"),
            std::string::npos)
      << damaged.err;
}

}  // namespace
}  // namespace vantrel::cli::test
