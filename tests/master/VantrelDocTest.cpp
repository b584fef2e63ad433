/*
 * Drives CVantrelDoc through its edits, undo, sort, load and store, and checks what each call
 * leaves behind: the records, the undo history and its group number, the modified and confirmed
 * flags, the notifications and the message boxes. Most tests build a DocFixture, which joins a
 * document to a scripted message sink, a grade file in a temporary folder and an observer that
 * logs calls as text. A typical test opens a small master so that history and log start empty,
 * edits, undoes, and then drains the log, so each expectation covers only the calls since the last
 * drain. Tests that care when grades are saved build their own document around a message sink that
 * also reads the grade file.
 */
#include "master/document/VantrelDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/MasterFixtures.h"
#include "support/OddFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::Codes;
using test::Row;
using test::ScriptedMessages;
using test::TempDir;
using Rows = std::vector<std::size_t>;
using Strings = std::vector<std::string>;

// Writes down every notification as text, one line per call, so that a test
// sees both which rows a change touched and in how many calls it was told.
struct RecordingObserver : DocumentObserver {
  // In order of arrival. Tests compare the whole list, so one notification too many fails them
  // just as a missing one does.
  Strings calls;

  void RecordsInserted(std::span<const RowRange> ranges) override { Note("insert", ranges); }
  void RecordsRemoved(std::span<const RowRange> ranges) override { Note("remove", ranges); }
  void RecordsChanged(std::span<const RowRange> ranges) override { Note("change", ranges); }
  void RecordsReset() override { calls.push_back("reset"); }

  // Appends one " first+count" per range to the verb. Rows 2 and 5 removed in one call give the
  // single line "remove 2+1 5+1", while two calls would give two lines. A call with no ranges
  // would still log the bare verb, so a needless notification shows up as well.
  void Note(std::string call, std::span<const RowRange> ranges) {
    for (const RowRange& range : ranges)
      call += " " + std::to_string(range.first) + "+" + std::to_string(range.count);
    calls.push_back(call);
  }
  // Swaps an empty list in while handing the old one out, so the next expectation sees only later
  // calls.
  Strings Take() { return std::exchange(calls, {}); }
};

// A document with its grade file in a temporary folder.
struct DocFixture {
  // Members are built in the order declared. The document's initializer writes into the folder and
  // uses the messages, so both must stay above it.
  TempDir dir;
  ScriptedMessages messages;
  // The grade file holds one entry, five letters padded with spaces to sixteen bytes and then CR
  // LF, so every fixture starts out knowing SS400 and nothing else.
  CVantrelDoc doc{messages, DocumentSettings{},
                  dir.Write("jis_koushu.dat", "SS400           \r\n")};
  RecordingObserver observer;

  // By the time this body runs the observer, declared after the document, exists too. Anything the
  // document did while being constructed is not logged.
  DocFixture() { doc.SetObserver(&observer); }

  // Each record a plate of its own width, so that only codes can repeat.
  static MaterialRecord Plate(std::string_view code, float width,
                              std::string_view grade = "SS400") {
    return Row(code, grade, ShapeCode::Plate, 12.0f, width);
  }
  void Append(std::string_view code, std::string_view grade = "SS400") {
    // The count before the add gives the width: the first record gets 100, the second 101. Widths
    // differ as long as no row is removed between two appends; after a removal one can come up
    // again.
    const float width = 100.0f + static_cast<float>(doc.RecordCount());
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would run
    // on with a record missing.
    ASSERT_EQ(doc.AddRecord(Plate(code, width, grade)).status, EditStatus::Done);
  }
  // Opens a master of these codes, so the document starts unmodified with an
  // empty history, as after File > Open.
  void Open(const Strings& codes) {
    // Each code becomes one master line: "A" and "B" give widths 100 and 101, both with shape 3,
    // which is the plate. The codes go in unquoted, so they must not contain a comma.
    std::string text;
    float width = 100.0f;
    for (const std::string& code : codes)
      text += code + ",SS400,3,12.0," + std::to_string(width++) + "\r\n";
    ASSERT_TRUE(doc.Load(dir.Write("open.csv", text)));
    // Drops whatever the load itself reported, so that the log begins with the test's first edit.
    observer.calls.clear();
  }
  // The flag is set by a check that finds nothing to report, so this works only on a master that
  // passes. The second assertion makes sure the flag really is set before a case tries to clear
  // it.
  void Confirm() {
    ASSERT_FALSE(doc.CheckConsistency());
    ASSERT_TRUE(doc.ConsistencyConfirmed());
  }
  Strings AllCodes() const { return Codes(doc.Records()); }
};

