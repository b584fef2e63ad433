/*
 * Keeps the object store in one SQLite connection: a database is a row in a list plus a record
 * table of its own, and an open handle is a cursor walking that table by id or by a sort column.
 * Reads share one snapshot, begun by BeginRead and given up before a write or when the last handle
 * closes. Writes gather in a batch that BeginBatch opens and CommitBatch ends; an explicit
 * transaction is such a batch with inTransaction_ set, which holds the commit back. Writes and
 * rollbacks first take the walks off their rows, and a cursor resumes from the record id and sort
 * key it remembers.
 */
#include "platform/store/SqliteStore.h"

#include "platform/store/RecordTables.h"
#include "platform/store/StoreDamage.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace vantrel::store {
namespace {

// Below every stored sort value and record id (SQLite orders integers before blobs).
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();

// A record that lacks a sort property sorts before every value (SQLite orders
// integers before blobs) and is never reached by a seek.
constexpr std::int64_t kMissingKey = -1;

// Used both for storing a sort value and for starting a walk at one, so the two compare alike. A
// missing value is bound as -1, not NULL: in WalkSql the comparison of (NULL, id) with the bounds
// would give NULL and drop the record from the walk. Real numbers come from unsigned 32-bit
// values, so none can equal -1.
void BindKey(Statement& s, int index, const SortKey& key) {
  switch (key.kind) {
    case SortKey::Kind::Missing:
      s.Bind(index, kMissingKey);
      break;
    case SortKey::Kind::Number:
      s.Bind(index, key.number);
      break;
    case SortKey::Kind::Text:
      s.Bind(index, key.text);
      break;
  }
}

// Each UTF-16 unit outside printable ASCII becomes one '?', so a surrogate pair gives two.
// Different names can come out equal; use the result in messages, not for comparing.
std::string NameForMessage(std::u16string_view name) {
  std::string out;
  for (char16_t c : name) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  return out;
}

std::optional<std::string> CheckSortOrders(std::span<const SortOrder> orders) {
  if (orders.size() > kMaxSortOrders) return "more than four sort orders";
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const std::uint16_t type = TagType(orders[i].tag);
    if (type != kTypeUint16 && type != kTypeUint32 && type != kTypeText)
      return "sort property type " + std::to_string(type) + " is not 18, 19 or 31";
    if (orders[i].flags != 0) return "only ascending sort orders (flags 0) are supported";
    // Whole tags are compared, so one property id as type 18 and again as type 19 counts as two
    // orders. OpenRow picks a column by the first equal tag, so a repeated tag would make a column
    // no walk could reach.
    for (std::size_t j = 0; j < i; ++j)
      if (orders[j].tag == orders[i].tag) return "a sort order is given twice";
  }
  return std::nullopt;
}

}  // namespace

SqliteStore::SqliteStore(SqliteHandle db, const StoreOptions& options, std::filesystem::path file)
    : file_(std::move(file)), options_(options), db_(std::move(db)) {
  // WriteRecord commits when its count reaches this number, so 0 means the same as 1: each record
  // outside a transaction is committed by itself.
  if (options_.batchRecords == 0) options_.batchRecords = 1;
}

std::unique_ptr<SqliteStore> SqliteStore::Create(SqliteHandle db, const StoreOptions& options,
                                                 std::filesystem::path file, std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db), options, std::move(file)));
  if (!store->PrepareStatements(error)) return nullptr;
  return store;
}

// The order matters. The rollback drops an explicit transaction that was not committed; what
// remains is an ordinary batch, whose records the caller was told were written, so it is
// committed. No result can be returned here, so a caller that needs one calls Flush or
// CloseDatabase first.
SqliteStore::~SqliteStore() {
  EndRead();
  RollbackTransaction();
  CommitBatch();
}

// Preparing makes SQLite resolve the tables and columns named, so a file without the expected
// layout already fails here and not at its first use.
bool SqliteStore::PrepareStatements(std::string& error) {
  sqlite3* db = db_.get();
  struct Item {
    Statement& statement;
    const char* sql;
  };
  std::vector<Item> items = {
      {findAll_, "SELECT id, name, type, sorts FROM databases ORDER BY id"},
      {create_, "INSERT INTO databases(name, type, sorts) VALUES(?1, ?2, ?3)"},
      {deleteDatabase_, "DELETE FROM databases WHERE id=?1"},
      {byId_, "SELECT id, sorts FROM databases WHERE id=?1"},
      {byName_, "SELECT id, sorts FROM databases WHERE name=?1"},
      {readLastRecord_, "SELECT last_record FROM meta"},
      {writeLastRecord_, "UPDATE meta SET last_record=?1"},
  };
  for (Item& item : items) {
    if (item.statement.Prepare(db, item.sql) != SQLITE_OK) {
      error = "the store is damaged or of another layout: " + std::string(sqlite3_errmsg(db)) +
              " (" + file_.string() + ")";
      return false;
    }
  }
  return true;
}

