/*
 * Tests the document without any window: its records, grade list, undo history, the modified flag,
 * the flag for a confirmed consistency check, and the calls to its observer. Each test builds its
 * own DocFixture, so no state passes from one to the next. Records come in through AppendRecord,
 * InsertGap or Load, and the tests then look at which other state an operation clears or keeps.
 * Failures show in two places, the return value and the texts collected by the scripted messages.
 */
#include <gtest/gtest.h>

#include "MasterFixtures.h"
#include "desktop/model/VantrelDoc.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::Codes;
using test::Row;
using test::ScriptedMessages;
using test::TempDir;

// A document with its grade file in a temporary folder.
struct DocFixture {
  // The order of the members matters: the document is built from the other two, so it must come
  // after them. It is also destroyed first, while the folder and the messages still exist.
  TempDir dir;
  ScriptedMessages messages;
  CVantrelDoc doc{messages, DocumentSettings{},
                  dir.Write("jis_koushu.dat", "SS400           \r\n")};

  void Append(std::string_view code, std::string_view grade = "SS400") {
    // Each record a plate of its own width, so that only codes can repeat.
    const float width = 100.0f + static_cast<float>(doc.RecordCount());
    // The count is taken before the append, so the first record is 100.0 wide, the second 101.0,
    // and so on.
    ASSERT_TRUE(doc.AppendRecord(code, grade, ShapeCode::Plate, 12.0f, width));
  }
  // A false result means that the check found nothing to report, and that same call sets the
  // confirmed flag. Tests use this to begin from a confirmed document.
  void Confirm() {
    ASSERT_FALSE(doc.CheckConsistency());
    ASSERT_TRUE(doc.consistencyConfirmed());
  }
};

