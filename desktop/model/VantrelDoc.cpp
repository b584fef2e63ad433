#include "desktop/model/VantrelDoc.h"

#include <new>
#include <string>
#include <unordered_set>

#include "desktop/model/MasterCsv.h"
#include "platform/file/FileIO.h"
#include "platform/message/MessageService.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

// The grades of the records in order of first appearance.
std::vector<std::string> GradesOf(std::span<const MaterialRecord> records) {
  std::vector<std::string> grades;
  std::unordered_set<std::string_view> seen;
  for (const MaterialRecord& record : records)
    if (seen.insert(record.grade.view()).second) grades.emplace_back(record.grade.view());
  return grades;
}

}  // namespace

CVantrelDoc::CVantrelDoc(MessageService& messages, DocumentSettings settings,
                         std::filesystem::path gradeFile)
    : messages_(messages),
      gradeList_(messages, std::move(gradeFile)),
      settings_(std::move(settings)) {
  gradeList_.Load();
}

bool CVantrelDoc::AppendRecord(std::string_view productCode, std::string_view grade,
                               std::int32_t shape, float thickness, float width) {
  if (records_.size() >= recordLimit_) return false;
  MaterialRecord record;
  record.productCode.assign(productCode);
  record.grade.assign(grade);
  record.shape = shape;
  record.thickness = thickness;
  record.width = width;
  try {
    records_.push_back(record);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Touch();
  if (observer_) observer_->RecordsInserted(records_.size() - 1, 1);
  return true;
}

bool CVantrelDoc::InsertGap(std::size_t position, std::size_t count) {
  if (position > records_.size() || count > recordLimit_ - records_.size()) return false;
  try {
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(position), count,
                    MaterialRecord{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  Touch();
  if (observer_) observer_->RecordsInserted(position, count);
  return true;
}

void CVantrelDoc::RemoveRecords(std::size_t position, std::size_t count) {
  if (position >= records_.size()) return;
  count = std::min(count, records_.size() - position);
  const auto first = records_.begin() + static_cast<std::ptrdiff_t>(position);
  records_.erase(first, first + static_cast<std::ptrdiff_t>(count));
  if (records_.empty()) records_.shrink_to_fit();  // no records: no array
  modified_ = true;
  if (observer_) observer_->RecordsRemoved(position, count);
}

MaterialRecord& CVantrelDoc::MutableRecord(std::size_t index) { return records_.at(index); }

void CVantrelDoc::Touch() {
  modified_ = true;
  consistencyConfirmed_ = false;
}

void CVantrelDoc::Touch(std::size_t changedIndex) {
  Touch();
  if (observer_) observer_->RecordChanged(changedIndex);
}

bool CVantrelDoc::PushUndo() {
  try {
    if (undoHistory_.size() >= undoLimit_) throw std::bad_alloc();
    undoHistory_.emplace_back();
  } catch (const std::bad_alloc&) {
    messages_.Error("realloc failed!");
    return false;
  }
  return true;
}

bool CVantrelDoc::SetUndo(std::size_t index, std::int32_t group, std::int32_t command,
                          std::int32_t row, const MaterialRecord& record) {
  if (index >= undoHistory_.size()) return false;
  undoHistory_[index] = {group, command, row, record};
  return true;
}

bool CVantrelDoc::PopUndo(std::size_t count) {
  undoHistory_.resize(undoHistory_.size() - std::min(count, undoHistory_.size()));
  if (undoHistory_.empty()) {
    // Everything undone: the master is as it was opened.
    undoHistory_.shrink_to_fit();
    modified_ = false;
  }
  return true;
}

// Tells the observer nothing and leaves the flags alone: the callers set those and send
// RecordsReset when their new state is in place.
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
  ReleaseRecordsAndHistory();
  consistencyConfirmed_ = false;
  modified_ = false;
  std::optional<std::string> bytes = file::ReadFile(file);
  if (!bytes) {
    if (observer_) observer_->RecordsReset();
    messages_.Error("商品コードファイルの読み込みに失敗しました。");
    return false;
  }
  MasterReadResult master = ReadMasterCsv(*bytes);
  bytes.reset();
  const bool whole = master.records.size() <= recordLimit_;
  if (!whole) master.records.resize(recordLimit_);  // as far as an append could go
  records_ = std::move(master.records);
  // Opening a master teaches the grade list every grade it uses.
  for (const std::string& grade : whole ? master.grades : GradesOf(records_))
    if (!gradeList_.Contains(grade)) gradeList_.Add(grade);
  if (observer_) observer_->RecordsReset();
  ReportLostText(file, master);
  return true;
}

// Problems are whole lines not read and warnings are lines read in part; each kind is given as a
// count with the line number and reason of its first case.
void CVantrelDoc::ReportLostText(const std::filesystem::path& file,
                                 const MasterReadResult& master) {
  // What was not read would vanish from the file at the next save: say so
  // before the user saves.
  if (master.problems.empty() && master.warnings.empty()) return;
  std::string text;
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
  if (!file::WriteFileAtomically(file, WriteMasterCsv(records_))) {
    messages_.Error("商品コードファイルの保存に失敗しました。");
    return false;
  }
  modified_ = false;
  return true;
}

std::optional<DuplicatePair> CVantrelDoc::CheckConsistency() {
  // Withdrawn before the search, so a search that ends in an exception leaves the records
  // unconfirmed.
  consistencyConfirmed_ = false;
  const std::optional<DuplicatePair> duplicate = FindFirstDuplicate(records_);
  consistencyConfirmed_ = !duplicate;
  return duplicate;
}

void CVantrelDoc::SortRecords(const SortPriorities& priorities) {
  sorter_.Sort(records_, priorities);
  settings_.sortPriorities = priorities;
  modified_ = true;
  // Undo entries name rows by number, and after the sort those numbers belong to other records.
  // The consistency flag stays, since a new order adds no duplicate.
  undoHistory_ = {};
  undoGroup_ = 0;
  if (observer_) observer_->RecordsReset();
}

}  // namespace vantrel
