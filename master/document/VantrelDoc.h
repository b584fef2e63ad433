#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "allocation/MasterAllocation.h"
#include "allocation/MessageBoxSink.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/MaterialRecord.h"
#include "master/document/ConsistencyCheck.h"
#include "master/document/DesktopSettings.h"
#include "master/document/RecordFields.h"
#include "master/document/RecordSort.h"
#include "master/document/SteelGradeList.h"

namespace vantrel {

class MessageService;
struct MasterReadResult;
enum class MasterEncoding;

// One record's before- or after-image of one editing step.
struct UndoEntry {
  std::int32_t group = 0;
  std::int32_t command = 0;
  std::int32_t row = 0;
  MaterialRecord record;

  friend bool operator==(const UndoEntry&, const UndoEntry&) = default;
};

// The editing commands' numbers, as the undo history records them.
namespace EditCommand {
inline constexpr std::int32_t Delete = 32772;
inline constexpr std::int32_t Add = 32774;
inline constexpr std::int32_t Cut = 57635;
inline constexpr std::int32_t Paste = 57637;
inline constexpr std::int32_t Modify = 57641;
}  // namespace EditCommand

// Rows [first, first + count).
struct RowRange {
  std::size_t first = 0;
  std::size_t count = 0;

  friend bool operator==(const RowRange&, const RowRange&) = default;
};

// Told exactly which rows a change touched, so a list of a million rows never
// rebuilds for a one-row edit. Each change comes as one call, after the
// records changed, with its rows as ascending ranges.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // The new rows, at their positions after the insertion.
  virtual void RecordsInserted(std::span<const RowRange> /*ranges*/) {}
  // The rows gone, at their positions before the removal.
  virtual void RecordsRemoved(std::span<const RowRange> /*ranges*/) {}
  virtual void RecordsChanged(std::span<const RowRange> /*ranges*/) {}
  virtual void RecordsReset() {}  // a new, opened or sorted master
};

// How an editing operation ended.
enum class EditStatus {
  Done,
  // The undo history could not grow ("realloc failed!" was shown): the rows
  // done so far stay changed and can be undone; an added record stays
  // without an undo entry.
  Incomplete,
  // The records could not grow: nothing changed.
  NoMemory,
  // Undo with an empty history: nothing changed; the caller beeps.
  NothingToUndo,
};

// What an editing operation leaves for the list to do.
struct EditOutcome {
  EditStatus status = EditStatus::Done;
  // After an undo: the rows to select once the selection is cleared, ascending.
  std::vector<std::size_t> rowsToSelect;
  // The row to scroll into view, if any: an added record's row; after a paste
  // the row the block went before, or its last row when it ends the list;
  // after an undo the highest row put back or changed back, or where removed
  // rows stood (the last row at most).
  std::optional<std::size_t> scrollTo;
};

// The desktop's one document: the material master with its undo history, the
// grade list, and the settings the document owns. Every change goes through
// its editing operations, which record the undo entries, set the flags and
// tell the observer which rows changed.
class CVantrelDoc {
 public:
  // Reads the grade list from `gradeFile`; settings are given by the owner,
  // which reads them from the registry.
  CVantrelDoc(MessageService& messages, DocumentSettings settings,
              std::filesystem::path gradeFile = "jis_koushu.dat");

  void SetObserver(DocumentObserver* observer) { observer_ = observer; }

  // Records.
  std::size_t RecordCount() const { return records_.size(); }
  const MaterialRecord& Record(std::size_t index) const { return records_.at(index); }
  std::span<const MaterialRecord> Records() const { return records_; }
  bool HasRecords() const { return !records_.empty(); }

