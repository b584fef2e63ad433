#include "platform/store/RecordTables.h"

namespace vantrel::store {
namespace {

std::string Table(DatabaseId db) { return "records_" + std::to_string(db); }
std::string Column(std::size_t column) { return "k" + std::to_string(column); }

std::string Columns(std::size_t sortOrders) {
  std::string columns = "id, props";
  for (std::size_t i = 0; i < sortOrders; ++i) columns += ", " + Column(i);
  return columns;
}

}  // namespace

std::string CreateRecordTableSql(DatabaseId db, std::size_t sortOrders) {
  std::string sql = "CREATE TABLE " + Table(db) + "(id INTEGER PRIMARY KEY, props BLOB NOT NULL";
  for (std::size_t i = 0; i < sortOrders; ++i) sql += ", " + Column(i);
  return sql + ")";
}

// The first sort order's index holds the records' properties too, so a walk
// in it (the handheld's stock search) reads that index alone: looking each
// record up in the table made that search twice as slow. The other indexes
// hold the sort value and the id.
std::string CreateRecordIndexesSql(DatabaseId db, std::size_t sortOrders) {
  std::string sql;
  for (std::size_t i = 0; i < sortOrders; ++i) {
    sql += "CREATE INDEX " + Table(db) + "_" + Column(i) + " ON " + Table(db) + "(" + Column(i) +
           ", id" + (i == 0 ? ", props" : "") + ");";
  }
  return sql;
}

std::string DropRecordTableSql(DatabaseId db) { return "DROP TABLE IF EXISTS " + Table(db); }

std::string CopyLegacyRecordsSql(DatabaseId db, std::size_t sortOrders) {
  return "INSERT INTO " + Table(db) + "(" + Columns(sortOrders) + ") SELECT " +
         Columns(sortOrders) + " FROM records WHERE db=?1 ORDER BY id";
}

std::string InsertRecordSql(DatabaseId db, std::size_t sortOrders) {
  std::string values = "?1, ?2";
  for (std::size_t i = 0; i < sortOrders; ++i) values += ", ?" + std::to_string(i + 3);
  return "INSERT INTO " + Table(db) + "(" + Columns(sortOrders) + ") VALUES(" + values + ")";
}

std::string ReadRecordSql(DatabaseId db) {
  return "SELECT props FROM " + Table(db) + " WHERE id=?1";
}

std::string WalkSql(DatabaseId db, int column) {
  if (column < 0) return "SELECT id, NULL, props FROM " + Table(db) + " WHERE id>=?3 ORDER BY id";
  const std::string k = Column(static_cast<std::size_t>(column));
  return "SELECT id, " + k + ", props FROM " + Table(db) + " WHERE (" + k +
         ", id)>=(?2, ?3) ORDER BY " + k + ", id";
}

}  // namespace vantrel::store
