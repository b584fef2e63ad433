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

// The object store on SQLite. Every database's records live in a table of its
// own (RecordTables.h), with a column and an index per sort order, so opening
// in a sort order, seeking and moving on are index lookups, and deleting a
// database drops its table. A database created in the open batch gets its
// indexes when the batch commits (or when it is first opened in a sort order),
// built once from its records rather than kept up record by record. Record ids
// come from one counter kept in the file, so they are unique across the store.
//
// A position is the sort value and record id it stands on. Each open database
// keeps its own prepared walk in its order: while nothing else moved it, moving
// on is one step of the walk and reading takes the record from the walk's row,
// so a scan costs one index step per record. Any write parks the walks, and the
// next move starts afresh from the position.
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
  std::optional<std::string> FindDamage() override;
  std::uint32_t LastError() const override { return status_.Code(); }
  std::string LastErrorMessage() const override { return status_.Message(); }

 private:
  static constexpr int kNoSortColumn = -1;

  struct Cursor {
    DatabaseId db = 0;
    std::vector<SortOrder> orders;
    int column = kNoSortColumn;  // index into orders, or none: order of writing
    ReadMode mode = ReadMode::Stay;
    bool atRecord = false;
    std::int64_t record = 0;
    SortKey key;             // the sort value of `record` in `column`
    Statement walk;          // the records in this order from a given value on
    bool onRecord = false;   // the walk's current row is `record`
    Statement read, insert;  // of this database's table, prepared at first use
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
  // Rolls back the open batch after a failed change and fails the call.
  bool AbandonBatch(int rc, const std::string& what);
  void ForgetBatch();
  // Builds the indexes of a database created in the open batch.
  bool BuildIndexes(DatabaseId db);
  // A failure of a statement on a database's table; a table that is gone
  // means another process deleted the database.
  bool FailOnTable(int rc, DatabaseId db, const std::string& what);
  // Inside a transaction that an earlier failure ended: fails the call.
  bool TransactionLost();
  // Checkpoints the log after a transaction and empties it when no reader
  // needs it.
  void FoldLog();
  // Opens and reads every database; why one fails, or nullopt.
  std::optional<std::string> FindUnreadableDatabase();

  std::filesystem::path file_;
  StoreOptions options_;
  SqliteHandle db_;
  std::map<DatabaseHandle, Cursor> cursors_;
  DatabaseHandle nextHandle_ = 1;
  bool inBatch_ = false;
  bool inRead_ = false;
  bool inTransaction_ = false;  // the open batch ends only by commit or rollback
  bool walking_ = false;        // a walk may be on a row (see ParkWalks)
  std::uint32_t pending_ = 0;
  std::int64_t lastRecord_ = 0;  // the last record id given, read when a batch begins
  bool lastRecordChanged_ = false;
  std::map<DatabaseId, std::size_t> unindexed_;  // created in the open batch: sort orders
  std::vector<std::uint8_t> encoded_;            // the properties being written, its buffer reused
  CallStatus status_;

  Statement findAll_, create_, deleteDatabase_, byId_, byName_, readLastRecord_, writeLastRecord_;
};

}  // namespace vantrel::store
