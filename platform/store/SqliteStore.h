#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/store/CallStatus.h"
#include "platform/store/ObjectStore.h"
#include "platform/store/PropertyCodec.h"
#include "platform/store/Sqlite.h"
#include "platform/store/StoreFile.h"

namespace vantrel::store {

// The object store on SQLite. Every database's records live in one table; each
// of the four sort orders has its own column and index, so opening in a sort
// order, seeking and moving on are index lookups. A position is the sort value
// and record id it stands on. Each open database keeps its own prepared walk
// in its order: while nothing else moved it, moving on is one step of the walk
// and reading takes the record from the walk's row, so a scan costs one index
// step per record. Any write parks the walks, and the next move starts afresh
// from the position.
//
// Reads share one read transaction from the first open database to the
// closing of the last (or to the next write), so a run sees one state of the
// store and pays for its locks once. A reader thus holds back the writer's
// checkpoints only while it has databases open.
//
// Writes are grouped: records go into an open transaction that is committed
// every `batchRecords` records, when a handle is closed, on Flush and when the
// store is destroyed. A crash therefore loses at most one batch and always
// leaves a consistent store holding everything committed before it. A
// transaction is one batch that only CommitTransaction ends.
class SqliteStore final : public ObjectStore {
 public:
  // nullptr with `error` set when the statements cannot be prepared.
  static std::unique_ptr<SqliteStore> Create(SqliteHandle db, const StoreOptions& options,
                                             std::filesystem::path file, std::string& error);
  ~SqliteStore() override;

  std::optional<std::vector<DatabaseInfo>> FindAllDatabases() override;
  DatabaseId CreateDatabase(std::u16string_view name, std::uint32_t type,
                            std::span<const SortOrder> sortOrders) override;
  bool DeleteDatabase(DatabaseId id) override;
  DatabaseHandle OpenDatabase(DatabaseId id, PropertyTag sortTag, ReadMode mode) override;
  DatabaseHandle OpenDatabase(std::u16string_view name, DatabaseId* id, PropertyTag sortTag,
                              ReadMode mode) override;
  bool SeekAtLeast(DatabaseHandle handle, std::uint32_t value) override;
  bool SeekAtLeast(DatabaseHandle handle, std::u16string_view value) override;
  bool Next(DatabaseHandle handle) override;
  bool ReadRecord(DatabaseHandle handle, std::vector<Property>& properties, RecordId* id) override;
  RecordId WriteRecord(DatabaseHandle handle, std::span<const Property> properties) override;
  bool CloseDatabase(DatabaseHandle handle) override;
  bool Flush() override;
  bool BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  std::uint32_t LastError() const override { return status_.code(); }
  std::string LastErrorMessage() const override { return status_.message(); }

 private:
  static constexpr int kNoSortColumn = -1;

  struct Cursor {
    DatabaseId db = 0;
    std::vector<SortOrder> orders;
    int column = kNoSortColumn;  // index into orders, or none: order of writing
    ReadMode mode = ReadMode::Stay;
    bool atRecord = false;
    std::int64_t record = 0;
    SortKey key;            // the sort value of `record` in `column`
    Statement walk;         // the records in this order from a given value on
    bool onRecord = false;  // the walk's current row is `record`
  };
  struct DatabaseRow {
    DatabaseId id = 0;
    std::vector<SortOrder> orders;
  };

  SqliteStore(SqliteHandle db, const StoreOptions& options, std::filesystem::path file);
  bool PrepareStatements(std::string& error);

  bool Succeed() { return status_.Succeed(); }
  bool Fail(std::uint32_t code, std::string message) {
    return status_.Fail(code, std::move(message));
  }
  bool FailSqlite(int rc, const std::string& what);
  Cursor* FindCursor(DatabaseHandle handle);

  // One row of a walk.
  struct Row {
    bool found = false;
    std::int64_t id = 0;
    SortKey key;
  };

  std::optional<DatabaseRow> LoadDatabase(Statement& query, const std::string& what);
  DatabaseHandle OpenRow(const DatabaseRow& row, PropertyTag sortTag, ReadMode mode);
  // Steps the cursor's walk; false only on a store failure.
  bool StepWalk(Cursor& cursor, Row& row);
  void Place(Cursor& cursor, Row&& row);
  bool StepNext(Cursor& cursor, bool& found);
  bool Seek(DatabaseHandle handle, const SortKey& value);

  void BeginRead();
  void EndRead();
  void ParkWalks();
  void PrepareToWrite();
  bool BeginBatch();
  bool CommitBatch();
  // Inside a transaction that an earlier failure ended: fails the call.
  bool TransactionLost();

  std::filesystem::path file_;
  StoreOptions options_;
  SqliteHandle db_;
  std::map<DatabaseHandle, Cursor> cursors_;
  DatabaseHandle nextHandle_ = 1;
  bool inBatch_ = false;
  bool inRead_ = false;
  bool inTransaction_ = false;  // the open batch ends only by commit or rollback
  std::uint32_t pending_ = 0;
  CallStatus status_;

  Statement findAll_, create_, deleteRecords_, deleteDatabase_, byId_, byName_, insert_, read_;
};

}  // namespace vantrel::store
