/*
 * Holds the material records in memory and carries out the edits, undo, sorting, loading and
 * saving on them. An edit records undo entries, changes the records, sets the flags and then tells
 * the observer; all but adding write the entries first, so that no row changes without one. Undo
 * finds the newest operation at the end of the history and hands it to the routine for its
 * command. Entries name rows by number, so they fit only when taken back newest first, and a new,
 * loaded or sorted master starts with an empty history.
 */
#include "master/document/VantrelDoc.h"

#include <algorithm>
#include <functional>
#include <new>
#include <numeric>
#include <string>
#include <unordered_set>

#include "master/file/MasterCsv.h"
#include "master/file/MasterFileRead.h"
#include "platform/message/FailureLog.h"
#include "platform/message/MessageService.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

// An undo entry's row number, and back.
std::int32_t RowNumber(std::size_t row) { return static_cast<std::int32_t>(row); }
// A negative number counts as row 0 instead of wrapping to a huge index.
std::size_t RowIndex(std::int32_t row) { return static_cast<std::size_t>(std::max(row, 0)); }

// The rows below `count`, ascending, each once.
std::vector<std::size_t> ValidRows(std::span<const std::size_t> rows, std::size_t count) {
  std::vector<std::size_t> valid;
  for (const std::size_t row : rows)
    if (row < count) valid.push_back(row);
  // std::unique drops only equal neighbours, so the sort must come first: rows {5, 2, 2, 9} of 6
  // records lose the 9, become {2, 2, 5} and end as {2, 5}.
  std::sort(valid.begin(), valid.end());
  valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
  return valid;
}

// Ascending rows as runs of neighbours.
std::vector<RowRange> RangesOf(std::span<const std::size_t> ascendingRows) {
  std::vector<RowRange> ranges;
  for (const std::size_t row : ascendingRows) {
    // A row that directly follows the last range extends it: {2, 3, 4, 7} gives {2, count 3} and
    // {7, count 1}. A repeated row would open a range of its own, so callers pass each row once.
    if (!ranges.empty() && ranges.back().first + ranges.back().count == row) {
      ++ranges.back().count;
    } else {
      ranges.push_back({row, 1});
    }
  }
  return ranges;
}

bool Overlaps(std::span<const MaterialRecord> block, std::span<const MaterialRecord> records) {
  // std::less orders pointers into unrelated arrays, which the plain < operator does not promise.
  // Two blocks overlap when each starts before the other ends.
  const std::less<const MaterialRecord*> before;
  return !block.empty() && !records.empty() &&
         before(block.data(), records.data() + records.size()) &&
         before(records.data(), block.data() + block.size());
}

EditOutcome Ended(EditStatus status) { return {status, {}, std::nullopt}; }

std::optional<std::size_t> LastRow(std::size_t count) {
  if (count == 0) return std::nullopt;
  return count - 1;
}

// The grades of the records in order of first appearance.
std::vector<std::string> GradesOf(std::span<const MaterialRecord> records) {
  std::vector<std::string> grades;
  // Only views are kept here, which works because the records do not change during the loop; a
  // grade's text is copied only at its first appearance.
  std::unordered_set<std::string_view> seen;
  for (const MaterialRecord& record : records)
    if (seen.insert(record.grade.view()).second) grades.emplace_back(record.grade.view());
  return grades;
}

// What a file that is no text is, as the refusal to open it names it.
std::string NonTextKindText(NonTextKind kind) {
  switch (kind) {
    case NonTextKind::ZipArchive:
      return "ZIP 形式: xlsx のブックなど";
    case NonTextKind::OleCompound:
      return "OLE 複合ファイル: xls のブックなど";
    case NonTextKind::PdfDocument:
      return "PDF 文書";
    case NonTextKind::NulBytes:
      return "NUL バイトを含むバイナリ ファイル";
  }
  return "バイナリ ファイル";
}

}  // namespace

