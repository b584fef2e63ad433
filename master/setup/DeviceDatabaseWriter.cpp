#include "master/setup/DeviceDatabaseWriter.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/DeviceFormat.h"
#include "engine/MaterialDatabase.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

using store::DatabaseHandle;
using store::DatabaseId;
using store::ObjectStore;

std::string ErrorAt(std::string_view call, std::uint32_t code) {
  return "An error " + std::to_string(static_cast<std::int32_t>(code)) + " has occurred at " +
         std::string(call) + "!";
}

// The database steps as one change of the store: until it is committed,
// readers see the old databases whole, and a failure, an abort or a killed
// setup leaves them as they were.
class StoreTransaction {
 public:
  explicit StoreTransaction(ObjectStore* store) : store_(store) {}
  ~StoreTransaction() {
    if (open_) store_->RollbackTransaction();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  bool Begin() {
    open_ = store_->BeginTransaction();
    return open_;
  }
  bool Commit() {
    open_ = false;
    return store_->CommitTransaction();
  }

 private:
  ObjectStore* store_;
  bool open_ = false;
};

bool DeleteGradeDatabase(ObjectStore* store, StoreTransaction& transaction,
                         ProgressCursor& cursor) {
  cursor.Begin("コンボボックス用鋼種データベース削除中．．．");
  // A store that cannot be opened (a damaged file among them) is never
  // written: its reason is the link's.
  if (!store || !transaction.Begin()) return cursor.End(false);
  DatabaseId id = 0;
  const DatabaseHandle handle = store->OpenDatabase(kGradeDatabaseName, &id);
  if (handle == store::kInvalidHandle) return cursor.End(true);  // nothing to delete
  if (!store->CloseDatabase(handle)) {
    cursor.Detail("CeCloseHandle failed.");
    return cursor.End(false);
  }
  return cursor.End(store->DeleteDatabase(id));
}

// Also deletes databases of other programs whose names contain the mark;
// failures are passed over.
void DeleteMaterialDatabases(ObjectStore& store, ProgressCursor& cursor) {
  cursor.Begin("商品コードデータベース削除中．．．");
  if (const auto databases = store.FindAllDatabases()) {
    for (const store::DatabaseInfo& database : *databases)
      if (device::IsMaterialDatabaseName(database.name)) store.DeleteDatabase(database.id);
  }
  cursor.End(true);
}

DatabaseId CreateGradeDatabase(ObjectStore& store, ProgressCursor& cursor) {
  cursor.Begin("コンボボックス用鋼種データベース作成中．．．");
  const DatabaseId id = store.CreateDatabase(kGradeDatabaseName, device::kGradeDatabaseType, {});
  if (id == 0) cursor.Detail("CeCreateDatabase failed.");
  cursor.End(id != 0);
  return id;
}

// Writes every record into its grade's material database, creating each
// database when its grade first occurs, and one grade record per grade. Every
// database it opened is closed once when it ends, however it ends.
class RecordWriter {
 public:
  RecordWriter(ObjectStore& store, ProgressCursor& cursor) : store_(store), cursor_(cursor) {}
  ~RecordWriter() { CloseAll(); }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  bool Write(DatabaseId gradeDatabase, const SetupSource& source,
             const std::atomic<bool>& abortRequested) {
    gradeHandle_ = store_.OpenDatabase(gradeDatabase);
    if (gradeHandle_ == store::kInvalidHandle) {
      cursor_.Detail("CeOpenDatabase failed.");
      return false;
    }
    for (std::size_t i = 0; i < RecordCount(source); ++i) {
      if (abortRequested) return false;
      const MaterialRecord& record = source.records[i];
      if (!device::FitsDeviceFormat(record)) {
        ++skipped_;
        continue;
      }
      Material* material = Find(record.grade);
      if (!material && !(material = Create(record.grade))) return false;
      if (store_.WriteRecord(material->handle, device::MaterialProperties(record)) == 0) {
        cursor_.Detail(ErrorAt("CeWriteRecordProps", store_.LastError()));
        return false;
      }
      if (!material->gradeWritten) {
        material->gradeWritten = true;
        if (store_.WriteRecord(gradeHandle_, device::GradeProperties(material->grade)) == 0) {
          cursor_.Detail(ErrorAt("CeWriteRecordProps", store_.LastError()));
          return false;
        }
      }
    }
    // Closing makes the records durable: a failure there loses them.
    if (!CloseAll()) {
      cursor_.Detail("CeCloseHandle failed.");
      return false;
    }
    return true;
  }

