#pragma once

#include <cstdint>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vantrel::store {

// A prepared statement, finalized with its owner. Parameters are always bound,
// never spliced into the SQL text.
class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Prepares `sql` for long use; returns the SQLite result code.
  int Prepare(sqlite3* db, const char* sql);
  int Prepare(sqlite3* db, const std::string& sql) { return Prepare(db, sql.c_str()); }
  bool Prepared() const { return stmt_ != nullptr; }

  // Resets the statement and clears its parameters before a new use.
  Statement& Reset();
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::span<const std::uint8_t> blob);
  // The same without a copy: `blob` must outlive the statement's next step.
  Statement& BindUnowned(int index, std::span<const std::uint8_t> blob);
  Statement& BindNull(int index);

  int Step();  // SQLITE_ROW, SQLITE_DONE or an error code
  std::int64_t Int(int column) const;
  std::span<const std::uint8_t> Blob(int column) const;
  bool IsBlob(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// The device error code for a SQLite result code.
std::uint32_t DeviceErrorOf(int sqliteResult);

// Runs SQL without parameters or results (transactions, pragmas).
int Execute(sqlite3* db, const char* sql);
inline int Execute(sqlite3* db, const std::string& sql) { return Execute(db, sql.c_str()); }

}  // namespace vantrel::store
