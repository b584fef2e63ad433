/*
 * Owns SQLite prepared statements and turns SQLite result codes into device error codes. One use
 * runs through Reset, the Bind calls and Step, and columns may be read only while Step's last
 * answer was SQLITE_ROW. After another answer Step has reset the statement already, so a caller
 * resets by hand when it stops on a row.
 */
#include "platform/store/Sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "platform/store/ObjectStore.h"

namespace vantrel::store {

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

// Without the self check, the pointer just finalized would be stored back, since exchange returns
// it.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

int Statement::Prepare(sqlite3* db, const char* sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

// sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
// again reads as NULL.
Statement& Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

namespace {

void BindBlob(sqlite3_stmt* stmt, int index, std::span<const std::uint8_t> blob,
              sqlite3_destructor_type lifetime) {
  // A zero-length blob must still bind as a blob, not as NULL.
  static const std::uint8_t kEmpty = 0;
  // SQLite binds NULL for a null data pointer, and the empty property set, whose blob is empty,
  // would then violate NOT NULL on props.
  sqlite3_bind_blob64(stmt, index, blob.empty() ? &kEmpty : blob.data(), blob.size(), lifetime);
}

}  // namespace

Statement& Statement::Bind(int index, std::span<const std::uint8_t> blob) {
  BindBlob(stmt_, index, blob, SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindUnowned(int index, std::span<const std::uint8_t> blob) {
  BindBlob(stmt_, index, blob, SQLITE_STATIC);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

int Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  // Leave no read transaction open between calls: it would hold back the
  // other process's checkpoints.
  if (rc != SQLITE_ROW) sqlite3_reset(stmt_);
  return rc;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

// The span points into SQLite's memory and ends with the next step, reset or finalize. NULL and a
// zero-length blob both come back empty.
std::span<const std::uint8_t> Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  if (!data || size <= 0) return {};
  return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)};
}

bool Statement::IsBlob(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_BLOB;
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xFF is 10, SQLITE_IOERR.
// That case compares the whole code again to tell reads from writes.
std::uint32_t DeviceErrorOf(int sqliteResult) {
  switch (sqliteResult & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return error::kSuccess;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return error::kSharingViolation;
    case SQLITE_NOMEM:
      return error::kNotEnoughMemory;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return error::kAccessDenied;
    case SQLITE_FULL:
      return error::kDiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return error::kFileCorrupt;
    case SQLITE_CANTOPEN:
      return error::kPathNotFound;
    case SQLITE_IOERR:
      return (sqliteResult == SQLITE_IOERR_READ || sqliteResult == SQLITE_IOERR_SHORT_READ)
                 ? error::kReadFault
                 : error::kWriteFault;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
      return error::kInvalidParameter;
    case SQLITE_CONSTRAINT:
      return error::kDuplicateName;
    default:
      return error::kGeneralFailure;
  }
}

// Accepts several statements separated by semicolons. Success is SQLITE_OK here, not SQLITE_DONE
// as from Step.
int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace vantrel::store