  // Editing. Each operation records its undo entries: an add under the
  // current undo group, every other operation under a group of its own. Rows
  // may come in any order; rows past the end are no rows.
  //
  // Add: appends the record at the end.
  EditOutcome AddRecord(const MaterialRecord& record);
  // Paste: inserts the block before `position` (past the end: at the end).
  EditOutcome InsertRecords(std::size_t position, std::span<const MaterialRecord> records);
  // Modify: sets the fields that `fields` holds in each of the rows.
  EditOutcome ModifyRecords(std::span<const std::size_t> rows, const RecordFields& fields);
  // Cut and Delete: remove the rows; the history keeps them for Undo.
  EditOutcome CutRecords(std::span<const std::size_t> rows);
  EditOutcome DeleteRecords(std::span<const std::size_t> rows);
  // Takes back the newest operation: one added record, or the whole group of
  // any other operation.
  EditOutcome Undo();

  std::span<const UndoEntry> UndoHistory() const { return undoHistory_; }
  std::int32_t UndoGroup() const { return undoGroup_; }

  // Flags.
  bool Modified() const { return modified_; }
  bool ConsistencyConfirmed() const { return consistencyConfirmed_; }

  // File > New: no records, no history; the grade list and settings stay.
  void NewDocument();
  // Reads a master file; false after its message, leaving no records.
  bool Load(const std::filesystem::path& file);
  // Writes the master file atomically; false after its message, staying modified.
  bool Store(const std::filesystem::path& file);

  // The consistency check: the first duplicate pair, or none, which confirms the master.
  std::optional<DuplicatePair> CheckConsistency();

  // Sorts the records by four priorities, which become the document's.
  void SortRecords(const SortPriorities& priorities);

  SteelGradeList& GradeList() { return gradeList_; }
  const SteelGradeList& GradeList() const { return gradeList_; }
  DocumentSettings& Settings() { return settings_; }
  const DocumentSettings& Settings() const { return settings_; }
  CutRequest& LastRequest() { return lastRequest_; }

  // The allocation command's run: the request becomes the last one, and its
  // rows over the records, with the current parameters, replace the last run's.
  RunOutcome Allocate(const CutRequest& request);
  const std::vector<AllocationResult>& ResultRows() const { return allocation_.Rows(); }

  // Growth ceilings below what memory allows, so that tests can make the
  // records or the history fail to grow the way exhausted memory does.
  void SetRecordLimit(std::size_t limit) { recordLimit_ = limit; }
  void SetUndoLimit(std::size_t limit) { undoLimit_ = limit; }

 private:
  bool HasRoomFor(std::size_t more) const;
  bool AppendRecord(const MaterialRecord& record);
  void RemoveRecords(std::span<const std::size_t> ascendingRows);
  EditOutcome RemoveRows(std::span<const std::size_t> rows, std::int32_t command);
  void Touch();

  bool PushUndo(const UndoEntry& entry);
  void PopUndo(std::size_t count);
  void DropUndoEntriesAfter(std::size_t count);

  EditOutcome UndoAdd();
  EditOutcome UndoPaste(std::span<const UndoEntry> group);
  EditOutcome UndoRemoval(std::span<const UndoEntry> group);
  EditOutcome UndoModify(std::span<const UndoEntry> group);

  void ReleaseRecordsAndHistory();
  // Says how the file was read when it was not a master in its own form.
  void ReportReading(const std::filesystem::path& file, const MasterReadResult& master);
  void ReportLostText(const std::filesystem::path& file, const MasterReadResult& master);

  MessageService& messages_;
  DocumentObserver* observer_ = nullptr;
  std::vector<MaterialRecord> records_;
  std::vector<UndoEntry> undoHistory_;
  std::int32_t undoGroup_ = 0;
  bool modified_ = false;
  bool consistencyConfirmed_ = false;
  SteelGradeList gradeList_;
  DocumentSettings settings_;
  RecordSorter sorter_;
  CutRequest lastRequest_;
  // One allocation for the whole run of the program, its messages shown as
  // boxes kept on top.
  MessageBoxSink allocationMessages_;
  MasterAllocation allocation_;
  std::size_t recordLimit_ = std::numeric_limits<std::size_t>::max();
  std::size_t undoLimit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace vantrel