TEST(VantrelDoc, StartsEmptyAndUnchecked) {
  DocFixture f;
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_FALSE(f.doc.modified());
  EXPECT_FALSE(f.doc.consistencyConfirmed());
  EXPECT_EQ(f.doc.undoGroup(), 0);
  EXPECT_EQ(f.doc.gradeList().Names(), std::vector<std::string>{"SS400"});
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(VantrelDoc, WhichOperationsClearTheCheck) {
  struct Case {
    const char* operation;
    std::function<void(CVantrelDoc&)> run;
    bool stillConfirmed;
  };
  // Whatever can bring new values into the array makes the check lapse, and so does a new
  // document. Removing or reordering records cannot create a repeated code, so the confirmation
  // stands. In the last case the pop runs only if the push succeeded.
  const Case cases[] = {
      {"append", [](CVantrelDoc& d) { d.AppendRecord("Z", "SS400", 3, 1, 1); }, false},
      {"insert a gap", [](CVantrelDoc& d) { d.InsertGap(0, 2); }, false},
      {"touch", [](CVantrelDoc& d) { d.Touch(0); }, false},
      {"remove", [](CVantrelDoc& d) { d.RemoveRecords(0, 1); }, true},
      {"sort", [](CVantrelDoc& d) { d.SortRecords(DefaultSortPriorities()); }, true},
      {"new", [](CVantrelDoc& d) { d.NewDocument(); }, false},
      {"undo history", [](CVantrelDoc& d) { d.PushUndo() && d.PopUndo(1); }, true},
  };
  for (const Case& c : cases) {
    DocFixture f;
    f.Append("A");
    f.Append("B");
    f.Confirm();
    f.doc.SetModified(false);
    c.run(f.doc);
    EXPECT_EQ(f.doc.consistencyConfirmed(), c.stillConfirmed) << c.operation;
  }
}

TEST(VantrelDoc, InsertGapAndRemoveKeepTheOrder) {
  DocFixture f;
  f.Append("A");
  f.Append("D");
  // The gap opens in front of D and leaves two records at 1 and 2 to be filled in; D moves from 1
  // to 3.
  ASSERT_TRUE(f.doc.InsertGap(1, 2));
  f.doc.MutableRecord(1) = Row("B", "SS400", 3, 1, 1);
  f.doc.MutableRecord(2) = Row("C", "SS400", 3, 1, 1);
  EXPECT_EQ(Codes(f.doc.Records()), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The arguments are a position and a count: three records from 0 takes A, B and C.
  f.doc.RemoveRecords(0, 3);
  EXPECT_EQ(Codes(f.doc.Records()), std::vector<std::string>{"D"});
  f.doc.RemoveRecords(0, 1);
  EXPECT_FALSE(f.doc.HasRecords());
  // Position 5 lies beyond the end of the now empty array, so the call is refused rather than
  // filling up the space before it.
  EXPECT_FALSE(f.doc.InsertGap(5, 1));
}

TEST(VantrelDoc, FailedAppendLeavesTheArrayAsItWas) {
  DocFixture f;
  // With a limit of 1 the array is full after A, so both ways of growing it must fail without
  // changing it.
  f.doc.setRecordLimit(1);
  f.Append("A");
  EXPECT_FALSE(f.doc.AppendRecord("B", "SS400", 3, 1, 1));
  EXPECT_FALSE(f.doc.InsertGap(0, 1));
  EXPECT_EQ(f.doc.RecordCount(), 1u);
}

TEST(VantrelDoc, UndoHistory) {
  DocFixture f;
  f.Append("A");
  ASSERT_TRUE(f.doc.PushUndo());
  const std::int32_t group = f.doc.AdvanceUndoGroup();
  // SetUndo fills an entry that PushUndo has already made. After one push only index 0 exists, so
  // index 1 is refused.
  EXPECT_TRUE(f.doc.SetUndo(0, group, EditCommand::Add, 0, f.doc.Record(0)));
  EXPECT_FALSE(f.doc.SetUndo(1, group, EditCommand::Add, 0, f.doc.Record(0)));
  EXPECT_EQ(f.doc.undoHistory()[0].record, f.doc.Record(0));
  EXPECT_TRUE(f.doc.modified());
  ASSERT_TRUE(f.doc.PopUndo(1));
  EXPECT_TRUE(f.doc.undoHistory().empty());
  EXPECT_FALSE(f.doc.modified()) << "emptying the history clears the modified flag";

  // A limit of 0 makes the next push fail at once, which is the way to the message for a failed
  // allocation.
  f.doc.setUndoLimit(0);
  EXPECT_FALSE(f.doc.PushUndo());
  EXPECT_EQ(f.messages.Texts(), std::vector<std::string>{"realloc failed!"});
}

TEST(VantrelDoc, LoadTeachesTheGradeListInOrderOfFirstAppearance) {
  DocFixture f;
  const auto master = f.dir.Write("master.csv",
                                  "A,S45C,3,12.0,100.0\r\nB,SS400,3,12.0,100.0\r\n"
                                  "C,SKD11,2,20.0,20.0\r\nD,S45C,3,1.0,1.0\r\n");
  // This record and the undo entry are there to be replaced: neither may be left after the load.
  f.Append("old");
  f.doc.PushUndo();
  ASSERT_TRUE(f.doc.Load(master));
  EXPECT_EQ(Codes(f.doc.Records()), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_TRUE(f.doc.undoHistory().empty());
  EXPECT_EQ(f.doc.undoGroup(), 0);
  EXPECT_FALSE(f.doc.modified());
  EXPECT_FALSE(f.doc.consistencyConfirmed());
  // SS400 was in the file already and keeps its first place. S45C comes from record A and SKD11
  // from C; record D repeats S45C and adds nothing.
  EXPECT_EQ(TempDir::Read(f.doc.gradeList().file()),
            "SS400           \r\nS45C            \r\nSKD11           \r\n");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(VantrelDoc, UnreadableFileLeavesNoRecords) {
  DocFixture f;
  f.Append("A");
  EXPECT_FALSE(f.doc.Load(f.dir / "missing.csv"));
  // The old record A is gone too: a failed load leaves an empty document, not the former one.
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_EQ(f.messages.Texts(),
            std::vector<std::string>{"商品コードファイルの読み込みに失敗しました。"});
  EXPECT_EQ(f.messages.shown[0].icon, MessageBoxRequest::Icon::Error);
}

TEST(VantrelDoc, SkippedLinesAreReportedBeforeTheyCanBeLost) {
  DocFixture f;
  const auto master =
      f.dir.Write("master.csv", "A,SS400,3,1.0,1.0\r\njunk\r\nB,SS400,3,1.0,1.0\r\n");
  ASSERT_TRUE(f.doc.Load(master));
  EXPECT_EQ(f.doc.RecordCount(), 2u);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].icon, MessageBoxRequest::Icon::Exclamation);
  EXPECT_NE(f.messages.shown[0].text.find("2 行目"), std::string::npos) << f.messages.shown[0].text;
}

TEST(VantrelDoc, StoreWritesTheFileAndClearsModified) {
  DocFixture f;
  f.Append("A");
  f.Append("");  // a record without a code is not written
  const auto file = f.dir / "out.csv";
  ASSERT_TRUE(f.doc.Store(file));
  EXPECT_FALSE(f.doc.modified());
  // Code and grade are padded to fixed widths, and sizes get one decimal, so 12 is written as
  // 12.0.
  EXPECT_EQ(TempDir::Read(file), "A                       ,SS400           ,3,12.0,100.0\r\n");
}

TEST(VantrelDoc, FailedStoreKeepsTheOldFileAndStaysModified) {
  DocFixture f;
  f.Append("A");
  // A folder where the file should be: the new text cannot replace it.
  std::filesystem::create_directory(f.dir / "busy.csv");
  EXPECT_FALSE(f.doc.Store(f.dir / "busy.csv"));
  EXPECT_TRUE(f.doc.modified());
  EXPECT_EQ(f.messages.Texts(),
            std::vector<std::string>{"商品コードファイルの保存に失敗しました。"});
  EXPECT_TRUE(std::filesystem::is_directory(f.dir / "busy.csv"));
}

TEST(VantrelDoc, SortReleasesTheHistoryAndRemembersThePriorities) {
  DocFixture f;
  f.Append("B");
  f.Append("A");
  f.doc.PushUndo();
  // The group is moved off 0 and the modified flag cleared beforehand; otherwise the checks after
  // the sort would hold even if it did nothing to either.
  f.doc.AdvanceUndoGroup();
  f.doc.SetModified(false);
  SortPriorities priorities = DefaultSortPriorities();
  priorities[0].order = 1;
  f.doc.SortRecords(priorities);
  EXPECT_EQ(Codes(f.doc.Records()), (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(f.doc.modified());
  EXPECT_TRUE(f.doc.undoHistory().empty());
  EXPECT_EQ(f.doc.undoGroup(), 0);
  EXPECT_EQ(f.doc.settings().sortPriorities, priorities);
}

TEST(VantrelDoc, NewDocumentKeepsGradesAndSettings) {
  DocFixture f;
  f.Append("A", "SKD11");
  f.doc.gradeList().Add("SKD11");
  f.doc.settings().params.kerf = 3.0f;
  // Only the records go. The grade added above and the kerf of 3.0 remain for the next master.
  f.doc.NewDocument();
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_FALSE(f.doc.modified());
  EXPECT_TRUE(f.doc.gradeList().Contains("SKD11"));
  EXPECT_EQ(f.doc.settings().params.kerf, 3.0f);
}

// Counts the observer calls, so that a one-row edit is seen not to reset the list.
struct CountingObserver : DocumentObserver {
  // One text per call, with position and count joined by a plus sign: "insert 0+2" means two rows
  // put in at the front.
  std::vector<std::string> calls;
  void RecordsInserted(std::size_t p, std::size_t n) override {
    calls.push_back("insert " + std::to_string(p) + "+" + std::to_string(n));
  }
  void RecordsRemoved(std::size_t p, std::size_t n) override {
    calls.push_back("remove " + std::to_string(p) + "+" + std::to_string(n));
  }
  void RecordChanged(std::size_t i) override { calls.push_back("change " + std::to_string(i)); }
  void RecordsReset() override { calls.push_back("reset"); }
};

TEST(VantrelDoc, ObserverHearsExactlyWhichRowsChanged) {
  DocFixture f;
  CountingObserver observer;
  f.doc.SetObserver(&observer);
  f.Append("A");
  f.doc.InsertGap(0, 2);
  f.doc.Touch(1);
  f.doc.RemoveRecords(1, 1);
  f.doc.SortRecords(DefaultSortPriorities());
  // Only the sort, which can move every row, ends in a reset. The gap goes in at 0, before A, so
  // the touched and then removed row 1 is the second gap row.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"insert 0+1", "insert 0+2", "change 1",
                                                      "remove 1+1", "reset"}));
}

}  // namespace
}  // namespace vantrel
