#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/store/PropertyCodec.h"
#include "platform/store/RecordTables.h"
#include "platform/store/Sqlite.h"
#include "platform/store/StoreDamage.h"

namespace vantrel::store {
namespace {

// Marks the file as ours in the SQLite header ("VNTR").
constexpr std::int64_t kApplicationId = 0x564E5452;
constexpr std::int64_t kLayoutVersion = 3;

// The databases and, per database, a table of its records (see RecordTables.h).
// Record ids are unique across the store: `meta` keeps the last one given.
constexpr const char* kSchema = R"sql(
CREATE TABLE databases(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name BLOB NOT NULL UNIQUE,
  type INTEGER NOT NULL,
  sorts BLOB NOT NULL);
CREATE TABLE meta(last_record INTEGER NOT NULL);
INSERT INTO meta VALUES(0);
PRAGMA application_id = 1447973970;
PRAGMA user_version = 3;
)sql";

// Layouts 1 and 2 kept every database's records in one table `records`
// (id, db, props, k0 .. k3); they differ only in its indexes.
constexpr std::int64_t kOldestUpgradableVersion = 1;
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
    if (version >= kOldestUpgradableVersion && version < kLayoutVersion)
      return Ownership::Upgradable;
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

// Moves every database's records from the single table of layouts 1 and 2
// into a table of its own, inside the open transaction.
bool MoveRecordsToTheirTables(sqlite3* db) {
  std::vector<std::pair<DatabaseId, std::size_t>> databases;
  Statement list;
  if (list.Prepare(db, "SELECT id, sorts FROM databases ORDER BY id") != SQLITE_OK) return false;
  int rc;
  while ((rc = list.Step()) == SQLITE_ROW) {
    const auto orders = DecodeSortOrders(list.Blob(1));
    if (!orders) return false;
    databases.emplace_back(static_cast<DatabaseId>(list.Int(0)), orders->size());
  }
  if (rc != SQLITE_DONE) return false;
  if (Execute(db,
              "CREATE TABLE meta(last_record INTEGER NOT NULL);"
              "INSERT INTO meta SELECT coalesce(max(id), 0) FROM records") != SQLITE_OK)
    return false;
  for (const auto& [id, sortOrders] : databases) {
    Statement copy;
    if (Execute(db, CreateRecordTableSql(id, sortOrders)) != SQLITE_OK ||
        copy.Prepare(db, CopyLegacyRecordsSql(id, sortOrders)) != SQLITE_OK ||
        copy.Bind(1, std::int64_t{id}).Step() != SQLITE_DONE ||
        Execute(db, CreateRecordIndexesSql(id, sortOrders)) != SQLITE_OK)
      return false;
  }
  return Execute(db, "DROP TABLE records; PRAGMA user_version = 3") == SQLITE_OK;
}

// Brings a store of an earlier layout up to date in one transaction, so that
// a failure or a crash leaves it as it was.
bool Upgrade(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  if (Execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
    error = "cannot bring the store to the current layout: " + Describe(db, file);
    return false;
  }
  const Ownership now = Inspect(db, file, error);
  const bool upgraded = now == Ownership::Upgradable && MoveRecordsToTheirTables(db);
  if ((now == Ownership::Ours || upgraded) && Execute(db, "COMMIT") == SQLITE_OK) return true;
  if (error.empty()) error = "cannot bring the store to the current layout: " + Describe(db, file);
  Execute(db, "ROLLBACK");
  return false;
}

// Whether the last failure of `db` came from a damaged file (or bytes that are
// no SQLite file at all), rather than from access or a lock.
bool FailedOnDamage(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xFF;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A writer's check of a file it is about to change: a damaged store is never
// written to, so that its damage does not spread and no setup reports success
// over it.
bool RefuseDamage(sqlite3* db, const std::filesystem::path& file, bool currentLayout,
                  std::string& error) {
  const std::optional<std::string> damage = FindStoreDamage(db, currentLayout);
  if (damage) error = *damage + " (" + file.string() + ")";
  return !damage;
}

// "20270101-124400": when a damaged store was set aside, in UTC.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Moves the damaged store and its log aside under one new name, so that the
// new store starts without a frame of the old one; the log's index is made
// anew from the log.
bool SetAside(const std::filesystem::path& file, std::string& error) {
  // A name of its own, should a store be set aside twice in one second.
  const std::string base = file.string() + ".corrupt-" + TimeStamp();
  std::string aside = base;
  std::error_code failed;
  for (int n = 2; std::filesystem::exists(aside, failed); ++n)
    aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, failed);
  if (failed) {
    error += "; it cannot be set aside: " + failed.message();
    return false;
  }
  std::error_code missing;
  std::filesystem::rename(file.string() + "-wal", aside + "-wal", missing);
  std::filesystem::remove(file.string() + "-shm", missing);
  return true;
}

// Opens the store; `damaged` tells whether a refusal came from a damaged file.
SqliteHandle OpenChecked(const std::filesystem::path& file, const StoreOptions& options,
                         std::string& error, bool& damaged);

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteHandle OpenStoreFile(const std::filesystem::path& file, const StoreOptions& options,
                           std::string& error) {
  bool damaged = false;
  SqliteHandle db = OpenChecked(file, options, error, damaged);
  if (db || !damaged || !options.setAsideDamaged || options.readOnly) return db;
  if (!SetAside(file, error)) return nullptr;
  StoreOptions anew = options;
  anew.createIfMissing = true;
  error.clear();
  return OpenChecked(file, anew, error, damaged);
}

std::optional<std::string> FindStoreFileDamage(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return std::nullopt;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const SqliteHandle db(raw);
  if (rc != SQLITE_OK) return std::nullopt;  // not to be read: the setup will say why
  std::string error;
  const Ownership found = Inspect(raw, file, error);
  if (found == Ownership::Unreadable && FailedOnDamage(raw)) return error;
  if (found != Ownership::Ours && found != Ownership::Upgradable) return std::nullopt;
  std::optional<std::string> damage = FindStoreDamage(raw, found == Ownership::Ours);
  if (damage) *damage += " (" + file.string() + ")";
  return damage;
}

namespace {

SqliteHandle OpenChecked(const std::filesystem::path& file, const StoreOptions& options,
                         std::string& error, bool& damaged) {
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
  damaged = found == Ownership::Unreadable && FailedOnDamage(raw);
  if (found == Ownership::Foreign || found == Ownership::Unreadable) return nullptr;
  if (options.readOnly) {
    // A reader changes nothing, not even the journal mode, so it needs no
    // write access: SQLite reads a log-mode store read-only from a folder the
    // user cannot write to, using the log files that writers leave there.
    if (found == Ownership::Empty) {
      error = "the store is empty (" + file.string() + ")";
      return nullptr;
    }
    // Only a writer can bring an older layout up to date.
    if (found == Ownership::Upgradable) {
      error =
          "the store was written by an earlier version and cannot be read until a new setup "
          "is made (" +
          file.string() + ")";
      return nullptr;
    }
    if (Execute(raw, "PRAGMA cache_size=-32000") != SQLITE_OK) {
      error = "cannot open the store: " + Describe(raw, file);
      return nullptr;
    }
    return db;
  }
  if (found != Ownership::Empty && !RefuseDamage(raw, file, found == Ownership::Ours, error)) {
    damaged = true;
    return nullptr;
  }

  // Pages of 16 KiB for a new file: a setup's commit and checkpoint write each
  // page to the log and the file with a call of its own, and larger pages need
  // a quarter of the calls. The size is fixed once the file holds its first
  // page (an existing store keeps its own).
  if (found == Ownership::Empty && Execute(raw, "PRAGMA page_size=16384") != SQLITE_OK) {
    error = "cannot open the store: " + Describe(raw, file);
    return nullptr;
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
  // A setup writes 100,000 records and more: a larger page cache and fewer
  // checkpoints (each one syncs) keep its commits cheap; the log is trimmed
  // back after a checkpoint. Deleted records are wiped only where that costs
  // no extra writes: a SQLite built to wipe every freed page would write a
  // dropped database's pages once more when a setup replaces it.
  if (Execute(raw,
              "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32000; "
              "PRAGMA wal_autocheckpoint=10000; PRAGMA journal_size_limit=67108864; "
              "PRAGMA secure_delete=FAST") != SQLITE_OK) {
    error = "cannot open the store: " + Describe(raw, file);
    return nullptr;
  }
  if (found == Ownership::Empty && !CreateLayout(raw, file, error)) return nullptr;
  if (found == Ownership::Upgradable && !Upgrade(raw, file, error)) return nullptr;
  // The upgrade drops the shared table: an index it left behind shows only now.
  if (found == Ownership::Upgradable && !RefuseDamage(raw, file, true, error)) {
    damaged = true;
    return nullptr;
  }
  return db;
}

}  // namespace

}  // namespace vantrel::store
