#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/model/ConsistencyCheck.h"
#include "desktop/model/DesktopSettings.h"
#include "desktop/model/RecordSort.h"
#include "desktop/model/SteelGradeList.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/MaterialRecord.h"

namespace vantrel {

class MessageService;
struct MasterReadResult;

// One record's before- or after-image of one editing step.
struct UndoEntry {
  std::int32_t group = 0;
  std::int32_t command = 0;
  std::int32_t row = 0;
  MaterialRecord record;
};

// The editing commands' numbers, as the undo history records them.
namespace EditCommand {
inline constexpr std::int32_t Delete = 32772;
inline constexpr std::int32_t Add = 32774;
inline constexpr std::int32_t Cut = 57635;
inline constexpr std::int32_t Paste = 57637;
inline constexpr std::int32_t Modify = 57641;
}  // namespace EditCommand

// Told exactly which rows a change touched, so a list of a million rows never
// rebuilds for a one-row edit.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  virtual void RecordsInserted(std::size_t /*position*/, std::size_t /*count*/) {}
  virtual void RecordsRemoved(std::size_t /*position*/, std::size_t /*count*/) {}
  virtual void RecordChanged(std::size_t /*index*/) {}
  virtual void RecordsReset() {}  // a new, opened or sorted master
};

// The desktop's one document: the material master with its undo history, the
// grade list, and the settings the document owns. It makes sure that every
// change sets the flags it must and tells the observer which rows changed.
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

  bool AppendRecord(std::string_view productCode, std::string_view grade, std::int32_t shape,
                    float thickness, float width);
  // Opens a gap of `count` records at `position` for the caller to fill.
  bool InsertGap(std::size_t position, std::size_t count);
  void RemoveRecords(std::size_t position, std::size_t count);
  // Changes a record in place; the caller calls Touch() for it.
  MaterialRecord& MutableRecord(std::size_t index);
  void Touch();
  void Touch(std::size_t changedIndex);  // Touch() and tell the observer about the row

  // Undo history.
  bool PushUndo();
  bool SetUndo(std::size_t index, std::int32_t group, std::int32_t command, std::int32_t row,
               const MaterialRecord& record);
  bool PopUndo(std::size_t count);
  std::span<const UndoEntry> undoHistory() const { return undoHistory_; }
  std::int32_t undoGroup() const { return undoGroup_; }
  std::int32_t AdvanceUndoGroup() { return ++undoGroup_; }

  // Flags.
  bool modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  bool consistencyConfirmed() const { return consistencyConfirmed_; }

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

  SteelGradeList& gradeList() { return gradeList_; }
  const SteelGradeList& gradeList() const { return gradeList_; }
  DocumentSettings& settings() { return settings_; }
  const DocumentSettings& settings() const { return settings_; }
  CutRequest& lastRequest() { return lastRequest_; }

  // Growth ceilings below what memory allows, so that tests can make an
  // append or a history entry fail the way exhausted memory does.
  void setRecordLimit(std::size_t limit) { recordLimit_ = limit; }
  void setUndoLimit(std::size_t limit) { undoLimit_ = limit; }

 private:
  void ReleaseRecordsAndHistory();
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
  std::size_t recordLimit_ = std::numeric_limits<std::size_t>::max();
  std::size_t undoLimit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace vantrel