// A failure must not leave LastError at 0, hence the fallback to kGeneralFailure. The text comes
// from `rc` and not from the connection's last message, which a ROLLBACK run in between may have
// replaced.
bool SqliteStore::FailSqlite(int rc, const std::string& what) {
  const std::uint32_t code = DeviceErrorOf(rc);
  return Fail(code == error::kSuccess ? error::kGeneralFailure : code,
              what + ": " + sqlite3_errstr(rc) + " (" + file_.string() + ")");
}

// For statements on a record table. SQLite reports a table that does not exist as plain
// SQLITE_ERROR, which happens when another process deletes a database this object holds open. The
// mask strips the extended part of the code.
bool SqliteStore::FailOnTable(int rc, DatabaseId db, const std::string& what) {
  if ((rc & 0xFF) != SQLITE_ERROR) return FailSqlite(rc, what);
  return Fail(error::kFileNotFound, what + ": database " + std::to_string(db) +
                                        " no longer exists (" + file_.string() + ")");
}

// Records the failure itself, so on null a caller just returns its own failure value.
SqliteStore::Cursor* SqliteStore::FindCursor(DatabaseHandle handle) {
  const auto it = cursors_.find(handle);
  if (it != cursors_.end()) return &it->second;
  Fail(error::kInvalidHandle, "no open database has handle " + std::to_string(handle));
  return nullptr;
}

// A plain BEGIN takes its snapshot at the first read, so a database's row, its table and the later
// steps of its walks agree even while another process writes. If BEGIN fails, inRead_ stays false
// and EndRead has nothing to end.
void SqliteStore::BeginRead() {
  // Inside a write batch, or a read begun earlier, the reads already share one view.
  if (inBatch_ || !sqlite3_get_autocommit(db_.get())) return;
  if (Execute(db_.get(), "BEGIN") == SQLITE_OK) inRead_ = true;
}

void SqliteStore::EndRead() {
  if (!inRead_) return;
  inRead_ = false;
  // SQLite holds on to the snapshot while a statement is still on a row, even past the COMMIT, so
  // the walks must be reset first.
  ParkWalks();
  if (sqlite3_get_autocommit(db_.get())) return;  // SQLite ended it after a failure
  if (Execute(db_.get(), "COMMIT") != SQLITE_OK) Execute(db_.get(), "ROLLBACK");
}

// Resets the walk statements but keeps each cursor's atRecord, record and key. The position
// therefore survives: ReadRecord then fetches the record by its id, and StepNext starts a new walk
// from the key.
void SqliteStore::ParkWalks() {
  // Writes park the walks before every record: only a walk stepped since the
  // last parking can be on a row.
  if (!walking_) return;
  walking_ = false;
  for (auto& [handle, cursor] : cursors_) {
    if (!cursor.onRecord) continue;
    cursor.walk.Reset();
    cursor.onRecord = false;
  }
}

// Must run before BeginBatch, as SQLite refuses a BEGIN inside an open transaction. ParkWalks is
// called by itself because EndRead returns at once when no read is open, which is the case inside
// a batch, where walks may still be on rows.
void SqliteStore::PrepareToWrite() {
  ParkWalks();
  EndRead();
}

// ForgetBatch clears inBatch_ but not inTransaction_, so the two flags together show a transaction
// whose SQLite part is gone. Without this check the next write would open a new batch and the
// later commit would store only the tail of the transaction.
bool SqliteStore::TransactionLost() {
  if (!inTransaction_ || inBatch_) return false;
  Fail(error::kGeneralFailure,
       "an earlier failure ended the transaction; its changes are lost (" + file_.string() + ")");
  return true;
}

