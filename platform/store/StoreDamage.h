#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace vantrel::store {

// Why the open store file cannot serve as a store, or nullopt when it can:
// SQLite's quick check of its pages, then the layout the store relies on (every
// index on a table that exists by its exact name, the store's tables, and a
// record table for every database). `currentLayout` is false for a file of an
// earlier layout, whose records still share one table. Changes nothing.
std::optional<std::string> FindStoreDamage(sqlite3* db, bool currentLayout);

// The layout part alone, for a file whose pages SQLite has just written.
std::optional<std::string> FindLayoutDamage(sqlite3* db, bool currentLayout);

}  // namespace vantrel::store