// allocation_ is built over allocationMessages_, so that member must stay declared before it. A
// failed grade load has shown its message and left the list empty, and the document goes on with
// that.
CVantrelDoc::CVantrelDoc(MessageService& messages, DocumentSettings settings,
                         std::filesystem::path gradeFile)
    : messages_(messages),
      gradeList_(messages, std::move(gradeFile)),
      settings_(std::move(settings)),
      allocationMessages_(messages, /*owner=*/nullptr),
      allocation_(allocationMessages_) {
  gradeList_.Load();
}

RunOutcome CVantrelDoc::Allocate(const CutRequest& request) {
  // Stored before the run, so it is the last request whatever the outcome.
  lastRequest_ = request;
  // Indexed afresh for every run: the records may have changed since the last.
  MasterStock stock(records_);
  return allocation_.Run(request, settings_.params, stock);
}

bool CVantrelDoc::HasRoomFor(std::size_t more) const {
  // Written as a subtraction because the sum of both counts could overflow. The first test keeps
  // the difference from wrapping when the limit was set below the present count. With a limit of
  // 10 and 8 records, 2 more fit and 3 do not.
  return records_.size() <= recordLimit_ && more <= recordLimit_ - records_.size();
}

bool CVantrelDoc::AppendRecord(const MaterialRecord& record) {
  if (!HasRoomFor(1)) return false;
  try {
    records_.push_back(record);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set before the observer is called, so that it sees the flags as they are after the change.
  Touch();
  const RowRange added{records_.size() - 1, 1};
  if (observer_) observer_->RecordsInserted({&added, 1});
  return true;
}

void CVantrelDoc::RemoveRecords(std::span<const std::size_t> ascendingRows) {
  if (ascendingRows.empty()) return;
  // One pass that closes every gap, however many rows go.
  std::size_t kept = ascendingRows.front();
  // The rows must be ascending, distinct and below the record count, or `next` would stall on one
  // that never matches. Removing rows 1 and 3 from A B C D E moves C to 1 and E to 2, and the
  // resize to 3 leaves A C E.
  std::size_t next = 0;
  for (std::size_t row = ascendingRows.front(); row < records_.size(); ++row) {
    if (next < ascendingRows.size() && ascendingRows[next] == row) {
      ++next;
      continue;
    }
    records_[kept++] = records_[row];
  }
  records_.resize(kept);
  if (records_.empty()) records_.shrink_to_fit();  // no records: no array
  // Not Touch(): taking records away brings in no new duplicate, so an earlier confirmation still
  // holds.
  modified_ = true;
  if (observer_) observer_->RecordsRemoved(RangesOf(ascendingRows));
}

// For changes that bring in or alter record contents, which may create a duplicate the last check
// did not see.
void CVantrelDoc::Touch() {
  modified_ = true;
  consistencyConfirmed_ = false;
}

bool CVantrelDoc::PushUndo(const UndoEntry& entry) {
  try {
    // Reaching the limit takes the same path as exhausted memory: the same message, and the
    // history stays as it was.
    if (undoHistory_.size() >= undoLimit_) throw std::bad_alloc();
    undoHistory_.push_back(entry);
  } catch (const std::bad_alloc&) {
    messages_.Error("realloc failed!");
    return false;
  }
  return true;
}

void CVantrelDoc::PopUndo(std::size_t count) {
  // Entries go from the newest end; a count larger than the history empties it instead of wrapping
  // below zero. Spans and references into the dropped entries are invalid afterwards, so the undo
  // routines call this once they are done with them.
  DropUndoEntriesAfter(undoHistory_.size() - std::min(count, undoHistory_.size()));
  // Everything undone: the master is as it was opened.
  if (undoHistory_.empty()) modified_ = false;
}

void CVantrelDoc::DropUndoEntriesAfter(std::size_t count) {
  undoHistory_.resize(std::min(count, undoHistory_.size()));
  if (undoHistory_.empty()) undoHistory_.shrink_to_fit();  // no history: no array
}

EditOutcome CVantrelDoc::AddRecord(const MaterialRecord& record) {
  if (!AppendRecord(record)) return Ended(EditStatus::NoMemory);
  const std::size_t row = records_.size() - 1;
  // The add carries the current group number without raising it. Undo takes adds back one at a
  // time, so sharing a number with other entries does not join them.
  if (!PushUndo({undoGroup_, EditCommand::Add, RowNumber(row), records_.back()}))
    return Ended(EditStatus::Incomplete);
  return {EditStatus::Done, {}, row};
}

EditOutcome CVantrelDoc::InsertRecords(std::size_t position,
                                       std::span<const MaterialRecord> records) {
  if (records.empty()) return {};
  if (!HasRoomFor(records.size())) return Ended(EditStatus::NoMemory);
  if (Overlaps(records, records_)) {
    // A block of the records themselves: copied before they move.
    const std::vector<MaterialRecord> copy(records.begin(), records.end());
    // The copy has storage of its own, so the second call passes the overlap test and recurses no
    // further.
    return InsertRecords(position, copy);
  }
  position = std::min(position, records_.size());
  // Marks where this paste's entries begin, so a failed insertion can drop exactly those.
  const std::size_t historyBefore = undoHistory_.size();
  const std::int32_t group = ++undoGroup_;
  // The entries first: a record is pasted only with its entry.
  std::size_t pasted = 0;
  // If the history stops growing after 3 of 5 entries, only the first 3 records are inserted and
  // the outcome is Incomplete.
  while (pasted < records.size() &&
         PushUndo({group, EditCommand::Paste, RowNumber(position + pasted), records[pasted]}))
    ++pasted;
  if (pasted == 0) return Ended(EditStatus::Incomplete);
  try {
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(position), records.begin(),
                    records.begin() + static_cast<std::ptrdiff_t>(pasted));
  } catch (const std::bad_alloc&) {
    DropUndoEntriesAfter(historyBefore);
    return Ended(EditStatus::NoMemory);
  }
  Touch();
  const RowRange block{position, pasted};
  if (observer_) observer_->RecordsInserted({&block, 1});
  if (pasted < records.size()) return Ended(EditStatus::Incomplete);
  // The block's last row, or the row it was pasted before.
  const std::size_t end = position + pasted;
  // With 5 records, 2 pasted at 1 end at 3, the new place of the row that stood at 1. Pasted at 5
  // they end at 7, the new record count, so row 6 is named instead.
  return {EditStatus::Done, {}, end == records_.size() ? end - 1 : end};
}

