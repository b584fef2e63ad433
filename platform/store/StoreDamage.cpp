#include "platform/store/StoreDamage.h"

#include <sqlite3.h>

#include "platform/store/Sqlite.h"

namespace vantrel::store {
namespace {

// A check's query: its first row names the damage found, no row means none.
// A query that cannot run says so, as a store that cannot be checked cannot
// be trusted either.
std::optional<std::string> Damage(sqlite3* db, const char* sql) {
  Statement query;
  int rc = query.Prepare(db, sql);
  if (rc == SQLITE_OK) rc = query.Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) return std::string("the store cannot be checked: ") + sqlite3_errmsg(db);
  const auto text = query.Blob(0);
  std::string found(text.begin(), text.end());
  // The quick check heads its report with the database's name on a line of
  // its own; the damage is on the next.
  if (const std::size_t end = found.find('\n'); end != std::string::npos && found[0] == '*')
    found.erase(0, end + 1);
  return "the store is damaged: " + found;
}

// The tables each layout cannot do without, missing from the file.
constexpr const char* kMissingTables =
    "SELECT 'table ' || t || ' is missing' FROM (SELECT 'databases' AS t UNION ALL "
    "SELECT 'meta') WHERE t NOT IN (SELECT name FROM sqlite_schema WHERE type='table')";
constexpr const char* kMissingEarlierTables =
    "SELECT 'table ' || t || ' is missing' FROM (SELECT 'databases' AS t UNION ALL "
    "SELECT 'records') WHERE t NOT IN (SELECT name FROM sqlite_schema WHERE type='table')";

}  // namespace

std::optional<std::string> FindStoreDamage(sqlite3* db, bool currentLayout) {
  // One line of SQLite's report is enough to say why.
  if (auto pages = Damage(db,
                          "SELECT quick_check FROM pragma_quick_check(1) "
                          "WHERE quick_check <> 'ok'"))
    return pages;
  return FindLayoutDamage(db, currentLayout);
}

std::optional<std::string> FindLayoutDamage(sqlite3* db, bool currentLayout) {
  // SQLite finds an index's table ignoring case, but drops a table's indexes
  // only under its exact name: such an index outlives its table and makes the
  // whole file unreadable for the next program that opens it.
  if (auto orphan = Damage(db,
                           "SELECT 'index ' || name || ' belongs to no table' FROM sqlite_schema "
                           "WHERE type='index' AND tbl_name NOT IN "
                           "(SELECT name FROM sqlite_schema WHERE type='table')"))
    return orphan;
  if (auto missing = Damage(db, currentLayout ? kMissingTables : kMissingEarlierTables))
    return missing;
  if (!currentLayout) return std::nullopt;
  return Damage(
      db,
      "SELECT 'the records of database ' || id || ' are missing' FROM databases "
      "WHERE 'records_' || id NOT IN (SELECT name FROM sqlite_schema WHERE type='table')");
}

}  // namespace vantrel::store