// No test code loads the grade file here, yet SS400 is listed: the constructor reads it. Group 0
// is the value before any multi-row edit, and later tests expect it again after a load or a sort.
TEST(VantrelDoc, StartsEmptyAndUnchecked) {
  DocFixture f;
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_FALSE(f.doc.ConsistencyConfirmed());
  EXPECT_EQ(f.doc.UndoGroup(), 0);
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_EQ(f.doc.GradeList().Names(), std::vector<std::string>{"SS400"});
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(VantrelDoc, WhichOperationsClearTheCheck) {
  const Rows first{0};
  struct Case {
    const char* operation;
    std::function<void(DocFixture&)> run;
    bool stillConfirmed;
  };
  // Each case starts from a confirmed master of two records; an undo case
  // confirms again after its operation, so that only the undo is judged.
  const auto undone = [](std::function<void(DocFixture&)> operation) {
    // The operation is captured by value because the returned function runs long after the
    // parameter is gone. Without the second Confirm, an operation that clears the flag itself,
    // such as an add, would hide what the undo does.
    return [operation](DocFixture& f) {
      operation(f);
      f.Confirm();
      ASSERT_EQ(f.doc.Undo().status, EditStatus::Done);
    };
  };
  const auto add = [](DocFixture& f) { f.doc.AddRecord(Row("Z", "SS400", 3, 1, 1)); };
  const auto paste = [](DocFixture& f) {
    const MaterialRecord block[] = {Row("Z", "SS400", 3, 1, 1)};
    f.doc.InsertRecords(0, block);
  };
  const auto modify = [first](DocFixture& f) { f.doc.ModifyRecords(first, test::Fields("Z")); };
  const auto cut = [first](DocFixture& f) { f.doc.CutRecords(first); };
  const auto erase = [first](DocFixture& f) { f.doc.DeleteRecords(first); };
  // The pattern behind the table: whatever brings in or alters a record's content clears the
  // check, while removing or reordering records keeps it. An undo counts by its effect, so undoing
  // an add only removes a row and keeps the flag, but undoing a cut brings records back and clears
  // it. Replacing the document clears it too, even when the load fails.
  const Case cases[] = {
      {"add", add, false},
      {"paste", paste, false},
      {"modify", modify, false},
      {"cut", cut, true},
      {"delete", erase, true},
      {"undo an add", undone(add), true},
      {"undo a paste", undone(paste), true},
      {"undo a cut", undone(cut), false},
      {"undo a modify", undone(modify), false},
      {"sort", [](DocFixture& f) { f.doc.SortRecords(DefaultSortPriorities()); }, true},
      {"new", [](DocFixture& f) { f.doc.NewDocument(); }, false},
      {"load", [](DocFixture& f) { f.doc.Load(f.dir.Write("other.csv", "A,SS400,3,1.0,1.0\r\n")); },
       false},
      {"failed load", [](DocFixture& f) { f.doc.Load(f.dir / "missing.csv"); }, false},
  };
  for (const Case& c : cases) {
    DocFixture f;
    f.Append("A");
    f.Append("B");
    f.Confirm();
    c.run(f);
    EXPECT_EQ(f.doc.ConsistencyConfirmed(), c.stillConfirmed) << c.operation;
  }
}

TEST(VantrelDoc, EveryEditSetsModifiedUntilUndoEmptiesTheHistory) {
  const Rows rows{0, 1};
  const MaterialRecord block[] = {Row("Z", "SS400", 3, 1, 1)};
  struct Case {
    const char* operation;
    std::function<EditOutcome(CVantrelDoc&)> run;
  };
  // The modify sets the shape alone, which the comparison of codes after the undo cannot see; for
  // that case the modified flag and the emptied history carry the test.
  const Case cases[] = {
      {"add", [](CVantrelDoc& d) { return d.AddRecord(Row("Z", "SS400", 3, 1, 1)); }},
      {"paste", [&](CVantrelDoc& d) { return d.InsertRecords(1, block); }},
      {"modify", [&](CVantrelDoc& d) { return d.ModifyRecords(rows, test::Fields({}, {}, 1)); }},
      {"cut", [&](CVantrelDoc& d) { return d.CutRecords(rows); }},
      {"delete", [&](CVantrelDoc& d) { return d.DeleteRecords(rows); }},
  };
  for (const Case& c : cases) {
    DocFixture f;
    f.Open({"A", "B", "C"});
    ASSERT_FALSE(f.doc.Modified());
    ASSERT_EQ(c.run(f.doc).status, EditStatus::Done) << c.operation;
    EXPECT_TRUE(f.doc.Modified()) << c.operation;
    ASSERT_EQ(f.doc.Undo().status, EditStatus::Done) << c.operation;
    EXPECT_EQ(f.AllCodes(), (Strings{"A", "B", "C"})) << c.operation;
    EXPECT_FALSE(f.doc.Modified()) << c.operation << ": the history is empty again";
    // Cut, delete and modify touch two rows and so write two entries. That a second undo finds
    // nothing proves the first took back both.
    EXPECT_EQ(f.doc.Undo().status, EditStatus::NothingToUndo) << c.operation;
  }

  // An undo that leaves older steps behind leaves the document modified.
  DocFixture f;
  f.Open({"A"});
  f.Append("B");
  f.Append("C");
  // Takes back C only. The entry for B remains, so the history is not empty and the flag must stay
  // set.
  f.doc.Undo();
  EXPECT_TRUE(f.doc.Modified());
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(VantrelDoc, AddsShareTheGroupButAreUndoneOneAtATime) {
  DocFixture f;
  f.Open({"A", "B"});
  const MaterialRecord block[] = {DocFixture::Plate("P", 1), DocFixture::Plate("Q", 2)};
  ASSERT_EQ(f.doc.InsertRecords(0, block).status, EditStatus::Done);
  // Read after the paste, which moved the group on from 0. The adds below must leave it there and
  // so bear the same number as the paste.
  const std::int32_t group = f.doc.UndoGroup();
  // Two continuous adds and one add from the dialog.
  for (const char* code : {"X", "Y", "Z"}) {
    const EditOutcome added = f.doc.AddRecord(DocFixture::Plate(code, 3));
    ASSERT_EQ(added.status, EditStatus::Done);
    EXPECT_EQ(added.scrollTo, f.doc.RecordCount() - 1) << "the new last row is shown";
  }
  EXPECT_EQ(f.doc.UndoGroup(), group) << "adding does not advance the group";
  // Two entries from the paste and three from the adds. Since all five share a group, undo cannot
  // go by the number alone: an add entry comes off singly, while paste entries of one group come
  // off together.
  ASSERT_EQ(f.doc.UndoHistory().size(), 5u);
  EXPECT_EQ(f.doc.UndoHistory().back(),
            (UndoEntry{group, EditCommand::Add, 6, DocFixture::Plate("Z", 3)}));
  EXPECT_EQ(f.observer.Take(), (Strings{"insert 0+2", "insert 4+1", "insert 5+1", "insert 6+1"}));

  for (const Strings& left : {Strings{"P", "Q", "A", "B", "X", "Y"},
                              Strings{"P", "Q", "A", "B", "X"}, Strings{"P", "Q", "A", "B"}}) {
    const EditOutcome undone = f.doc.Undo();
    EXPECT_EQ(undone.status, EditStatus::Done);
    EXPECT_EQ(f.AllCodes(), left);
    EXPECT_TRUE(undone.rowsToSelect.empty());
    EXPECT_EQ(undone.scrollTo, left.size() - 1) << "the last row";
  }
  EXPECT_EQ(f.observer.Take(), (Strings{"remove 6+1", "remove 5+1", "remove 4+1"}));
  // The fourth undo takes the whole paste, though it bears the adds' group.
  EXPECT_EQ(f.doc.Undo().scrollTo, 0u);
  EXPECT_EQ(f.AllCodes(), (Strings{"A", "B"}));
  EXPECT_EQ(f.observer.Take(), Strings{"remove 0+2"});
  EXPECT_TRUE(f.doc.UndoHistory().empty());
}

TEST(VantrelDoc, UndoOfTheLastAddOnAnEmptyMasterLeavesNoRowToScrollTo) {
  DocFixture f;
  f.Append("A");
  const EditOutcome undone = f.doc.Undo();
  EXPECT_EQ(undone.status, EditStatus::Done);
  EXPECT_FALSE(f.doc.HasRecords());
  // Normally the row to show is the count less one. With no records left there is no such row, and
  // the result stays empty instead of wrapping round to a huge unsigned number.
  EXPECT_FALSE(undone.scrollTo);
  EXPECT_FALSE(f.doc.Modified());
}

TEST(VantrelDoc, PasteInsertsTheBlockAsOneGroupAndOneNotification) {
  struct Case {
    std::size_t position;
    Strings codes;
    std::size_t firstRow;
    std::size_t scrollTo;  // the row pasted before, or the block's last row at the end
    const char* told;
  };
  // Pasting two records at 1 moves the old row 1 to 3, and that is the row shown. At the end no
  // row follows, so the block's own last row is shown: 3 + 2 - 1 = 4. A position past the end,
  // such as 99, is taken as the end.
  const Case cases[] = {
      {0, {"P", "Q", "A", "B", "C"}, 0, 2, "insert 0+2"},
      {1, {"A", "P", "Q", "B", "C"}, 1, 3, "insert 1+2"},
      {3, {"A", "B", "C", "P", "Q"}, 3, 4, "insert 3+2"},
      {99, {"A", "B", "C", "P", "Q"}, 3, 4, "insert 3+2"},
  };
  const MaterialRecord block[] = {DocFixture::Plate("P", 1), DocFixture::Plate("Q", 2)};
  for (const Case& c : cases) {
    DocFixture f;
    f.Open({"A", "B", "C"});
    const EditOutcome pasted = f.doc.InsertRecords(c.position, block);
    EXPECT_EQ(pasted.status, EditStatus::Done);
    EXPECT_EQ(f.AllCodes(), c.codes) << c.position;
    EXPECT_EQ(pasted.scrollTo, c.scrollTo) << c.position;
    EXPECT_EQ(f.doc.UndoGroup(), 1);
    const std::int32_t row = static_cast<std::int32_t>(c.firstRow);
    EXPECT_EQ(f.doc.UndoHistory()[0], (UndoEntry{1, EditCommand::Paste, row, block[0]}));
    EXPECT_EQ(f.doc.UndoHistory()[1], (UndoEntry{1, EditCommand::Paste, row + 1, block[1]}));

    const EditOutcome undone = f.doc.Undo();
    EXPECT_EQ(f.AllCodes(), (Strings{"A", "B", "C"})) << c.position;
    // Undoing the paste at 3 leaves rows 0 to 2, so the first pasted row no longer exists and row
    // 2 is shown. The pastes at 0 and 1 return to their own first row.
    EXPECT_EQ(undone.scrollTo, std::min<std::size_t>(c.firstRow, 2)) << "clamped to the last row";
    EXPECT_TRUE(undone.rowsToSelect.empty());
    EXPECT_EQ(f.observer.Take(), (Strings{c.told, "remove " + std::to_string(c.firstRow) + "+2"}));
  }
}

TEST(VantrelDoc, RecordsOfTheDocumentItselfCanBeAddedAndPasted) {
  // The array grows under the block while it is copied.
  DocFixture f;
  // Both calls receive records that lie in the document's own array. A B becomes A B A after the
  // add; inserting all three at row 1 gives A, then A B A, then B A. Without a copy taken before
  // the array grows or shifts, the source would move or be overwritten half-way.
  f.Open({"A", "B"});
  ASSERT_EQ(f.doc.AddRecord(f.doc.Record(0)).status, EditStatus::Done);
  ASSERT_EQ(f.doc.InsertRecords(1, f.doc.Records()).status, EditStatus::Done);
  EXPECT_EQ(f.AllCodes(), (Strings{"A", "A", "B", "A", "B", "A"}));
  EXPECT_EQ(f.doc.UndoHistory()[0].record, f.doc.Record(0));
  // Entry 0 is the add and entries 1 to 3 are the paste, so entry 3 is the block's last record,
  // which landed on row 1 + 2 = 3.
  EXPECT_EQ(f.doc.UndoHistory()[3].record, f.doc.Record(3));
}

TEST(VantrelDoc, LargePasteAndItsUndoAreOneNotificationEach) {
  // A quadratic paste or undo would not finish within the test's time.
  constexpr std::size_t kMaster = 100'000;
  constexpr std::size_t kBlock = 100'000;
  DocFixture f;
  std::vector<MaterialRecord> master(kMaster, DocFixture::Plate("M", 1));
  ASSERT_EQ(f.doc.InsertRecords(0, master).status, EditStatus::Done);
  // The first paste stays in the history as a group of its own, so the undo further down must take
  // back the second block only.
  f.observer.calls.clear();
  const std::vector<MaterialRecord> block(kBlock, DocFixture::Plate("P", 2));

  ASSERT_EQ(f.doc.InsertRecords(kMaster / 2, block).status, EditStatus::Done);
  EXPECT_EQ(f.doc.RecordCount(), kMaster + kBlock);
  // The block fills rows 50000 to 149999, and row 150000 is the first of the old records pushed
  // down. These two lines check both sides of that seam.
  EXPECT_EQ(f.doc.Record(kMaster / 2 + kBlock - 1), block.back());
  EXPECT_EQ(f.doc.Record(kMaster / 2 + kBlock), master.back());
  EXPECT_EQ(f.doc.Undo().status, EditStatus::Done);
  EXPECT_EQ(f.doc.RecordCount(), kMaster);
  EXPECT_EQ(f.observer.Take(), (Strings{"insert 50000+100000", "remove 50000+100000"}));

  // Every other row cut and put back: one call each way.
  Rows everyOther;
  // No two of these rows are neighbours, so no ranges can be merged: 50000 separate ranges must
  // still travel in one call.
  for (std::size_t row = 0; row < kMaster; row += 2) everyOther.push_back(row);
  ASSERT_EQ(f.doc.CutRecords(everyOther).status, EditStatus::Done);
  const EditOutcome undone = f.doc.Undo();
  EXPECT_EQ(undone.rowsToSelect, everyOther);
  EXPECT_EQ(f.doc.RecordCount(), kMaster);
  // Take emptied the log before, so these two are the cut and its undo.
  EXPECT_EQ(f.observer.calls.size(), 2u);
}

TEST(VantrelDoc, CutAndDeleteRemoveTheRowsAndUndoPutsThemBackSelected) {
  for (const std::int32_t command : {EditCommand::Cut, EditCommand::Delete}) {
    DocFixture f;
    f.Open({"A", "B", "C", "D", "E", "F", "G"});
    // A copy, because Records gives a view of the live array, which the edit is about to change.
    const std::vector<MaterialRecord> before(f.doc.Records().begin(), f.doc.Records().end());
    const Rows rows{5, 2};  // as selected, in any order
    const EditOutcome removed =
        command == EditCommand::Cut ? f.doc.CutRecords(rows) : f.doc.DeleteRecords(rows);
    EXPECT_EQ(removed.status, EditStatus::Done);
    EXPECT_EQ(f.AllCodes(), (Strings{"A", "B", "D", "E", "G"}));
    // Each entry keeps the row the record had before either was removed.
    EXPECT_EQ(f.doc.UndoHistory()[0], (UndoEntry{1, command, 2, before[2]}));
    EXPECT_EQ(f.doc.UndoHistory()[1], (UndoEntry{1, command, 5, before[5]}));

    const EditOutcome undone = f.doc.Undo();
    EXPECT_EQ(undone.status, EditStatus::Done);
    EXPECT_EQ(f.doc.Records().size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), f.doc.Records().begin()));
    EXPECT_EQ(undone.rowsToSelect, (Rows{2, 5}));
    EXPECT_EQ(undone.scrollTo, 5u) << "the highest restored row";
    // Both lines use the row numbers of the full master: before the removal in the first, after
    // the restoring in the second. Putting back works only in ascending order: C at row 2 of A B D
    // E G gives A B C D E G, and only then is row 5 the right place for F.
    EXPECT_EQ(f.observer.Take(), (Strings{"remove 2+1 5+1", "insert 2+1 5+1"}));
    EXPECT_FALSE(f.doc.Modified());
  }
}