EditOutcome CVantrelDoc::ModifyRecords(std::span<const std::size_t> rows,
                                       const RecordFields& fields) {
  const std::vector<std::size_t> valid = ValidRows(rows, records_.size());
  if (valid.empty()) return {};
  const std::int32_t group = ++undoGroup_;
  std::size_t done = 0;
  for (const std::size_t row : valid) {
    // The entry takes the whole record before ApplyFields alters it, so undoing is a plain copy
    // back. Stopping at the first failed entry keeps the changed rows and the entries equal in
    // number.
    if (!PushUndo({group, EditCommand::Modify, RowNumber(row), records_[row]})) break;
    ApplyFields(fields, records_[row]);
    ++done;
  }
  if (done == 0) return Ended(EditStatus::Incomplete);
  Touch();
  if (observer_) observer_->RecordsChanged(RangesOf(std::span(valid).first(done)));
  return Ended(done == valid.size() ? EditStatus::Done : EditStatus::Incomplete);
}

EditOutcome CVantrelDoc::CutRecords(std::span<const std::size_t> rows) {
  return RemoveRows(rows, EditCommand::Cut);
}

EditOutcome CVantrelDoc::DeleteRecords(std::span<const std::size_t> rows) {
  return RemoveRows(rows, EditCommand::Delete);
}