bool SqliteStore::BeginBatch() {
  if (inBatch_) return true;
  if (TransactionLost()) return false;
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
  // through the batch.
  int rc = Execute(db_.get(), "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return FailSqlite(rc, "cannot start writing");
  // Another process may have written since this one's last batch.
  rc = readLastRecord_.Reset().Step();
  if (rc != SQLITE_ROW) {
    Execute(db_.get(), "ROLLBACK");
    // The meta table must hold a row; finding none is treated as corruption, since no record id
    // could be given out.
    return FailSqlite(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, "cannot start writing");
  }
  lastRecord_ = readLastRecord_.Int(0);
  // Left on its row, this statement would make a DROP TABLE later in the batch fail as locked.
  readLastRecord_.Reset();
  lastRecordChanged_ = false;
  inBatch_ = true;
  pending_ = 0;
  return true;
}

// Clears the bookkeeping alone; the SQLite transaction must have ended already. The tables in
// unindexed_ have by then either got their indexes or gone with the rollback.
void SqliteStore::ForgetBatch() {
  inBatch_ = false;
  pending_ = 0;
  unindexed_.clear();
}

bool SqliteStore::AbandonBatch(int rc, const std::string& what) {
  ParkWalks();  // their rows may be changes that go
  // After some errors SQLite has rolled back by itself and is in autocommit mode again; a second
  // ROLLBACK would then be an error.
  if (!sqlite3_get_autocommit(db_.get())) Execute(db_.get(), "ROLLBACK");
  ForgetBatch();
  return FailSqlite(rc, what);
}

// Builds the indexes put off for a database created in the open batch; for any other database it
// is a successful no-op. OpenRow calls it early for a sorted walk, CommitBatch for whatever is
// left.
bool SqliteStore::BuildIndexes(DatabaseId db) {
  const auto it = unindexed_.find(db);
  if (it == unindexed_.end()) return true;
  ParkWalks();  // a schema change needs the statements at rest
  const int rc = Execute(db_.get(), CreateRecordIndexesSql(db, it->second));
  // Erased before the result is checked: AbandonBatch clears the map, which would leave `it`
  // dangling, and the loop in CommitBatch ends only because entries go away.
  unindexed_.erase(it);
  if (rc != SQLITE_OK)
    return AbandonBatch(rc, "cannot build the sort orders of database " + std::to_string(db));
  return true;
}

// Returns true without storing anything inside a transaction, which lets WriteRecord,
// DeleteDatabase, CloseDatabase and Flush call it without asking. CommitTransaction must therefore
// clear inTransaction_ first.
bool SqliteStore::CommitBatch() {
  if (!inBatch_ || inTransaction_) return true;
  while (!unindexed_.empty())
    if (!BuildIndexes(unindexed_.begin()->first)) return false;
  // SQLITE_DONE stands in for the counter update when no record was written, so that COMMIT still
  // runs.
  int rc = SQLITE_DONE;
  // The last id is stored in the same SQLite transaction as the records that used it, so a crash
  // cannot leave the counter behind them and cause an id to be given twice.
  if (lastRecordChanged_) rc = writeLastRecord_.Reset().Bind(1, lastRecord_).Step();
  if (rc == SQLITE_DONE) rc = Execute(db_.get(), "COMMIT");
  if (rc == SQLITE_OK) {
    ForgetBatch();
    return true;
  }
  return AbandonBatch(rc, "cannot store the records written since the last commit");
}

std::optional<std::vector<DatabaseInfo>> SqliteStore::FindAllDatabases() {
  std::vector<DatabaseInfo> found;
  findAll_.Reset();
  int rc;
  while ((rc = findAll_.Step()) == SQLITE_ROW) {
    DatabaseInfo info;
    info.id = static_cast<DatabaseId>(findAll_.Int(0));
    info.name = DecodeName(findAll_.Blob(1));
    info.type = static_cast<std::uint32_t>(findAll_.Int(2));
    auto orders = DecodeSortOrders(findAll_.Blob(3));
    if (!orders) {
      // Leaving the loop halfway would keep the statement on its row, and with it the snapshot.
      // One damaged entry fails the whole list.
      findAll_.Reset();
      Fail(error::kFileCorrupt, "the sort orders of database " + std::to_string(info.id) +
                                    " are damaged (" + file_.string() + ")");
      return std::nullopt;
    }
    info.sortOrders = std::move(*orders);
    found.push_back(std::move(info));
  }
  if (rc != SQLITE_DONE) {
    FailSqlite(rc, "cannot list the databases");
    return std::nullopt;
  }
  Succeed();
  return found;
}

DatabaseId SqliteStore::CreateDatabase(std::u16string_view name, std::uint32_t type,
                                       std::span<const SortOrder> sortOrders) {
  if (name.empty() || name.find(u'\0') != std::u16string_view::npos) {
    Fail(error::kInvalidName, "a database name must not be empty or hold NUL");
    return 0;
  }
  if (auto problem = CheckSortOrders(sortOrders)) {
    Fail(error::kInvalidParameter, *problem);
    return 0;
  }
  PrepareToWrite();
  // Inside an open batch the new database is committed with it; alone, it is
  // committed at once.
  const bool alone = !inBatch_;
  if (!BeginBatch()) return 0;
  int rc = create_.Reset()
               .Bind(1, EncodeName(name))
               .Bind(2, std::int64_t{type})
               .Bind(3, EncodeSortOrders(sortOrders))
               .Step();
  // SQLite undoes just the failed INSERT, so records written earlier in the batch stay. If this
  // call opened the batch, ending it releases the write lock.
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
    if (alone) CommitBatch();  // nothing changed
    Fail(error::kDuplicateName, "a database named \"" + NameForMessage(name) + "\" exists");
    return 0;
  }
  // The record table is named after this id, so the row has to be inserted first. After a failed
  // INSERT the value is meaningless, but `rc` keeps it from being used.
  const auto id = static_cast<DatabaseId>(sqlite3_last_insert_rowid(db_.get()));
  if (rc == SQLITE_DONE) rc = Execute(db_.get(), CreateRecordTableSql(id, sortOrders.size()));
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    AbandonBatch(rc, "cannot create a database");
    return 0;
  }
  // The table has no indexes yet. Created alone it gets them in the commit just below; inside a
  // larger batch they wait, so that the records to come are sorted once.
  unindexed_.emplace(id, sortOrders.size());
  if (alone && !CommitBatch()) return 0;
  Succeed();
  return id;
}

