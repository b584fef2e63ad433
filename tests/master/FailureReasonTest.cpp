/*
 * Makes loads and saves of the master and the grade file fail on real files in a temporary folder,
 * then checks both places that report it. The scripted messages collect the box texts, while
 * standard error is captured around the same call and searched for the file and the cause. The
 * table covers files that cannot be opened or replaced; the second test cuts a save short with a
 * file size limit and checks what is left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/MaterialRecord.h"
#include "master/document/SteelGradeList.h"
#include "master/document/VantrelDoc.h"
#include "support/FileSizeLimit.h"
#include "support/MasterFixtures.h"
#include "support/OddFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::ScriptedMessages;
using test::TempDir;

// The boxes keep the fixed texts users know; what went wrong with which file
// goes to standard error, where a support person can read it.
TEST(FailureReasons, TheBoxKeepsItsTextAndStandardErrorTellsTheFileAndTheCause) {
  struct Case {
    const char* what;
    std::function<bool(const TempDir&, ScriptedMessages&)> run;
    std::string box;
    std::string file;
    std::string cause;
  };
  const Case cases[] = {
      {"master read",
       [](const TempDir& dir, ScriptedMessages& messages) {
         // The grade file is there, though empty, so that the missing master is left as the cause
         // of the one logged line.
         CVantrelDoc doc(messages, DocumentSettings(), dir.Write("jis_koushu.dat", ""));
         return doc.Load(dir / "missing.csv");
       },
       "商品コードファイルの読み込みに失敗しました。", "missing.csv", "No such file or directory"},
      {"master store",
       [](const TempDir& dir, ScriptedMessages& messages) {
         CVantrelDoc doc(messages, DocumentSettings(), dir.Write("jis_koushu.dat", ""));
         // A folder standing at the target's name makes the save fail even for root, whom file
         // permissions would not stop.
         fs::create_directory(dir / "taken.csv");
         return doc.Store(dir / "taken.csv");
       },
       "商品コードファイルの保存に失敗しました。", "taken.csv", "Is a directory"},
      {"grade read",
       [](const TempDir& dir, ScriptedMessages& messages) {
         SteelGradeList list(messages, dir / "jis_koushu.dat");
         return list.Load();
       },
       "鋼種ファイルの読み込みに失敗しました。", "jis_koushu.dat", "No such file or directory"},
      {"grade read from a named pipe",
       [](const TempDir& dir, ScriptedMessages& messages) {
         test::MakeOddFile(dir / "jis_koushu.dat", test::OddKind::NamedPipe);
         SteelGradeList list(messages, dir / "jis_koushu.dat");
         return list.Load();
       },
       "鋼種ファイルの読み込みに失敗しました。", "jis_koushu.dat", "not a regular file"},
      {"grade save",
       [](const TempDir& dir, ScriptedMessages& messages) {
         // The folder "gone" is never made, so the save has nowhere to put its file.
         SteelGradeList list(messages, dir / "gone" / "jis_koushu.dat");
         return list.Save();
       },
       "鋼種ファイルの保存に失敗しました。", "gone/jis_koushu.dat", "No such file or directory"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ScriptedMessages messages;
    testing::internal::CaptureStderr();
    const bool succeeded = c.run(dir, messages);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(succeeded) << c.what;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.box}) << c.what;
    EXPECT_NE(logged.find(c.file), std::string::npos) << c.what << ": " << logged;
    EXPECT_NE(logged.find(c.cause), std::string::npos) << c.what << ": " << logged;
    EXPECT_EQ(logged.find(c.box), std::string::npos) << c.what << ": the box's text is no reason";
    // One failure gives one line: a cause logged at two levels, or a reason without its line feed,
    // fails here.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
  }
}

TEST(FailureReasons, AMasterThatCannotBeWrittenWholeKeepsTheOldFile) {
  TempDir dir;
  ScriptedMessages messages;
  CVantrelDoc doc(messages, DocumentSettings(),
                  dir.Write("jis_koushu.dat", "SS400           \r\n"));
  const fs::path master = dir.Write("master.csv", "A1,SS400,3,12.0,100.0\r\n");
  std::vector<MaterialRecord> records;
  // Even at three bytes a record, 2000 records come to 6000 bytes, so the save must run into the
  // limit of 4096 below.
  for (int i = 0; i < 2000; ++i)
    records.push_back(test::Row("P" + std::to_string(i), "SS400", ShapeCode::Plate, 12.0f, 100.0f));
  doc.InsertRecords(0, records);
  ASSERT_EQ(doc.RecordCount(), 2000u);

  testing::internal::CaptureStderr();
  // Declared outside the block, because the limit has to end with the block while the result is
  // checked after it.
  bool stored;
  {
    test::FileSizeLimit fullDisk(4096);
    stored = doc.Store(master);
  }
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(stored);
  // The records count as unsaved after the failure, so the change is not taken for stored.
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"商品コードファイルの保存に失敗しました。"});
  EXPECT_NE(logged.find("File too large"), std::string::npos) << logged;
  EXPECT_EQ(TempDir::Read(master), "A1,SS400,3,12.0,100.0\r\n");
  // The exact list of names also shows that the failed save leaves no partly written file beside
  // the master.
  EXPECT_EQ(TempDir::FileNames(dir.Path()),
            (std::vector<std::string>{"jis_koushu.dat", "master.csv"}));
}

}  // namespace
}  // namespace vantrel