TEST(VantrelDoc, RemovingEveryRowAndNeighbouringRows) {
  DocFixture f;
  f.Open({"A", "B", "C", "D"});
  // Row 1 counts once and 99 not at all, which leaves rows 1, 2 and 3. As neighbours they are
  // reported as the single range 1+3.
  ASSERT_EQ(f.doc.DeleteRecords(Rows{1, 2, 3, 1, 99}).status, EditStatus::Done);
  EXPECT_EQ(f.AllCodes(), Strings{"A"});
  EXPECT_EQ(f.doc.UndoHistory().size(), 3u) << "a row named twice or past the end is no row";
  ASSERT_EQ(f.doc.CutRecords(Rows{0}).status, EditStatus::Done);
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_EQ(f.observer.Take(), (Strings{"remove 1+3", "remove 0+1"}));

  // The newest command comes back first. The order matters, since the rows 1 to 3 of the older
  // delete are counted in a master that has A at row 0 again.
  EXPECT_EQ(f.doc.Undo().rowsToSelect, Rows{0});
  EXPECT_EQ(f.doc.Undo().rowsToSelect, (Rows{1, 2, 3}));
  EXPECT_EQ(f.AllCodes(), (Strings{"A", "B", "C", "D"}));
  EXPECT_EQ(f.observer.Take(), (Strings{"insert 0+1", "insert 1+3"}));
}

