#pragma once

#include <cstddef>
#include <string>

#include "platform/store/ObjectStore.h"

namespace vantrel::store {

// Every database keeps its records in a table of its own, named after its id
// alone ("records_<id>"): deleting a database drops its table whole, and a
// setup's records go into tables no other database shares. Ids are never
// reused, so neither are table names. The SQL here is the only place table
// names are made, and only from integers; every value is a bound parameter.
//
// A table holds per record its id (unique across the store), its properties
// and one column per sort order of the database (k0 .. k3), each with an index
// that gives the walk in that order.

std::string CreateRecordTableSql(DatabaseId db, std::size_t sortOrders);
// The sort-order indexes; built apart from the table so that a new database
// filled in one go gets them by one sort at the end instead of record by record.
std::string CreateRecordIndexesSql(DatabaseId db, std::size_t sortOrders);
// Drops the table and its indexes; a table already missing is no failure.
std::string DropRecordTableSql(DatabaseId db);

// Copies the records of database ?1 from the single table of layouts 1 and 2.
std::string CopyLegacyRecordsSql(DatabaseId db, std::size_t sortOrders);

// INSERT of (?1 id, ?2 properties, ?3 .. sort values).
std::string InsertRecordSql(DatabaseId db, std::size_t sortOrders);
// The properties (column 0) of the record ?1.
std::string ReadRecordSql(DatabaseId db);
// A walk in sort column `column` (-1: the order of writing) of every record at
// or after (?2 sort value, ?3 id): columns id, sort value (NULL in the order of
// writing), properties.
std::string WalkSql(DatabaseId db, int column);

}  // namespace vantrel::store