// The row and the record table go in one SQLite transaction. Only handles of this object are
// checked. Outside an explicit transaction the deletion is committed at once, together with
// records still waiting in the batch.
bool SqliteStore::DeleteDatabase(DatabaseId id) {
  for (const auto& [handle, cursor] : cursors_)
    if (cursor.db == id)
      return Fail(error::kSharingViolation, "database " + std::to_string(id) + " is open (handle " +
                                                std::to_string(handle) + ")");
  PrepareToWrite();
  if (!BeginBatch()) return false;
  int rc = deleteDatabase_.Reset().Bind(1, std::int64_t{id}).Step();
  // Zero changed rows means the id is unknown: nothing is dropped, but the batch is still
  // committed below before kFileNotFound is reported.
  const bool existed = rc == SQLITE_DONE && sqlite3_changes(db_.get()) > 0;
  if (existed) rc = Execute(db_.get(), DropRecordTableSql(id));
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    // Undo the half-done deletion; records written earlier in the batch go with it.
    return AbandonBatch(rc, "cannot delete database " + std::to_string(id));
  }
  // If the database was created in this same batch, its indexes may still be due, and building
  // them on the dropped table would make the commit fail.
  unindexed_.erase(id);
  if (!CommitBatch()) return false;
  if (!existed) return Fail(error::kFileNotFound, "no database has id " + std::to_string(id));
  return Succeed();
}

// Expects a query already bound and selecting id and sort orders; `what` names the database in
// messages.
std::optional<SqliteStore::DatabaseRow> SqliteStore::LoadDatabase(Statement& query,
                                                                  const std::string& what) {
  const int rc = query.Step();
  if (rc == SQLITE_DONE) {
    Fail(error::kFileNotFound, "there is no database " + what);
    return std::nullopt;
  }
  if (rc != SQLITE_ROW) {
    FailSqlite(rc, "cannot open database " + what);
    return std::nullopt;
  }
  DatabaseRow row;
  row.id = static_cast<DatabaseId>(query.Int(0));
  auto orders = DecodeSortOrders(query.Blob(1));
  // Only after decoding: the blob points into memory the statement owns, which a reset
  // invalidates.
  query.Reset();
  if (!orders) {
    Fail(error::kFileCorrupt, "the sort orders of database " + what + " are damaged");
    return std::nullopt;
  }
  row.orders = std::move(*orders);
  return row;
}

// The read begins before the lookup so that the row and the record table come from one snapshot.
// On failure it is ended only if no other handle is open, since their walks depend on it.
DatabaseHandle SqliteStore::OpenDatabase(DatabaseId id, PropertyTag sortTag, ReadMode mode) {
  BeginRead();
  byId_.Reset().Bind(1, std::int64_t{id});
  const auto row = LoadDatabase(byId_, std::to_string(id));
  const DatabaseHandle handle = row ? OpenRow(*row, sortTag, mode) : kInvalidHandle;
  if (handle == kInvalidHandle && cursors_.empty()) EndRead();
  return handle;
}