TEST(VantrelDoc, ModifySetsOnlyTheGivenFieldsAndUndoRestoresEveryRow) {
  DocFixture f;
  f.Open({"A", "B", "C", "D", "E"});
  const std::vector<MaterialRecord> before(f.doc.Records().begin(), f.doc.Records().end());
  const Rows rows{4, 0, 2};
  // The three share the grade, not the code: the dialog changes the grade alone.
  const RecordFields common = CommonFields(f.doc.Records(), rows);
  EXPECT_FALSE(common.productCode);
  ASSERT_TRUE(common.grade);
  // A field left empty keeps each row's own value. Only grade and width are given here, so code,
  // shape and thickness must survive.
  const EditOutcome modified = f.doc.ModifyRecords(rows, test::Fields({}, "S45C", {}, {}, 7.5f));
  EXPECT_EQ(modified.status, EditStatus::Done);
  EXPECT_TRUE(modified.rowsToSelect.empty());
  for (const std::size_t row : {0u, 2u, 4u}) {
    MaterialRecord expected = before[row];
    expected.grade.assign("S45C");
    expected.width = 7.5f;
    EXPECT_EQ(f.doc.Record(row), expected) << row;
  }
  EXPECT_EQ(f.doc.Record(1), before[1]);
  ASSERT_EQ(f.doc.UndoHistory().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t row = 2 * i;  // ascending, each with its before-image
    // The selection was 4, 0, 2, but the entries run 0, 2, 4. Each holds the record as it was
    // before the change, since the undo writes exactly that back.
    EXPECT_EQ(f.doc.UndoHistory()[i],
              (UndoEntry{1, EditCommand::Modify, static_cast<std::int32_t>(row), before[row]}));
  }
  EXPECT_FALSE(f.doc.GradeList().Contains("S45C")) << "a modify teaches no grade";

  const EditOutcome undone = f.doc.Undo();
  EXPECT_EQ(undone.status, EditStatus::Done);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), f.doc.Records().begin()));
  EXPECT_EQ(undone.rowsToSelect, (Rows{0, 2, 4}));
  EXPECT_EQ(undone.scrollTo, 4u);
  EXPECT_EQ(f.observer.Take(), (Strings{"change 0+1 2+1 4+1", "change 0+1 2+1 4+1"}));
  EXPECT_FALSE(f.doc.Modified());
}

