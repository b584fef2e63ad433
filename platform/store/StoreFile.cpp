#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/store/Sqlite.h"

namespace vantrel::store {
namespace {

// Marks the file as ours in the SQLite header ("VNTR").
constexpr std::int64_t kApplicationId = 0x564E5452;
constexpr std::int64_t kLayoutVersion = 2;

// Each sort column has a partial index, so a database without that sort order
// costs nothing in it; (db, id) serves the order of writing and deletions. The
// index of the first sort order holds the records' properties too, so a walk
// in a database's first order (the handheld's stock search) reads that index
// alone instead of looking up every record in the table.
constexpr const char* kSchema = R"sql(
CREATE TABLE databases(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name BLOB NOT NULL UNIQUE,
  type INTEGER NOT NULL,
  sorts BLOB NOT NULL);
CREATE TABLE records(
  id INTEGER PRIMARY KEY,
  db INTEGER NOT NULL,
  props BLOB NOT NULL,
  k0, k1, k2, k3);
CREATE INDEX records_db ON records(db, id);
CREATE INDEX records_k0 ON records(db, k0, id, props) WHERE k0 IS NOT NULL;
CREATE INDEX records_k1 ON records(db, k1, id) WHERE k1 IS NOT NULL;
CREATE INDEX records_k2 ON records(db, k2, id) WHERE k2 IS NOT NULL;
CREATE INDEX records_k3 ON records(db, k3, id) WHERE k3 IS NOT NULL;
PRAGMA application_id = 1447973970;
PRAGMA user_version = 2;
)sql";

// Layout 1 differs only in the first sort order's index, which lacked the
// properties.
constexpr std::int64_t kUpgradableVersion = 1;
constexpr const char* kUpgradeSql = R"sql(
DROP INDEX records_k0;
CREATE INDEX records_k0 ON records(db, k0, id, props) WHERE k0 IS NOT NULL;
PRAGMA user_version = 2;
)sql";
static_assert(kApplicationId == 1447973970);

std::string Describe(sqlite3* db, const std::filesystem::path& file) {
  return std::string(sqlite3_errmsg(db)) + " (" + file.string() + ")";
}

// Switching a new file to WAL needs a moment alone with it, and SQLite does
// not wait for that through the busy timeout: when two programs open a new
// store at once, the later one waits here.
bool SwitchToWal(sqlite3* db, int busyTimeoutMs) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(busyTimeoutMs, 0));
  for (;;) {
    Statement mode;
    int rc = mode.Prepare(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = mode.Step();
    if (rc == SQLITE_ROW) {
      const auto journal = mode.Blob(0);
      return std::string(journal.begin(), journal.end()) == "wal";
    }
    if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

enum class Ownership { Ours, Upgradable, Empty, Foreign, Unreadable };

// Looks at the file without changing it: our layout, an empty file, or
// something else that must be left alone.
Ownership Inspect(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  // One statement, so the three values come from one moment of the file even
  // while another process is creating the layout.
  Statement s;
  if (s.Prepare(db,
                "SELECT (SELECT application_id FROM pragma_application_id), "
                "(SELECT user_version FROM pragma_user_version), "
                "(SELECT count(*) FROM sqlite_schema)") != SQLITE_OK ||
      s.Step() != SQLITE_ROW) {
    error = "cannot read the store: " + Describe(db, file);
    return Ownership::Unreadable;
  }
  const std::int64_t appId = s.Int(0), version = s.Int(1), objects = s.Int(2);
  s.Reset();
  if (appId == kApplicationId) {
    if (version == kLayoutVersion) return Ownership::Ours;
    if (version == kUpgradableVersion) return Ownership::Upgradable;
    error = "the store has layout version " + std::to_string(version) +
            ", which this program does not know (" + file.string() + ")";
    return Ownership::Foreign;
  }
  if (appId == 0 && objects == 0) return Ownership::Empty;
  error = "not a device store: " + file.string();
  return Ownership::Foreign;
}

// Creates the tables. Another process may be doing the same at this moment:
// the write lock decides, and the loser finds the finished layout.
bool CreateLayout(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  if (Execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
    error = "cannot create the store: " + Describe(db, file);
    return false;
  }
  const Ownership now = Inspect(db, file, error);
  const bool created = now == Ownership::Empty && Execute(db, kSchema) == SQLITE_OK;
  if ((now == Ownership::Ours || created) && Execute(db, "COMMIT") == SQLITE_OK) return true;
  if (error.empty()) error = "cannot create the store: " + Describe(db, file);
  Execute(db, "ROLLBACK");
  return false;
}

// Brings a store of the earlier layout up to date. When that cannot be done
// now (another process holds the write lock, the file is read-only), the
// store works on in its layout, only its walks are slower.
void Upgrade(sqlite3* db, const std::filesystem::path& file) {
  if (Execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) return;
  std::string ignored;
  if (Inspect(db, file, ignored) == Ownership::Upgradable &&
      Execute(db, kUpgradeSql) == SQLITE_OK && Execute(db, "COMMIT") == SQLITE_OK)
    return;
  Execute(db, "ROLLBACK");
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteHandle OpenStoreFile(const std::filesystem::path& file, const StoreOptions& options,
                           std::string& error) {
  int flags = SQLITE_OPEN_NOMUTEX;
  if (options.readOnly)
    flags |= SQLITE_OPEN_READONLY;
  else
    flags |= SQLITE_OPEN_READWRITE | (options.createIfMissing ? SQLITE_OPEN_CREATE : 0);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? "cannot open the store: " + Describe(raw, file)
                : "cannot open the store: out of memory";
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, options.busyTimeoutMs);

  const Ownership found = Inspect(raw, file, error);
  if (found == Ownership::Foreign || found == Ownership::Unreadable) return nullptr;
  if (options.readOnly) {
    // A reader changes nothing, not even the journal mode, so it needs no
    // write access: SQLite reads a log-mode store read-only from a folder the
    // user cannot write to, using the log files that writers leave there.
    if (found == Ownership::Empty) {
      error = "the store is empty (" + file.string() + ")";
      return nullptr;
    }
    if (Execute(raw, "PRAGMA cache_size=-32000") != SQLITE_OK) {
      error = "cannot open the store: " + Describe(raw, file);
      return nullptr;
    }
    return db;
  }

  // WAL lets the handheld read while the desktop writes, and a crash never
  // leaves a half-written page: uncommitted frames are ignored on recovery.
  // NORMAL syncs at checkpoints only; a power cut may lose the last commits
  // but never corrupts the file.
  if (!SwitchToWal(raw, options.busyTimeoutMs)) {
    error = "cannot switch the store to write-ahead logging: " + Describe(raw, file);
    return nullptr;
  }
  // The log and its index stay beside the store when the last writer closes
  // it (the log emptied): a reader without write access to the folder cannot
  // create them, and SQLite reads a log-mode store read-only only with them.
  int persist = 1;
  sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  // A setup writes 100,000 records and more, in random order of its sort
  // keys: a larger page cache and fewer checkpoints (each one syncs) keep
  // its commits cheap; the log is trimmed back after a checkpoint.
  if (Execute(raw,
              "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32000; "
              "PRAGMA wal_autocheckpoint=10000; PRAGMA journal_size_limit=67108864") != SQLITE_OK) {
    error = "cannot open the store: " + Describe(raw, file);
    return nullptr;
  }
  if (found == Ownership::Empty && !CreateLayout(raw, file, error)) return nullptr;
  if (found == Ownership::Upgradable) Upgrade(raw, file);
  return db;
}

}  // namespace vantrel::store