DatabaseHandle SqliteStore::OpenDatabase(std::u16string_view name, DatabaseId* id,
                                         PropertyTag sortTag, ReadMode mode) {
  BeginRead();
  byName_.Reset().Bind(1, EncodeName(name));
  const auto row = LoadDatabase(byName_, "\"" + NameForMessage(name) + "\"");
  const DatabaseHandle handle = row ? OpenRow(*row, sortTag, mode) : kInvalidHandle;
  if (handle == kInvalidHandle) {
    if (cursors_.empty()) EndRead();
    return handle;
  }
  // Written on success only; after a failure the caller's value is untouched.
  if (id) *id = row->id;
  return handle;
}

DatabaseHandle SqliteStore::OpenRow(const DatabaseRow& row, PropertyTag sortTag, ReadMode mode) {
  Cursor cursor;
  cursor.db = row.id;
  cursor.orders = row.orders;
  cursor.mode = mode;
  if (sortTag != 0) {
    const auto it = std::find_if(row.orders.begin(), row.orders.end(),
                                 [sortTag](const SortOrder& o) { return o.tag == sortTag; });
    if (it == row.orders.end()) {
      Fail(error::kInvalidParameter,
           "database " + std::to_string(row.id) + " has no sort order on that property");
      return kInvalidHandle;
    }
    // The place in the stored list is the column number: a tag found second gives 1, and the walk
    // runs over k1.
    cursor.column = static_cast<int>(it - row.orders.begin());
  }
  // A walk in a sort order of a database this batch created needs its index now.
  if (cursor.column != kNoSortColumn && !BuildIndexes(row.id)) return kInvalidHandle;
  const int rc = cursor.walk.Prepare(db_.get(), WalkSql(row.id, cursor.column));
  if (rc != SQLITE_OK) {
    // The database's row was just read in this transaction, so its table must exist.
    if ((rc & 0xFF) == SQLITE_ERROR)
      Fail(error::kFileCorrupt, "the records of database " + std::to_string(row.id) +
                                    " are missing (" + file_.string() + ")");
    else
      FailSqlite(rc, "cannot open database " + std::to_string(row.id));
    return kInvalidHandle;
  }
  // Both bounds lie below everything stored, so the walk starts at the first record. The SQL for
  // the order of writing uses ?3 alone, yet SQLite numbers parameters up to the highest, so
  // binding 2 is valid there too.
  cursor.walk.Reset().Bind(2, kLowest).Bind(3, kLowest);
  Row first;
  if (!StepWalk(cursor, first)) return kInvalidHandle;
  if (first.found) Place(cursor, std::move(first));

  // Handles are never reused while open, so a stale one cannot reach another
  // database.
  while (cursors_.count(nextHandle_) || nextHandle_ <= 0)
    nextHandle_ = nextHandle_ == std::numeric_limits<DatabaseHandle>::max() ? 1 : nextHandle_ + 1;
  const DatabaseHandle handle = nextHandle_++;
  cursors_.emplace(handle, std::move(cursor));
  Succeed();
  return handle;
}

// False means an error; the end of the walk is true with row.found false. The cursor's record and
// key are left alone, so the caller can judge the row before Place accepts it.
bool SqliteStore::StepWalk(Cursor& cursor, Row& row) {
  const int rc = cursor.walk.Step();
  row.found = rc == SQLITE_ROW;
  if (!row.found) {
    cursor.onRecord = false;
    if (rc != SQLITE_DONE)
      return FailOnTable(rc, cursor.db, "cannot read database " + std::to_string(cursor.db));
    return true;
  }
  walking_ = true;
  row.id = cursor.walk.Int(0);
  // Text keys are stored as blobs, all others as integers. A missing value comes back as the
  // number -1, which CompareSortKeys treats as equal to Missing.
  if (cursor.walk.IsBlob(1)) {
    const auto bytes = cursor.walk.Blob(1);
    row.key = {SortKey::Kind::Text, 0, {bytes.begin(), bytes.end()}};
  } else {
    row.key = {SortKey::Kind::Number, cursor.walk.Int(1), {}};
  }
  return true;
}

