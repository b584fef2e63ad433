/*
 * Runs the handheld setup against a device that is a folder on disk, and compares the lines it
 * shows with the expected list. A run connects, resets settings and replaces the program if the
 * options ask for it, and then rebuilds the databases; the first failing step ends it. The tests
 * set the options in controls_ and the data in records_ before Run, and use hooks on Link() to
 * inject aborts and errors at a chosen moment. The device folder outlives a run, so a second Run
 * in the same test meets what the first one left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/SetupFixture.h"
#include "support/SetupLines.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;
using test::Join;
using test::kCompleted;
using test::kConnected;
using test::kDatabaseSteps;
using test::kFailed;
using test::Plate;
using test::SetupFixture;

const std::u16string kGradeDatabase = u"Koushu_combo Database";

using HandheldSetup = SetupFixture;

TEST_F(HandheldSetup, WithoutOptionsRebuildsTheDatabasesOnly) {
  EXPECT_EQ(Run(), Join({{kConnected}, kDatabaseSteps, kCompleted}));
  EXPECT_TRUE(completed_);
  // P-1 and P-3 of the fixture's records are both SS400, yet the grade is stored once.
  EXPECT_EQ(Texts(kGradeDatabase), (std::vector<std::u16string>{u"SS400", u"S45C"}));
  EXPECT_FALSE(std::filesystem::exists(root_ / "VantrelCE.exe"));
}

TEST_F(HandheldSetup, BothOptionsOnAnArmDeviceReplaceProgramAndSettings) {
  // The device's registry lies in a folder under the device root, so the test can fill and read it
  // without a connection.
  registry::FileRegistry deviceRegistry(link::DeviceRegistryFolder(root_));
  {
    auto key = deviceRegistry.CreateKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel");
    for (const char* value : {"Params", "Defaults", "Column_Info", "Other"})
      ASSERT_TRUE(key->SetBinary(value, std::vector<std::uint8_t>{1, 2}));
  }
  controls_.replaceProgram = true;
  controls_.resetSettings = true;
  const Lines lines = Run();
  EXPECT_EQ(lines, Join({{kConnected, "レジストリデータ削除中．．．成功.",
                          "アーキテクチャ識別中．．．ARM.", "プログラムコピー中．．．成功.",
                          "ショートカットの作成中．．．成功."},
                         kDatabaseSteps,
                         kCompleted}));
  // One connection line, four option steps, four database steps and two closing lines make eleven.
  // The fixed number notices a line lost from the shared constants, which the comparison above
  // would not.
  EXPECT_EQ(lines.size(), 11u);
  EXPECT_EQ(test::TempDir::Read(root_ / "VantrelCE.exe"), armBuild_);
  ASSERT_TRUE(Link().Connect());
  EXPECT_EQ(Link().ShortcutTarget(u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk", 255),
            u"\"\\VantrelCE.exe\"");
  Link().Disconnect();
  auto key = deviceRegistry.OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel");
  ASSERT_TRUE(key);
  // The reset removes these three values by name and leaves the key itself, with whatever else is
  // stored in it.
  for (const char* removed : {"Params", "Defaults", "Column_Info"})
    EXPECT_FALSE(key->QueryBinary(removed)) << removed;
  EXPECT_TRUE(key->QueryBinary("Other"));
}

TEST_F(HandheldSetup, ResetWithoutStoredSettingsSucceeds) {
  // The key was never created here: values that are already absent count as deleted.
  controls_.resetSettings = true;
  EXPECT_EQ(Run(),
            Join({{kConnected, "レジストリデータ削除中．．．成功."}, kDatabaseSteps, kCompleted}));
}

TEST_F(HandheldSetup, MipsDeviceGetsTheMipsBuild) {
  MakeDevice(link::kProcessorMips);
  controls_.replaceProgram = true;
  const Lines lines = Run();
  // Stops the test before lines[1] is read from a list that is too short.
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[1], "アーキテクチャ識別中．．．Mips.");
  EXPECT_TRUE(completed_);
  EXPECT_EQ(test::TempDir::Read(root_ / "VantrelCE.exe"), "MIPS build");
}

// An unsupported processor ends the run before any database is touched.
TEST_F(HandheldSetup, UnsupportedProcessorsEndTheRun) {
  // The first four codes are named and then refused. Code 4 gets no processor line at all and
  // fails as the copy step, so its list is one line shorter.
  const struct {
    std::uint16_t code;
    Lines lines;
  } cases[] = {
      {0, {"アーキテクチャ識別中．．．Intel.", "サポートしていません．．．失敗."}},
      {2, {"アーキテクチャ識別中．．．Alpha.", "サポートしていません．．．失敗."}},
      {3, {"アーキテクチャ識別中．．．PPC.", "サポートしていません．．．失敗."}},
      {65535, {"アーキテクチャ識別中．．．Unknown.", "サポートしていません．．．失敗."}},
      {4, {"プログラムコピー中．．．失敗."}},
  };
  Run();  // databases of an earlier setup, which must stay
  ASSERT_TRUE(completed_);
  for (const auto& c : cases) {
    // Changes the processor code only; the databases of the run above survive it, as the check on
    // the grades below needs.
    MakeDevice(c.code);
    controls_.replaceProgram = true;
    EXPECT_EQ(Run(), Join({{kConnected}, c.lines, kFailed})) << c.code;
    EXPECT_FALSE(completed_);
    EXPECT_EQ(Texts(kGradeDatabase), (std::vector<std::u16string>{u"SS400", u"S45C"})) << c.code;
    EXPECT_FALSE(std::filesystem::exists(root_ / "VantrelCE.exe"));
  }
}

TEST_F(HandheldSetup, MissingBuildShowsItsDetailAboveTheStep) {
  std::filesystem::remove(builds_ / "VantrelArm.exe");
  controls_.replaceProgram = true;
  EXPECT_EQ(Run(), Join({{kConnected, "アーキテクチャ識別中．．．ARM.", "CreateFile failed(input).",
                          "プログラムコピー中．．．失敗."},
                         kFailed}));
}

TEST_F(HandheldSetup, AbortDuringTheCopyFailsItWithoutDetail) {
  controls_.replaceProgram = true;
  // The request comes after the first write and is noticed before the next one, so at most the
  // first 1024 bytes of the build reach the device.
  Link().afterWrite = [this] { controls_.abortRequested = true; };
  EXPECT_EQ(Run(),
            Join({{kConnected, "アーキテクチャ識別中．．．ARM.", "プログラムコピー中．．．失敗."},
                  kFailed}));
  // What was copied before the abort stays.
  EXPECT_EQ(test::TempDir::Read(root_ / "VantrelCE.exe"), armBuild_.substr(0, 1024));
}

// A request while connecting takes effect at the first record, or not at all
// when there are none. The aborted run leaves the databases of the run before.
TEST_F(HandheldSetup, AbortWhileConnectingFailsBeforeTheFirstRecord) {
  Run();
  const auto before = Databases();
  // A record unlike those of the first run, so that a database wrongly replaced would differ from
  // the earlier state.
  records_ = {Plate("P-9", "SUS304")};
  Link().beforeConnect = [this] { controls_.abortRequested = true; };
  Lines failed = Join({{kConnected}, kDatabaseSteps, kFailed});
  // Index 0 is the connection line, so index 4 is the last of the four database steps, the one
  // that inserts the records.
  failed[4] = "商品コードデータレコード挿入中．．．失敗.";
  EXPECT_EQ(Run(), failed);
  EXPECT_EQ(Databases(), before);
  Link().beforeConnect = nullptr;
  controls_.abortRequested = false;

  records_.clear();
  EXPECT_EQ(Run(), Join({{kConnected}, kDatabaseSteps, kCompleted}));
}

TEST_F(HandheldSetup, AnExistingShortcutToTheProgramWillDo) {
  controls_.replaceProgram = true;
  Run();
  ASSERT_TRUE(completed_);
  // The second run finds the shortcut the first one made. Its target is the program, so the step
  // succeeds instead of failing on the existing name.
  EXPECT_EQ(Run(), Join({{kConnected, "アーキテクチャ識別中．．．ARM.",
                          "プログラムコピー中．．．成功.", "ショートカットの作成中．．．成功."},
                         kDatabaseSteps,
                         kCompleted}));
}

TEST_F(HandheldSetup, AShortcutToSomethingElseFailsTheRunBeforeTheDatabases) {
  ASSERT_TRUE(Link().Connect());
  // The shortcut has the name the setup uses but another target, which is what turns the same
  // situation into a failure.
  ASSERT_TRUE(Link().CreateShortcut(u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk", u"\\Other.exe"));
  Link().Disconnect();
  controls_.replaceProgram = true;
  EXPECT_EQ(Run(),
            Join({{kConnected, "アーキテクチャ識別中．．．ARM.", "プログラムコピー中．．．成功.",
                   "CeSHCreateShortcut failed.", "ショートカットの作成中．．．失敗."},
                  kFailed}));
  EXPECT_TRUE(Databases().empty());
}

TEST_F(HandheldSetup, ACopyThatCannotBeFlushedIsNoSuccess) {
  controls_.replaceProgram = true;
  // The writes succeed and closing the file fails. The copy counts as done only after the close,
  // since data may still be lost there.
  Link().failCloseFile = true;
  EXPECT_EQ(Run(), Join({{kConnected, "アーキテクチャ識別中．．．ARM.", "CeCloseHandle failed.",
                          "プログラムコピー中．．．失敗."},
                         kFailed}));
}

TEST_F(HandheldSetup, WithoutADeviceTheConnectionFails) {
  std::filesystem::remove_all(root_);
  controls_.replaceProgram = true;
  EXPECT_EQ(Run(), Join({{"RAPI接続初期化中．．．失敗."}, kFailed}));
  EXPECT_FALSE(completed_);
}

// A failed step says why, beside the list: the lines stay the dialog's.
TEST_F(HandheldSetup, AFailedStepGivesItsReasonWithItsLine) {
  const struct {
    const char* what;
    std::function<void()> prepare;
    // Counted from 0 over all lines shown, details included. For the missing build these are the
    // connection, the processor, the detail "CreateFile failed(input)." and then the failed copy,
    // hence 3.
    std::size_t line;    // of the failed step
    std::string reason;  // a part of it
  } cases[] = {
      {"no device", [this] { std::filesystem::remove_all(root_); }, 0,
       "no device: the device root"},
      {"missing build", [this] { std::filesystem::remove(builds_ / "VantrelArm.exe"); }, 3,
       "cannot open the handheld build"},
      {"unusable system information",
       [this] { dir_.Write("device/.device/system.txt", "garbage"); }, 2,
       "system information is unusable"},
      {"unusable store", [this] { dir_.Write("device/.device/store.db", "not a store"); }, 4,
       "cannot open the device's store"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_);
    // Called by hand to give each case a whole device and a full set of builds again; the case
    // before may have removed either.
    SetUp();
    c.prepare();
    controls_.replaceProgram = true;
    const Lines lines = Run();
    ASSERT_EQ(reasons_.size(), 1u);
    EXPECT_EQ(reasons_[0].first, c.line);
    // Has to stop the test here, because the next check indexes lines with c.line.
    ASSERT_LT(c.line, lines.size());
    EXPECT_NE(lines[c.line].find("失敗."), std::string::npos) << lines[c.line];
    EXPECT_NE(reasons_[0].second.find(c.reason), std::string::npos) << reasons_[0].second;
  }
  // An abort is no failure of the device: nothing to tell.
  std::filesystem::remove_all(root_);
  SetUp();
  controls_.replaceProgram = true;
  Link().afterWrite = [this] { controls_.abortRequested = true; };
  Run();
  EXPECT_TRUE(reasons_.empty());
}

// Failures of the device store inside the database steps: the details stand
// above the failing step, whose line is the last before the end, and the
// databases of the run before stay as they were.
TEST_F(HandheldSetup, StoreFailuresShowTheirDetails) {
  using store::error::kAccessDenied;
  using store::error::kDiskFull;
  const struct {
    const char* what;
    // Decides which close is the first one. With an old grade database it is the close of that
    // database, in step 0; without one it is the close of the newly written databases, in step 3.
    bool earlierSetup;  // a grade database exists already
    // Sets the call, counted from 0, from which an operation fails. Opening with from = 1 lets the
    // old grade database open and fails on the new one; from = 2 gets as far as a material
    // database.
    std::function<void(test::FailingStore&)> fail;
    Lines details;
    std::size_t failingStep;  // index in kDatabaseSteps
  } cases[] = {
      {"closing the old grade database",
       true,
       [](auto& s) { s.close.from = 0; },
       {"CeCloseHandle failed."},
       0},
      {"creating the grade database",
       true,
       [](auto& s) { s.create.from = 0; },
       {"CeCreateDatabase failed."},
       2},
      {"opening the grade database",
       true,
       [](auto& s) { s.open.from = 1; },
       {"CeOpenDatabase failed."},
       3},
      {"creating a material database",
       true,
       [](auto& s) { s.create.from = 1; },
       {"CeCreateDatabase failed.", "CreateShouhinCDDatabase failed."},
       3},
      {"opening a material database",
       true,
       [](auto& s) {
         // The third open in the run. The code set with it appears as a number in the detail line,
         // here 5.
         s.open.from = 2;
         s.open.code = kAccessDenied;
       },
       {"An error 5 has occurred at CeOpenDatabase!"},
       3},
      {"writing a material record",
       true,
       [](auto& s) {
         s.write.from = 0;
         s.write.code = kDiskFull;
       },
       {"An error 112 has occurred at CeWriteRecordProps!"},
       3},
      {"writing a grade record",
       true,
       [](auto& s) {
         // Write 0 is the material record and write 1 its grade, so this case fails with a
         // material record already written.
         s.write.from = 1;
         s.write.code = kDiskFull;
       },
       {"An error 112 has occurred at CeWriteRecordProps!"},
       3},
      {"closing the written databases",
       false,
       [](auto& s) { s.close.from = 0; },
       {"CeCloseHandle failed."},
       3},
      {"starting to replace the databases", true, [](auto& s) { s.begin.from = 0; }, {}, 0},
      {"storing the written databases",
       true,
       [](auto& s) { s.commit.from = 0; },
       {"CeCloseHandle failed."},
       3},
  };
  // Kept aside because records_ is overwritten in each round, while the earlier setup has to start
  // from the same records.
  const std::vector<MaterialRecord> first = records_;
  const std::vector<MaterialRecord> next = {Plate("Q-1", "SUS304"), Plate("Q-2", "SS400")};
  for (const auto& c : cases) {
    std::filesystem::remove_all(root_);
    MakeDevice(link::kProcessorArm);
    records_ = first;
    if (c.earlierSetup) Run();
    // Taken before the failure is armed, so that neither the earlier setup nor this reading is
    // disturbed by it.
    const auto before = Databases();
    records_ = next;
    Link().failStore = c.fail;
    Lines expected{kConnected};
    // The steps before the failing one are shown as successes. For step 2 the list is the
    // connection, steps 0 and 1, the details, step 2 as failed and the closing lines.
    expected.insert(expected.end(), kDatabaseSteps.begin(),
                    kDatabaseSteps.begin() + static_cast<std::ptrdiff_t>(c.failingStep));
    expected.insert(expected.end(), c.details.begin(), c.details.end());
    std::string failed = kDatabaseSteps[c.failingStep];
    // Swaps the success word at the end for the failure word. Both sizes are in bytes, so the
    // multibyte text is cut at the right place.
    failed.replace(failed.size() - std::string("成功.").size(), std::string::npos, "失敗.");
    expected.push_back(failed);
    expected.insert(expected.end(), kFailed.begin(), kFailed.end());
    EXPECT_EQ(Run(), expected) << c.what;
    EXPECT_FALSE(completed_) << c.what;
    // Holds even for failures after records were written and for a failed commit: the replacement
    // becomes visible as a whole or not at all.
    EXPECT_EQ(Databases(), before) << c.what;
    // Left in place, the failure would also hit the earlier setup of the next case.
    Link().failStore = nullptr;
  }
}

// A store that a new reader finds damaged after the commit is no completed
// setup: the record step fails and says why.
TEST_F(HandheldSetup, AStoreFoundDamagedAfterTheCommitFailsTheRun) {
  // No call fails here; the damage is reported when the store is read again after the commit. The
  // text given comes back unchanged as the reason.
  Link().failStore = [](test::FailingStore& s) { s.damage = "the store is damaged: a test"; };
  Lines expected{kConnected};
  // All database steps but the last succeed, since the check after the commit belongs to the
  // record step.
  expected.insert(expected.end(), kDatabaseSteps.begin(), kDatabaseSteps.end() - 1);
  expected.push_back("商品コードデータレコード挿入中．．．失敗.");
  expected.insert(expected.end(), kFailed.begin(), kFailed.end());
  EXPECT_EQ(Run(), expected);
  EXPECT_FALSE(completed_);
  ASSERT_EQ(reasons_.size(), 1u);
  EXPECT_EQ(reasons_[0].second, "the store is damaged: a test");
}

TEST_F(HandheldSetup, TheRecordCountIsReadBeforeEveryRecord) {
  // The count drops to 1 after the first record: only that one is written.
  int reads = 0;
  // The first read gives 3, so record 0 is written. The second gives 1, so index 1 is already past
  // the end and the loop stops after two reads.
  recordCount_ = [&reads]() -> std::size_t { return ++reads == 1 ? 3 : 1; };
  Run();
  EXPECT_TRUE(completed_);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(Texts(u"Shouhin_SS400 Database"), std::vector<std::u16string>{u"P-1"});

  // A count beyond the records never reads past them.
  recordCount_ = [] { return std::size_t{10}; };
  Run();
  EXPECT_TRUE(completed_);
  // The database holds one grade's records, so only the SS400 ones are listed. P-1 stands once,
  // which shows that this run replaced the database of the run before rather than adding to it.
  EXPECT_EQ(Texts(u"Shouhin_SS400 Database"), (std::vector<std::u16string>{u"P-1", u"P-3"}));
}

}  // namespace
}  // namespace vantrel