  // The records left out because their sizes do not fit the device's fields.
  std::size_t Skipped() const { return skipped_; }

 private:
  struct Material {
    std::u16string grade;
    DatabaseHandle handle = store::kInvalidHandle;
    bool gradeWritten = false;
  };

  static std::size_t RecordCount(const SetupSource& source) {
    const std::size_t count = source.recordCount ? source.recordCount() : source.records.size();
    return std::min(count, source.records.size());
  }

  Material* Find(std::string_view grade) {
    // Masters are mostly grouped by grade: the previous record's grade first.
    if (last_ && lastGrade_ == grade) return last_;
    const auto found = byGrade_.find(std::string(grade));
    if (found == byGrade_.end()) return nullptr;
    return Remember(grade, &materials_[found->second]);
  }

  Material* Create(std::string_view grade) {
    Material* material;
    try {
      byGrade_.emplace(std::string(grade), materials_.size());
      material = &materials_.emplace_back();
    } catch (const std::bad_alloc&) {
      cursor_.Detail("realloc failed.");
      return nullptr;
    }
    last_ = nullptr;  // the table may have moved
    material->grade = text::Cp932ToUtf16Lossy(grade);
    const DatabaseId id =
        store_.CreateDatabase(MaterialDatabaseName<char16_t>(material->grade),
                              device::kMaterialDatabaseType, device::kMaterialSortOrders);
    if (id == 0) {
      cursor_.Detail("CeCreateDatabase failed.");
      cursor_.Detail("CreateShouhinCDDatabase failed.");
      return nullptr;
    }
    material->handle = store_.OpenDatabase(id);
    if (material->handle == store::kInvalidHandle) {
      cursor_.Detail(ErrorAt("CeOpenDatabase", store_.LastError()));
      return nullptr;
    }
    return Remember(grade, material);
  }

  Material* Remember(std::string_view grade, Material* material) {
    lastGrade_ = grade;
    last_ = material;
    return material;
  }

  bool CloseAll() {
    bool closed = true;
    for (Material& material : materials_) closed = Close(material.handle) && closed;
    return Close(gradeHandle_) && closed;
  }

  bool Close(DatabaseHandle& handle) {
    if (handle == store::kInvalidHandle) return true;
    const bool closed = store_.CloseDatabase(handle);
    handle = store::kInvalidHandle;
    return closed;
  }

  ObjectStore& store_;
  ProgressCursor& cursor_;
  DatabaseHandle gradeHandle_ = store::kInvalidHandle;
  std::vector<Material> materials_;  // in the order of first occurrence
  std::unordered_map<std::string, std::size_t> byGrade_;
  std::string lastGrade_;
  Material* last_ = nullptr;
  std::size_t skipped_ = 0;
};

std::string SkippedLine(std::size_t skipped) {
  return "寸法が 0.0～6553.5 の範囲外のレコード " + std::to_string(skipped) +
         " 件を書き込みませんでした.";
}

}  // namespace

bool WriteDeviceDatabases(link::DeviceLink& link, const SetupSource& source,
                          const std::atomic<bool>& abortRequested, ProgressCursor& cursor) {
  ObjectStore* store = link.Store();
  StoreTransaction transaction(store);
  if (!DeleteGradeDatabase(store, transaction, cursor)) return false;
  cursor.Advance();
  DeleteMaterialDatabases(*store, cursor);
  cursor.Advance();
  const DatabaseId gradeDatabase = CreateGradeDatabase(*store, cursor);
  if (gradeDatabase == 0) return false;
  cursor.Advance();
  cursor.Begin("商品コードデータレコード挿入中．．．");
  RecordWriter writer(*store, cursor);
  bool written = writer.Write(gradeDatabase, source, abortRequested);
  // The commit makes the records durable, as closing them did on the device.
  if (written && !transaction.Commit()) {
    cursor.Detail("CeCloseHandle failed.");
    written = false;
  }
  // What the handheld will open must open: a store that a new reader cannot
  // list or read is no completed setup.
  if (written) {
    if (const std::optional<std::string> damage = store->FindDamage()) {
      cursor.SetReason(*damage);
      written = false;
    }
  }
  if (!cursor.End(written)) return false;
  if (writer.Skipped() > 0) cursor.Below(SkippedLine(writer.Skipped()));
  return true;
}

}  // namespace vantrel