// atRecord says the position has a record; onRecord says the walk statement is on that very row,
// so its columns can be read directly. Parking clears only the second.
void SqliteStore::Place(Cursor& cursor, Row&& row) {
  cursor.atRecord = true;
  cursor.record = row.id;
  cursor.key = std::move(row.key);
  cursor.onRecord = true;
}

bool SqliteStore::StepNext(Cursor& cursor, bool& found) {
  Row next;
  if (cursor.onRecord) {
    if (!StepWalk(cursor, next)) return false;
  } else {
    // Walk afresh from the position; its first row is the record at the
    // position itself while that still exists.
    cursor.walk.Reset();
    // Example: records 3 and 5 both have sort value 7 and the position is at 3. The walk from (7,
    // 3) gives 3 again, which is stepped over to reach 5. If 3 is gone, the first row is already 5
    // and must not be skipped.
    BindKey(cursor.walk, 2, cursor.key);
    cursor.walk.Bind(3, cursor.record);
    if (!StepWalk(cursor, next)) return false;
    if (next.found && next.id == cursor.record && CompareSortKeys(next.key, cursor.key) == 0 &&
        !StepWalk(cursor, next))
      return false;
  }
  found = next.found;
  if (!found) {
    cursor.atRecord = false;
    return true;
  }
  // Every step must go forward; a damaged index could lead back and make a
  // walk endless.
  const int order = CompareSortKeys(next.key, cursor.key);
  // Equal values must come with rising ids. From (7, 5), the rows (7, 6) and (8, 2) are accepted,
  // while (7, 5) and (6, 9) are reported as damage.
  if (order < 0 || (order == 0 && next.id <= cursor.record)) {
    cursor.walk.Reset();
    cursor.onRecord = false;
    return Fail(error::kFileCorrupt, "the order of database " + std::to_string(cursor.db) +
                                         " is damaged (" + file_.string() + ")");
  }
  Place(cursor, std::move(next));
  return true;
}

// With sort values 10, 20, 20, 30, seeking 15 lands on the first 20, and seeking 31 fails with
// kSeek. The position changes only in the final Place, so a failed seek leaves record and key as
// they were.
bool SqliteStore::Seek(DatabaseHandle handle, const SortKey& value) {
  Cursor* cursor = FindCursor(handle);
  if (!cursor) return false;
  if (cursor->column == kNoSortColumn)
    return Fail(error::kInvalidParameter, "the database was opened without a sort order");
  const bool textOrder = TagType(cursor->orders[cursor->column].tag) == kTypeText;
  if (textOrder != (value.kind == SortKey::Kind::Text))
    return Fail(error::kInvalidParameter, "the seek value does not match the sort property");
  BeginRead();
  // The walk leaves the position's record whether or not the seek finds one.
  cursor->onRecord = false;
  cursor->walk.Reset();
  BindKey(cursor->walk, 2, value);
  // The lowest id makes the walk start at the first of several records with an equal value.
  cursor->walk.Bind(3, kLowest);
  Row found;
  if (!StepWalk(*cursor, found)) return false;
  if (!found.found) return Fail(error::kSeek, "no record has a sort value that large");
  if (CompareSortKeys(found.key, value) < 0) {
    cursor->walk.Reset();
    return Fail(error::kFileCorrupt, "the order of database " + std::to_string(cursor->db) +
                                         " is damaged (" + file_.string() + ")");
  }
  Place(*cursor, std::move(found));
  return Succeed();
}

bool SqliteStore::SeekAtLeast(DatabaseHandle handle, std::uint32_t value) {
  return Seek(handle, {SortKey::Kind::Number, value, {}});
}

// Big-endian bytes make SQLite's bytewise order match code units: 0x00FF becomes 00 FF and sorts
// before 0x0100 as 01 00. In little-endian the two would be FF 00 and 00 01, the wrong way round.
bool SqliteStore::SeekAtLeast(DatabaseHandle handle, std::u16string_view value) {
  return Seek(handle, {SortKey::Kind::Text, 0, TextSortBytes(value)});
}

// Once past the end, the position stays there until a seek succeeds.
bool SqliteStore::Next(DatabaseHandle handle) {
  Cursor* cursor = FindCursor(handle);
  if (!cursor) return false;
  if (!cursor->atRecord) return Fail(error::kSeek, "the position is past the last record");
  BeginRead();
  bool found = false;
  if (!StepNext(*cursor, found)) return false;
  if (!found) return Fail(error::kSeek, "there is no next record");
  return Succeed();
}