EditOutcome CVantrelDoc::RemoveRows(std::span<const std::size_t> rows, std::int32_t command) {
  const std::vector<std::size_t> valid = ValidRows(rows, records_.size());
  if (valid.empty()) return {};
  const std::int32_t group = ++undoGroup_;
  // Each entry keeps the row as it was before any row of the command went.
  std::size_t recorded = 0;
  while (recorded < valid.size() &&
         PushUndo({group, command, RowNumber(valid[recorded]), records_[valid[recorded]]}))
    ++recorded;
  // ValidRows has made the rows ascending and distinct, as RemoveRecords needs. If not even the
  // first entry could be kept, the span is empty and nothing is removed or reported.
  RemoveRecords(std::span(valid).first(recorded));
  return Ended(recorded == valid.size() ? EditStatus::Done : EditStatus::Incomplete);
}

EditOutcome CVantrelDoc::Undo() {
  if (undoHistory_.empty()) return Ended(EditStatus::NothingToUndo);
  const UndoEntry& newest = undoHistory_.back();
  if (newest.command == EditCommand::Add) return UndoAdd();
  // The operation: the newest entries of the newest entry's group.
  std::size_t first = undoHistory_.size() - 1;
  // Each paste, modify, cut or delete raises undoGroup_ before its first entry, so its entries
  // form one unbroken run at the end of the history.
  while (first > 0 && undoHistory_[first - 1].group == newest.group &&
         undoHistory_[first - 1].command == newest.command)
    --first;
  const std::span<const UndoEntry> group = std::span(undoHistory_).subspan(first);
  switch (newest.command) {
    case EditCommand::Paste:
      return UndoPaste(group);
    case EditCommand::Cut:
    case EditCommand::Delete:
      return UndoRemoval(group);
    case EditCommand::Modify:
      return UndoModify(group);
  }
  PopUndo(group.size());  // no command of ours: nothing to take back
  return {};
}

EditOutcome CVantrelDoc::UndoAdd() {
  // Always the last record, where every add puts its record.
  if (HasRecords()) {
    const std::size_t last = records_.size() - 1;
    RemoveRecords({&last, 1});
  }
  PopUndo(1);
  // Counted after the removal: the new last row, or none when the list is now empty.
  return {EditStatus::Done, {}, LastRow(records_.size())};
}

EditOutcome CVantrelDoc::UndoPaste(std::span<const UndoEntry> group) {
  // A pasted block is contiguous, so its oldest row and its length describe it: entries for rows
  // 4, 5 and 6 remove 3 rows from 4. Both values are clamped to the records that exist.
  const std::size_t first = std::min(RowIndex(group.front().row), records_.size());
  const std::size_t count = std::min(group.size(), records_.size() - first);
  std::vector<std::size_t> rows(count);
  std::iota(rows.begin(), rows.end(), first);
  RemoveRecords(rows);
  PopUndo(group.size());
  const std::optional<std::size_t> last = LastRow(records_.size());
  return {EditStatus::Done, {}, last ? std::optional(std::min(first, *last)) : std::nullopt};
}

EditOutcome CVantrelDoc::UndoRemoval(std::span<const UndoEntry> group) {
  // The entries, oldest first, hold ascending rows as they were before the
  // removal: merging them with the records puts each back at its row in one pass.
  if (!HasRoomFor(group.size())) return Ended(EditStatus::NoMemory);
  std::vector<MaterialRecord> merged;
  std::vector<std::size_t> restored;
  try {
    // All room is taken before the merge and records_ is replaced only at its end, so running out
    // of memory here leaves records and history as they were.
    merged.reserve(records_.size() + group.size());
    restored.reserve(group.size());
  } catch (const std::bad_alloc&) {
    return Ended(EditStatus::NoMemory);
  }
  std::size_t next = 0;
  for (const UndoEntry& entry : group) {
    // With A C E left and entries B at 1 and D at 3, A is copied, B goes to 1, C follows, D goes
    // to 3, and E comes with the rest. A row number already passed moves up to the next free
    // place, and one beyond the records lands at the end; `restored` notes the place really used.
    const std::size_t row = std::max(RowIndex(entry.row), merged.size());
    while (merged.size() < row && next < records_.size()) merged.push_back(records_[next++]);
    restored.push_back(merged.size());
    merged.push_back(entry.record);
  }
  merged.insert(merged.end(), records_.begin() + static_cast<std::ptrdiff_t>(next), records_.end());
  records_ = std::move(merged);
  Touch();
  if (observer_) observer_->RecordsInserted(RangesOf(restored));
  PopUndo(group.size());
  // Read before the return, whose braces are evaluated left to right: `restored` is already moved
  // from when the last value is taken.
  const std::size_t highest = restored.back();
  return {EditStatus::Done, std::move(restored), highest};
}

