#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/ObjectStore.h"

struct sqlite3;

namespace vantrel::store {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens the store file in WAL mode with a busy timeout, creating its tables in
// a new or empty file. A file that is not a store (another SQLite database,
// any other file, a newer layout) is refused and left as it is.
SqliteHandle OpenStoreFile(const std::filesystem::path& file, const StoreOptions& options,
                           std::string& error);

}  // namespace vantrel::store