TEST(VantrelDoc, EachMultiRowOperationHasAGroupOfItsOwn) {
  DocFixture f;
  f.Open({"A", "B", "C", "D"});
  const MaterialRecord block[] = {DocFixture::Plate("P", 1)};
  ASSERT_EQ(f.doc.InsertRecords(4, block).status, EditStatus::Done);
  ASSERT_EQ(f.doc.ModifyRecords(Rows{0, 1}, test::Fields({}, {}, 2)).status, EditStatus::Done);
  ASSERT_EQ(f.doc.DeleteRecords(Rows{2, 3}).status, EditStatus::Done);
  ASSERT_EQ(f.doc.CutRecords(Rows{0}).status, EditStatus::Done);
  EXPECT_EQ(f.AllCodes(), (Strings{"B", "P"}));
  std::vector<std::int32_t> groups;
  for (const UndoEntry& entry : f.doc.UndoHistory()) groups.push_back(entry.group);
  // Paste, modify, delete and cut take the groups 1 to 4, and the two rows of the modify and of
  // the delete share theirs. A shared number is what lets one undo restore both rows.
  EXPECT_EQ(groups, (std::vector<std::int32_t>{1, 2, 2, 3, 3, 4}));

  // Each undo takes back one command, newest first.
  const Strings steps[] = {
      {"A", "B", "P"}, {"A", "B", "C", "D", "P"}, {"A", "B", "C", "D", "P"}, {"A", "B", "C", "D"}};
  for (const Strings& codes : steps) {
    ASSERT_EQ(f.doc.Undo().status, EditStatus::Done);
    EXPECT_EQ(f.AllCodes(), codes);
  }
  EXPECT_EQ(f.doc.Record(0).shape, ShapeCode::Plate) << "the modify was taken back";
  EXPECT_TRUE(f.doc.UndoHistory().empty());
}

TEST(VantrelDoc, UndoWithAnEmptyHistoryChangesNothing) {
  DocFixture f;
  f.Open({"A"});
  const EditOutcome undone = f.doc.Undo();
  EXPECT_EQ(undone.status, EditStatus::NothingToUndo);
  EXPECT_FALSE(undone.scrollTo);
  EXPECT_EQ(f.AllCodes(), Strings{"A"});
  EXPECT_TRUE(f.observer.calls.empty());
  EXPECT_TRUE(f.messages.shown.empty()) << "the caller beeps; the document shows nothing";
}

TEST(VantrelDoc, EmptySelectionsAndBlocksChangeNothing) {
  DocFixture f;
  f.Open({"A"});
  EXPECT_EQ(f.doc.InsertRecords(0, {}).status, EditStatus::Done);
  EXPECT_EQ(f.doc.ModifyRecords({}, test::Fields({}, {}, 1)).status, EditStatus::Done);
  // Row 7 does not exist, so this selection is as empty as the others. Having nothing to do counts
  // as done, not as a failure, and leaves no entry, no flag and no notification.
  EXPECT_EQ(f.doc.DeleteRecords(Rows{7}).status, EditStatus::Done);
  EXPECT_EQ(f.AllCodes(), Strings{"A"});
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_TRUE(f.observer.calls.empty());
}