EditOutcome CVantrelDoc::UndoModify(std::span<const UndoEntry> group) {
  std::vector<std::size_t> rows;
  // Newest to oldest, so the oldest image would win if a row stood in the group twice. A row that
  // no longer exists is skipped, but its entry is still dropped below.
  for (auto entry = group.rbegin(); entry != group.rend(); ++entry) {
    const std::size_t row = RowIndex(entry->row);
    if (row >= records_.size()) continue;
    records_[row] = entry->record;
    rows.push_back(row);
  }
  // The loop gathered the rows in descending order; RangesOf and the outcome need them ascending.
  rows = ValidRows(rows, records_.size());
  // A record changed back is a change like any other: the check must run again.
  if (!rows.empty()) Touch();
  if (observer_ && !rows.empty()) observer_->RecordsChanged(RangesOf(rows));
  PopUndo(group.size());
  std::optional<std::size_t> highest;
  if (!rows.empty()) highest = rows.back();
  return {EditStatus::Done, std::move(rows), highest};
}

// Group numbers can start over because no entry is left that carries one. The flags and the
// observer are left to the callers.
void CVantrelDoc::ReleaseRecordsAndHistory() {
  records_ = {};
  undoHistory_ = {};
  undoGroup_ = 0;
}

void CVantrelDoc::NewDocument() {
  ReleaseRecordsAndHistory();
  consistencyConfirmed_ = false;
  modified_ = false;
  if (observer_) observer_->RecordsReset();
}

bool CVantrelDoc::Load(const std::filesystem::path& file) {
  // The old master goes before the file is read, so every failure below leaves an empty,
  // unmodified document. The observer is told before the error message appears, so that it does
  // not go on listing rows that are gone.
  ReleaseRecordsAndHistory();
  consistencyConfirmed_ = false;
  modified_ = false;
  std::string reason;
  std::optional<MasterReadResult> read = ReadMasterFileAt(file, &reason);
  if (!read) {
    LogFailure(reason);
    if (observer_) observer_->RecordsReset();
    messages_.Error("商品コードファイルの読み込みに失敗しました。");
    return false;
  }
  MasterReadResult& master = *read;
  if (master.notText) {
    if (observer_) observer_->RecordsReset();
    messages_.Error("商品コードファイルの読み込みに失敗しました。\n" + file.filename().string() +
                    " はテキストのファイルではありません（" + NonTextKindText(*master.notText) +
                    "）。");
    return false;
  }
  ReportReading(file, master);  // before the grade list learns any grade
  // When the records are cut to the limit, master.grades may name grades that only the dropped
  // ones used, so the grades are then gathered from the records kept.
  const bool whole = master.records.size() <= recordLimit_;
  if (!whole) master.records.resize(recordLimit_);  // as far as an append could go
  records_ = std::move(master.records);
  // Opening a master teaches the grade list every grade it uses.
  for (const std::string& grade : whole ? master.grades : GradesOf(records_))
    if (!gradeList_.Contains(grade)) gradeList_.Add(grade);
  if (observer_) observer_->RecordsReset();
  // Needs only the problems and warnings, which are still in place after the records were moved
  // out.
  ReportLostText(file, master);
  return true;
}