// On a live walk the properties come straight from the current row; after the walk was parked, a
// second statement, prepared once per cursor, fetches them by id.
bool SqliteStore::ReadRecord(DatabaseHandle handle, std::vector<Property>& properties,
                             RecordId* id) {
  Cursor* cursor = FindCursor(handle);
  if (!cursor) return false;
  if (!cursor->atRecord) return Fail(error::kNoMoreItems, "there is no record at the position");
  BeginRead();
  bool decoded = false;
  if (cursor->onRecord) {
    decoded = DecodePropertiesInto(cursor->walk.Blob(2), properties);
  } else {
    Statement& read = cursor->read;
    int rc = read.Prepared() ? SQLITE_OK : read.Prepare(db_.get(), ReadRecordSql(cursor->db));
    if (rc == SQLITE_OK) rc = read.Reset().Bind(1, cursor->record).Step();
    if (rc == SQLITE_DONE) return Fail(error::kNoMoreItems, "the record at the position is gone");
    if (rc != SQLITE_ROW) return FailOnTable(rc, cursor->db, "cannot read a record");
    decoded = DecodePropertiesInto(read.Blob(0), properties);
    read.Reset();
  }
  if (!decoded) {
    // A failed decode can leave some properties filled in; the caller gets none of them.
    properties.clear();
    return Fail(error::kFileCorrupt, "record " + std::to_string(cursor->record) + " is damaged (" +
                                         file_.string() + ")");
  }
  if (id) *id = static_cast<RecordId>(cursor->record);
  if (cursor->mode == ReadMode::Advance) {
    bool found = false;
    // Reaching the end is no failure of this read, so `found` is not looked at; the next
    // ReadRecord reports kNoMoreItems.
    if (!StepNext(*cursor, found)) return false;
  }
  return Succeed();
}

// Properties are checked before PrepareToWrite, so a refused record disturbs neither the walks nor
// the shared read.
RecordId SqliteStore::WriteRecord(DatabaseHandle handle, std::span<const Property> properties) {
  Cursor* cursor = FindCursor(handle);
  if (!cursor) return 0;
  if (auto problem = CheckProperties(properties)) {
    Fail(error::kInvalidParameter, *problem);
    return 0;
  }
  PrepareToWrite();
  if (!BeginBatch()) return 0;
  // Record ids are 32 bits wide: 4294967295 is the last one given, and the next would wrap to 0,
  // which means none.
  if (lastRecord_ >= std::numeric_limits<RecordId>::max()) {
    Fail(error::kDiskFull, "the store has given every record id (" + file_.string() + ")");
    return 0;
  }
  Statement& insert = cursor->insert;
  int rc = insert.Prepared()
               ? SQLITE_OK
               : insert.Prepare(db_.get(), InsertRecordSql(cursor->db, cursor->orders.size()));
  if (rc == SQLITE_OK) {
    // lastRecord_ itself moves only after the insert succeeded, so a failed one uses up no id.
    const std::int64_t id = lastRecord_ + 1;
    EncodePropertiesInto(properties, encoded_);
    // The blob is bound without a copy, so encoded_ must stay unchanged until the Step below. The
    // sort keys are temporaries and go through the copying Bind instead.
    insert.Reset().Bind(1, id).BindUnowned(2, encoded_);
    for (std::size_t i = 0; i < cursor->orders.size(); ++i)
      BindKey(insert, static_cast<int>(i) + 3, SortKeyOf(properties, cursor->orders[i].tag));
    rc = insert.Step();
  }
  if (rc != SQLITE_DONE) {
    // Some failures (a full disk, an I/O error) make SQLite roll back the
    // whole open batch; say so, since those records are gone too.
    const bool batchLost = inBatch_ && sqlite3_get_autocommit(db_.get());
    if (batchLost) ForgetBatch();
    FailOnTable(rc, cursor->db,
                batchLost ? "cannot write a record; the records since the last commit are lost"
                          : "cannot write a record");
    return 0;
  }
  const std::int64_t id = ++lastRecord_;
  lastRecordChanged_ = true;
  // With a batch size of 1000 the thousandth record triggers the commit. If that fails, the whole
  // batch is rolled back, not just this record.
  if (++pending_ >= options_.batchRecords && !CommitBatch()) return 0;
  Succeed();
  return static_cast<RecordId>(id);
}