// Memory that runs out part-way: the rows done so far stay changed, each with
// its undo entry, and the records, their count and the history agree.
TEST(VantrelDoc, AFullHistoryStopsAnOperationWhereItStands) {
  const MaterialRecord block[] = {DocFixture::Plate("P", 1), DocFixture::Plate("Q", 2),
                                  DocFixture::Plate("R", 3)};
  struct Case {
    const char* operation;
    // How many entries the history may hold. It is set after the master is opened, with the
    // history empty, so it is exactly the number of entries the operation can write.
    std::size_t undoRoom;
    std::function<EditOutcome(CVantrelDoc&)> run;
    Strings codes;
    std::size_t entries;
    Strings told;
    Strings codesAfterUndo;
  };
  // With room for two, a paste of three keeps P and Q and drops R. Modify, cut and delete also
  // stop before the first row whose entry does not fit, so whatever they changed can be undone.
  // The add differs: its record stays without an entry, and undoing everything still leaves N in
  // place.
  const Case cases[] = {
      {"add keeps its record without an entry",
       0,
       [](CVantrelDoc& d) { return d.AddRecord(DocFixture::Plate("N", 9)); },
       {"A", "B", "C", "N"},
       0,
       {"insert 3+1"},
       {"A", "B", "C", "N"}},
      {"paste keeps the records that have entries",
       2,
       [&](CVantrelDoc& d) { return d.InsertRecords(1, block); },
       {"A", "P", "Q", "B", "C"},
       2,
       {"insert 1+2"},
       {"A", "B", "C"}},
      {"paste without any room pastes nothing",
       0,
       [&](CVantrelDoc& d) { return d.InsertRecords(1, block); },
       {"A", "B", "C"},
       0,
       {},
       {"A", "B", "C"}},
      {"modify keeps the rows done",
       1,
       [](CVantrelDoc& d) {
         return d.ModifyRecords(Rows{0, 2}, test::Fields("Z"));
       },
       {"Z", "B", "C"},
       1,
       {"change 0+1"},
       {"A", "B", "C"}},
      {"cut keeps the rows removed",
       1,
       [](CVantrelDoc& d) {
         return d.CutRecords(Rows{0, 2});
       },
       {"B", "C"},
       1,
       {"remove 0+1"},
       {"A", "B", "C"}},
      {"delete without any room removes nothing",
       0,
       [](CVantrelDoc& d) {
         return d.DeleteRecords(Rows{0, 2});
       },
       {"A", "B", "C"},
       0,
       {},
       {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    DocFixture f;
    f.Open({"A", "B", "C"});
    f.doc.SetUndoLimit(c.undoRoom);
    // Also the answer when nothing at all was done, so a caller cannot read from the status alone
    // whether any rows changed.
    EXPECT_EQ(c.run(f.doc).status, EditStatus::Incomplete) << c.operation;
    EXPECT_EQ(f.AllCodes(), c.codes) << c.operation;
    EXPECT_EQ(f.doc.UndoHistory().size(), c.entries) << c.operation;
    EXPECT_EQ(f.messages.Texts(), Strings{"realloc failed!"}) << c.operation << ": shown once";
    EXPECT_EQ(f.messages.shown[0].icon, MessageBoxRequest::Icon::Error);
    EXPECT_EQ(f.observer.Take(), c.told) << c.operation;

    // Undoes until the history is used up, so that the codes compared next show what cannot be
    // taken back.
    while (f.doc.Undo().status == EditStatus::Done) {
    }
    EXPECT_EQ(f.AllCodes(), c.codesAfterUndo) << c.operation;
  }
}

TEST(VantrelDoc, WithoutRoomForRecordsNothingChanges) {
  DocFixture f;
  f.Open({"A", "B"});
  ASSERT_EQ(f.doc.CutRecords(Rows{0}).status, EditStatus::Done);
  // After the cut one record is left, so a limit of one means full. Add, paste and the undo of the
  // cut would each need a second place.
  f.doc.SetRecordLimit(1);
  const MaterialRecord block[] = {DocFixture::Plate("P", 1)};
  EXPECT_EQ(f.doc.AddRecord(block[0]).status, EditStatus::NoMemory);
  EXPECT_EQ(f.doc.InsertRecords(0, block).status, EditStatus::NoMemory);
  // The cut cannot be put back either: it stays in the history for later.
  EXPECT_EQ(f.doc.Undo().status, EditStatus::NoMemory);
  EXPECT_EQ(f.AllCodes(), Strings{"B"});
  EXPECT_EQ(f.doc.UndoHistory().size(), 1u);
  // Only the cut is logged: a call refused for lack of room must tell the observer nothing, or a
  // view would count rows that do not exist.
  EXPECT_EQ(f.observer.Take(), Strings{"remove 0+1"});
  EXPECT_TRUE(f.messages.shown.empty()) << "no room for records is not a message of its own";

  f.doc.SetRecordLimit(2);
  EXPECT_EQ(f.doc.Undo().status, EditStatus::Done);
  EXPECT_EQ(f.AllCodes(), (Strings{"A", "B"}));
}

TEST(VantrelDoc, LoadTeachesTheGradeListInOrderOfFirstAppearance) {
  DocFixture f;
  const auto master = f.dir.Write("master.csv",
                                  "A,S45C,3,12.0,100.0\r\nB,SS400,3,12.0,100.0\r\n"
                                  "C,SKD11,2,20.0,20.0\r\nD,S45C,3,1.0,1.0\r\n");
  // Leaves a history and, through the cut, a group number above 0, so that the load has something
  // to reset.
  f.Append("old");
  f.doc.CutRecords(Rows{0});
  f.Append("new");
  ASSERT_TRUE(f.doc.Load(master));
  EXPECT_EQ(f.AllCodes(), (Strings{"A", "B", "C", "D"}));
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_EQ(f.doc.UndoGroup(), 0);
  EXPECT_FALSE(f.doc.Modified());
  // SS400 was known and keeps its place, S45C and SKD11 follow as the master first names them, and
  // the second S45C adds nothing. The load itself writes the file; no store is needed.
  EXPECT_EQ(TempDir::Read(f.doc.GradeList().File()),
            "SS400           \r\nS45C            \r\nSKD11           \r\n");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(VantrelDoc, UnreadableFileLeavesNoRecords) {
  DocFixture f;
  f.Append("A");
  EXPECT_FALSE(f.doc.Load(f.dir / "missing.csv"));
  // The record appended before is gone: a failed load does not fall back to the old master.
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_EQ(f.messages.Texts(), Strings{"商品コードファイルの読み込みに失敗しました。"});
  EXPECT_EQ(f.messages.shown[0].icon, MessageBoxRequest::Icon::Error);
}

TEST(VantrelDoc, AMasterThatIsNoFileIsRefusedWithoutWaiting) {
  for (const test::OddKind kind : test::kOddKinds) {
    SCOPED_TRACE(test::OddKindName(kind));
    DocFixture f;
    f.Append("A");
    // What lies at the path exists but is no regular file. The outcome must match that of a
    // missing file: the same error box, and the earlier record gone.
    test::MakeOddFile(f.dir / "master.csv", kind);
    EXPECT_FALSE(f.doc.Load(f.dir / "master.csv"));
    EXPECT_FALSE(f.doc.HasRecords());
    EXPECT_EQ(f.messages.Texts(), Strings{"商品コードファイルの読み込みに失敗しました。"});
  }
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

// Records, at each box, what the grade file held while the box was up.
struct GradeFileAtEachBox : ScriptedMessages {
  // Must be set before the document can show its first box, as each box reads it.
  std::filesystem::path gradeFile;
  // Runs parallel to the list of shown boxes: entry 0 belongs to box 0.
  std::vector<std::string> gradeFileThen;
  MessageAnswer Show(const MessageBoxRequest& request) override {
    // Read while the load is still waiting for the answer, so the content tells whether the grades
    // were written before or after the box.
    gradeFileThen.push_back(TempDir::Read(gradeFile));
    return ScriptedMessages::Show(request);
  }
};

TEST(VantrelDoc, Utf8MasterIsConvertedSaidOnceAndSavedAsCp932) {
  TempDir dir;
  GradeFileAtEachBox messages;
  messages.gradeFile = dir.Write("jis_koushu.dat", "SS400           \r\n");
  CVantrelDoc doc(messages, DocumentSettings{}, messages.gradeFile);
  const std::string utf8 = "板-1,一般構造用,3,12.0,100.0\r\n角😀,SS400,2,5.0,5.0\r\n";
  ASSERT_TRUE(doc.Load(dir.Write("stock.csv", "\xEF\xBB\xBF" + utf8)));

  // The second line holds a character CP932 lacks and is skipped whole, not loaded with a
  // substitute.
  EXPECT_EQ(Codes(doc.Records()), std::vector<std::string>{"板-1"});
  // Entries are measured in CP932 bytes, not characters: five characters of two bytes make ten,
  // and six spaces fill the sixteen.
  EXPECT_EQ(TempDir::Read(doc.GradeList().File()),
            "SS400           \r\n" + text::Utf8ToCp932("一般構造用      \r\n").value());
  // One information box naming the file, then the unreadable line as always.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Information);
  EXPECT_TRUE(messages.shown[0].text.starts_with("stock.csv は UTF-8 で書かれている"))
      << messages.shown[0].text;
  EXPECT_EQ(messages.shown[1].icon, MessageBoxRequest::Icon::Exclamation);
  EXPECT_NE(messages.shown[1].text.find("2 行目: Shift-JIS にない文字「😀」"), std::string::npos)
      << messages.shown[1].text;
  // The conversion alone is no edit; the file turns into CP932 only when it is stored.
  EXPECT_FALSE(doc.Modified());

  ASSERT_TRUE(doc.Store(dir / "stock.csv"));
  // The padding counts bytes as well: 板 takes two, so 板-1 is four bytes long and gets as many
  // spaces as a code of four Latin letters would.
  EXPECT_EQ(
      TempDir::Read(dir / "stock.csv"),
      text::Utf8ToCp932("板-1                    ,一般構造用      ,3,12.0,100.0\r\n").value());
}

TEST(VantrelDoc, SpreadsheetCsvIsReadAsMeantSaidOnceAndSavedAsAMaster) {
  TempDir dir;
  GradeFileAtEachBox messages;
  messages.gradeFile = dir.Write("jis_koushu.dat", "SS400           \r\n");
  CVantrelDoc doc(messages, DocumentSettings{}, messages.gradeFile);
  // As a spreadsheet saves it: the mark, a header, quoted fields, a comma inside a code.
  const std::string csv =
      "\xEF\xBB\xBF商品コード,鋼種,形状,厚み,幅\r\n\"SS-1\",\"一般構造用\",3,12,100\r\n"
      "\"020,240\",S45C,3,20,240\r\n";
  // Succeeds with one record of three lines. The header is passed over, and the last line is
  // refused because a master separates its fields by commas and could not hold such a code.
  ASSERT_TRUE(doc.Load(dir.Write("sheet.csv", csv)));

  EXPECT_EQ(Codes(doc.Records()), std::vector<std::string>{"SS-1"});
  // Neither the header's grade nor that of the unreadable line is learnt.
  EXPECT_EQ(TempDir::Read(doc.GradeList().File()),
            "SS400           \r\n" + text::Utf8ToCp932("一般構造用      \r\n").value());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Information);
  EXPECT_TRUE(messages.shown[0].text.starts_with("sheet.csv は表計算ソフトの CSV（UTF-8）として"))
      << messages.shown[0].text;
  EXPECT_EQ(messages.gradeFileThen[0], "SS400           \r\n");  // said before grades are kept
  EXPECT_NE(messages.shown[1].text.find("3 行目: 商品コードにコンマがあります"), std::string::npos)
      << messages.shown[1].text;

  ASSERT_TRUE(doc.Store(dir / "sheet.csv"));
  EXPECT_EQ(
      TempDir::Read(dir / "sheet.csv"),
      text::Utf8ToCp932("SS-1                    ,一般構造用      ,3,12.0,100.0\r\n").value());
}

TEST(VantrelDoc, FileThatIsNoTextIsRefusedBeforeTheGradeFileIsTouched) {
  DocFixture f;
  f.Open({"A"});
  f.messages.shown.clear();
  // The explicit length is needed because the sixth byte is zero, where a plain C string would
  // end. The rest reads like a proper master line with a new grade, so a load that took the file
  // for text would add NEW to the grade file.
  const std::string workbook = std::string("PK\x03\x04\x14\x00", 6) + ",NEW,3,1.0,1.0\r\n";
  EXPECT_FALSE(f.doc.Load(f.dir.Write("stock.xlsx", workbook)));
  // The master opened before is dropped here too, as with a file that cannot be read.
  EXPECT_EQ(f.doc.RecordCount(), 0u);
  EXPECT_EQ(TempDir::Read(f.dir / "jis_koushu.dat"), "SS400           \r\n");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].icon, MessageBoxRequest::Icon::Error);
  EXPECT_EQ(f.messages.shown[0].text,
            "商品コードファイルの読み込みに失敗しました。\n"
            "stock.xlsx はテキストのファイルではありません（ZIP 形式: xlsx のブックなど）。");
}

TEST(VantrelDoc, MasterInNeitherEncodingIsWarnedOfBeforeItsGradesAreKept) {
  TempDir dir;
  GradeFileAtEachBox messages;
  messages.gradeFile = dir.Write("jis_koushu.dat", "SS400           \r\n");
  CVantrelDoc doc(messages, DocumentSettings{}, messages.gradeFile);
  // A CP932 line and a UTF-8 line in one file.
  const std::string mixed =
      text::Utf8ToCp932("A,鋼種,3,1.0,1.0\r\n").value() + "B,一般,3,1.0,1.0\r\n";
  // The warning does not stop the load: both lines become records.
  ASSERT_TRUE(doc.Load(dir.Write("mixed.csv", mixed)));

  EXPECT_EQ(doc.RecordCount(), 2u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Exclamation);
  EXPECT_TRUE(messages.shown[0].text.starts_with("mixed.csv は Shift-JIS としても UTF-8 としても"))
      << messages.shown[0].text;
  // While the box is up the file still holds SS400 alone; once the load returns it has changed.
  // Both checks together fix the order: warn first, then keep the grades.
  EXPECT_EQ(messages.gradeFileThen, std::vector<std::string>{"SS400           \r\n"});
  EXPECT_NE(TempDir::Read(messages.gradeFile), "SS400           \r\n");  // then kept, as always
}

TEST(VantrelDoc, StoreWritesTheFileAndClearsModified) {
  DocFixture f;
  f.Append("A");
  f.Append("");  // a record without a code is not written
  const auto file = f.dir / "out.csv";
  ASSERT_TRUE(f.doc.Store(file));
  // The history still has entries here, so the flag is not simply whether there is something to
  // undo: a store clears it on its own.
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_EQ(f.doc.UndoHistory().size(), 2u) << "saving keeps the history";
  EXPECT_EQ(TempDir::Read(file), "A                       ,SS400           ,3,12.0,100.0\r\n");
}

TEST(VantrelDoc, FailedStoreKeepsTheOldFileAndStaysModified) {
  DocFixture f;
  f.Append("A");
  // A folder where the file should be: the new text cannot replace it.
  std::filesystem::create_directory(f.dir / "busy.csv");
  EXPECT_FALSE(f.doc.Store(f.dir / "busy.csv"));
  EXPECT_TRUE(f.doc.Modified());
  EXPECT_EQ(f.messages.Texts(), Strings{"商品コードファイルの保存に失敗しました。"});
  EXPECT_TRUE(std::filesystem::is_directory(f.dir / "busy.csv"));
}

TEST(VantrelDoc, SortReleasesTheHistoryAndRemembersThePriorities) {
  DocFixture f;
  f.Open({"B", "A"});
  // The shape is 3 already, yet setting it again counts as an edit: it is notified and leaves an
  // entry for the sort to release.
  ASSERT_EQ(f.doc.ModifyRecords(Rows{0}, test::Fields({}, {}, 3)).status, EditStatus::Done);
  // Storing clears the modified flag, so that finding it set further down can only be the work of
  // the sort.
  ASSERT_TRUE(f.doc.Store(f.dir / "saved.csv"));
  SortPriorities priorities = DefaultSortPriorities();
  priorities[0].order = 1;
  f.doc.SortRecords(priorities);
  EXPECT_EQ(f.AllCodes(), (Strings{"B", "A"}));
  EXPECT_TRUE(f.doc.Modified());
  // Entries name rows by number, and a sort gives the rows new numbers, so an old entry could
  // restore a record to the wrong place. The history goes even here, where no record ends up
  // moved.
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_EQ(f.doc.UndoGroup(), 0);
  EXPECT_EQ(f.doc.Settings().sortPriorities, priorities);
  EXPECT_EQ(f.doc.Undo().status, EditStatus::NothingToUndo);
  EXPECT_EQ(f.observer.Take(), (Strings{"change 0+1", "reset"}));
}

TEST(VantrelDoc, NewDocumentKeepsGradesAndSettings) {
  DocFixture f;
  f.Append("A", "SKD11");
  f.doc.GradeList().Add("SKD11");
  f.doc.Settings().params.kerf = 3.0f;
  f.doc.NewDocument();
  EXPECT_FALSE(f.doc.HasRecords());
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_TRUE(f.doc.UndoHistory().empty());
  EXPECT_TRUE(f.doc.GradeList().Contains("SKD11"));
  EXPECT_EQ(f.doc.Settings().params.kerf, 3.0f);
  // Adding a grade and changing a setting notify nothing, since no record changes. The new
  // document sends one reset instead of a removal of each row.
  EXPECT_EQ(f.observer.Take(), (Strings{"insert 0+1", "reset"}));
}

}  // namespace
}  // namespace vantrel