// A master in its own layout and in Shift-JIS brings no message. The layout and UTF-8 notices
// exclude each other, but the warning about an unknown encoding is separate, so a spreadsheet CSV
// of unknown encoding shows two boxes.
void CVantrelDoc::ReportReading(const std::filesystem::path& file, const MasterReadResult& master) {
  const std::string name = file.filename().string();
  const auto show = [&](MessageBoxRequest::Icon icon, const std::string& text) {
    messages_.Show({text, icon, MessageBoxRequest::Buttons::Ok, true, nullptr, {}});
  };
  const bool utf8 = master.encoding == MasterEncoding::Utf8;
  if (master.layout == MasterLayout::SpreadsheetCsv) {
    show(MessageBoxRequest::Icon::Information,
         name + (utf8 ? " は表計算ソフトの CSV（UTF-8）として読み込み、Shift-JIS に変換しました。\n"
                        "保存すると商品コードファイルの形式（Shift-JIS）で書き込まれます。"
                      : " は表計算ソフトの CSV として読み込みました。\n"
                        "保存すると商品コードファイルの形式で書き込まれます。"));
  } else if (utf8) {
    show(MessageBoxRequest::Icon::Information,
         name +
             " は UTF-8 で書かれているため、Shift-JIS に変換して読み込みました。\n"
             "保存すると Shift-JIS で書き込まれます。");
  }
  if (master.encoding == MasterEncoding::Unknown) {
    show(MessageBoxRequest::Icon::Exclamation,
         name +
             " は Shift-JIS としても UTF-8 としても正しくありません。\n"
             "正しく表示されない文字があります。それを含む鋼種も、そのまま鋼種ファイルに"
             "追加されます。");
  }
}

void CVantrelDoc::ReportLostText(const std::filesystem::path& file,
                                 const MasterReadResult& master) {
  // What was not read would vanish from the file at the next save: say so
  // before the user saves.
  if (master.problems.empty() && master.warnings.empty()) return;
  std::string text;
  // Problems count lines that were not read at all, warnings those read in part. Either part may
  // stand alone, and each quotes just its first line, so the box stays short however many there
  // are.
  if (!master.problems.empty())
    text += file.filename().string() + " の " + std::to_string(master.problems.size()) +
            " 行を読み込めませんでした（最初は " + std::to_string(master.problems[0].lineNumber) +
            " 行目: " + master.problems[0].reason + "）。\n";
  if (!master.warnings.empty())
    text += std::to_string(master.warnings.size()) +
            " 行で項目の一部を読み込めませんでした（最初は " +
            std::to_string(master.warnings[0].lineNumber) + " 行目: " + master.warnings[0].reason +
            "）。\n";
  text += "上書き保存すると、読み込めなかった内容はファイルから失われます。";
  messages_.Show({text,
                  MessageBoxRequest::Icon::Exclamation,
                  MessageBoxRequest::Buttons::Ok,
                  true,
                  nullptr,
                  {}});
}

bool CVantrelDoc::Store(const std::filesystem::path& file) {
  std::string reason;
  if (!WriteMasterFile(file, records_, &reason)) {
    LogFailure(reason);
    messages_.Error("商品コードファイルの保存に失敗しました。");
    return false;
  }
  // Cleared only once the write has succeeded; a failed one leaves the flag as it was.
  modified_ = false;
  return true;
}

std::optional<DuplicatePair> CVantrelDoc::CheckConsistency() {
  // Cleared first, so an earlier confirmation does not survive if the search ends in an exception.
  consistencyConfirmed_ = false;
  const std::optional<DuplicatePair> duplicate = FindFirstDuplicate(records_);
  consistencyConfirmed_ = !duplicate;
  return duplicate;
}

void CVantrelDoc::SortRecords(const SortPriorities& priorities) {
  sorter_.Sort(records_, priorities);
  settings_.sortPriorities = priorities;
  modified_ = true;
  // The entries' row numbers mean nothing in the new order, so a sort cannot be undone and earlier
  // edits no longer can. consistencyConfirmed_ stays, as reordering adds no duplicate.
  undoHistory_ = {};
  undoGroup_ = 0;
  if (observer_) observer_->RecordsReset();
}

}  // namespace vantrel