bool SqliteStore::CloseDatabase(DatabaseHandle handle) {
  if (!FindCursor(handle)) return false;
  // The handle is gone even if the commit below fails; the false result then concerns the records,
  // and closing again would give kInvalidHandle.
  cursors_.erase(handle);
  if (cursors_.empty()) EndRead();
  if (!CommitBatch()) return false;
  return Succeed();
}

bool SqliteStore::Flush() { return CommitBatch() && Succeed(); }

bool SqliteStore::BeginTransaction() {
  if (inTransaction_) return Fail(error::kInvalidParameter, "a transaction is open already");
  PrepareToWrite();
  // Earlier records are committed first, so that rolling back the transaction cannot take them
  // along. The flag is set afterwards because CommitBatch does nothing while it is set.
  if (!CommitBatch() || !BeginBatch()) return false;
  inTransaction_ = true;
  return Succeed();
}

bool SqliteStore::CommitTransaction() {
  if (!inTransaction_) return Fail(error::kInvalidParameter, "no transaction is open");
  if (TransactionLost()) {
    // Clearing the flag ends the lost transaction, so the store can be written again after this
    // failure.
    inTransaction_ = false;
    return false;
  }
  inTransaction_ = false;
  if (!CommitBatch()) return false;
  FoldLog();
  return Succeed();
}

// Its result is ignored: the transaction is already committed, and frames not copied stay valid in
// the log. The timeout must be restored, or later writes would fail at once when another process
// holds the lock.
void SqliteStore::FoldLog() {
  // A transaction is a whole setup's change, as large as the store: folded
  // into the file at once, its log is emptied rather than left to grow with
  // the next one. A reader still on the old databases keeps the frames it
  // needs; the checkpoint then copies what it can and waits for no one.
  sqlite3_busy_timeout(db_.get(), 0);
  sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
}

// Each check runs only if those before it found nothing: opening, layout, preparing the
// statements, then reading. The separate connection sees committed changes only, so call it after
// the commit.
std::optional<std::string> SqliteStore::FindDamage() {
  // A new connection, as the handheld's: this one's schema cache would hide a
  // file that no other program can read any more. The pages were checked
  // before the store was written, and those written since are SQLite's own.
  StoreOptions reader = options_;
  reader.readOnly = true;
  reader.createIfMissing = false;
  std::string error;
  SqliteHandle db = OpenStoreFile(file_, reader, error);
  std::optional<std::string> damage;
  if (!db) damage = error;
  if (!damage) damage = FindLayoutDamage(db.get(), true);
  std::unique_ptr<SqliteStore> fresh;
  if (!damage && !(fresh = Create(std::move(db), reader, file_, error))) damage = error;
  if (!damage) damage = fresh->FindUnreadableDatabase();
  if (damage) {
    // Recorded on this object because the one that found the damage is destroyed on return.
    Fail(error::kFileCorrupt, *damage);
    return damage;
  }
  Succeed();
  return std::nullopt;
}

// Reads the first record of each database in the order of writing. kNoMoreItems just means an
// empty database. A handle left open by an early return goes with the temporary store.
std::optional<std::string> SqliteStore::FindUnreadableDatabase() {
  const auto databases = FindAllDatabases();
  if (!databases) return "the store's databases cannot be listed: " + LastErrorMessage();
  for (const DatabaseInfo& database : *databases) {
    const DatabaseHandle handle = OpenDatabase(database.id, 0, ReadMode::Stay);
    std::vector<Property> properties;
    if (handle == kInvalidHandle ||
        (!ReadRecord(handle, properties, nullptr) && LastError() != error::kNoMoreItems)) {
      return "a database of the store cannot be read: " + LastErrorMessage();
    }
    CloseDatabase(handle);
  }
  return std::nullopt;
}

// If the transaction was already lost, only the flags are cleared. lastRecord_ needs no undoing,
// as BeginBatch reads it anew.
void SqliteStore::RollbackTransaction() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  ParkWalks();  // their rows may be changes that go
  if (inBatch_ && !sqlite3_get_autocommit(db_.get())) Execute(db_.get(), "ROLLBACK");
  ForgetBatch();
  Succeed();
}

std::unique_ptr<ObjectStore> OpenObjectStore(const std::filesystem::path& file,
                                             const StoreOptions& options, std::string* error) {
  std::string message;
  SqliteHandle db = OpenStoreFile(file, options, message);
  std::unique_ptr<ObjectStore> store;
  if (db) store = SqliteStore::Create(std::move(db), options, file, message);
  // `error` may be null, and it is left untouched on success.
  if (!store && error) *error = message;
  return store;
}

}  // namespace vantrel::store
