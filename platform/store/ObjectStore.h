#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::store {

// The device's object store: named databases of records, each record a set of
// tagged properties, traversed in the order of a sort property.
//
// Calls report failure by their result (0, -1 or false) and leave a code for
// LastError(); every call sets it, to 0 on success. One store object serves one
// thread; two processes may use one store file at once (one writing, others
// reading), each through its own object.

using DatabaseId = std::uint32_t;     // 0 = none
using RecordId = std::uint32_t;       // 0 = none
using DatabaseHandle = std::int32_t;  // kInvalidHandle = failure
using PropertyTag = std::uint32_t;    // property id << 16 | value type

inline constexpr DatabaseHandle kInvalidHandle = -1;

// Value types of a property tag.
inline constexpr std::uint16_t kTypeUint16 = 18;
inline constexpr std::uint16_t kTypeUint32 = 19;
inline constexpr std::uint16_t kTypeText = 31;  // UTF-16

constexpr PropertyTag MakeTag(std::uint16_t id, std::uint16_t type) {
  return (PropertyTag{id} << 16) | type;
}
constexpr std::uint16_t TagId(PropertyTag tag) { return static_cast<std::uint16_t>(tag >> 16); }
constexpr std::uint16_t TagType(PropertyTag tag) { return static_cast<std::uint16_t>(tag); }

// The codes LastError() reports (the device's error numbers).
namespace error {
inline constexpr std::uint32_t kSuccess = 0;
inline constexpr std::uint32_t kFileNotFound = 2;  // no database of that id or name
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kInvalidHandle = 6;  // unknown or closed handle
inline constexpr std::uint32_t kNotEnoughMemory = 8;
inline constexpr std::uint32_t kSeek = 25;  // seek or next found no record
inline constexpr std::uint32_t kWriteFault = 29;
inline constexpr std::uint32_t kReadFault = 30;
inline constexpr std::uint32_t kGeneralFailure = 31;
inline constexpr std::uint32_t kSharingViolation = 32;  // busy, or deleting an open database
inline constexpr std::uint32_t kDuplicateName = 52;     // a database of that name exists
inline constexpr std::uint32_t kFileExists = 80;        // a shortcut of that name exists
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kDiskFull = 112;
inline constexpr std::uint32_t kInsufficientBuffer = 122;
inline constexpr std::uint32_t kInvalidName = 123;  // empty name, NUL, bad device path
inline constexpr std::uint32_t kFilenameTooLong = 206;
inline constexpr std::uint32_t kNoMoreItems = 259;  // read with no current record
inline constexpr std::uint32_t kDeviceNotConnected = 1167;
inline constexpr std::uint32_t kFileCorrupt = 1392;  // the store file is damaged
inline constexpr std::uint32_t kTimeout = 1460;
}  // namespace error

// One property of a record. `number` holds the value of types 18 and 19 (for
// 18 only its low 16 bits are stored), `text` the value of type 31.
struct Property {
  PropertyTag tag = 0;
  std::uint32_t number = 0;
  std::u16string text;

  static Property Uint16(std::uint16_t id, std::uint16_t value) {
    return {MakeTag(id, kTypeUint16), value, {}};
  }
  static Property Uint32(std::uint16_t id, std::uint32_t value) {
    return {MakeTag(id, kTypeUint32), value, {}};
  }
  static Property Text(std::uint16_t id, std::u16string value) {
    return {MakeTag(id, kTypeText), 0, std::move(value)};
  }
  bool operator==(const Property&) const = default;
};

// A sort order: a property tag of type 18, 19 or 31 and flags. Only flags 0
// (ascending) is supported. Records without the property come first and are
// never found by a seek; equal values keep the order in which they were
// written. Texts sort by UTF-16 code unit.
struct SortOrder {
  PropertyTag tag = 0;
  std::uint32_t flags = 0;
  bool operator==(const SortOrder&) const = default;
};
inline constexpr std::size_t kMaxSortOrders = 4;

// The longest name the original device held. Longer names are kept whole, not
// shortened, so two long names never collide and writer and reader form the
// same name; names are compared exactly (case-sensitive).
inline constexpr std::size_t kDeviceNameLength = 31;

struct DatabaseInfo {
  DatabaseId id = 0;
  std::u16string name;
  std::uint32_t type = 0;
  std::vector<SortOrder> sortOrders;
};

// Whether reading a record moves the position to the next one.
enum class ReadMode { Stay, Advance };

class ObjectStore {
 public:
  virtual ~ObjectStore() = default;

  // All databases, in the order of their ids; nullopt on failure.
  virtual std::optional<std::vector<DatabaseInfo>> FindAllDatabases() = 0;

  // A new empty database; 0 on failure (kDuplicateName, kInvalidName for an
  // empty name or one holding NUL, kInvalidParameter for more than four sort
  // orders or a bad sort tag or flags).
  virtual DatabaseId CreateDatabase(std::u16string_view name, std::uint32_t type,
                                    std::span<const SortOrder> sortOrders) = 0;

  // Deletes a database and its records; false when it does not exist
  // (kFileNotFound) or this store object holds it open (kSharingViolation).
  virtual bool DeleteDatabase(DatabaseId id) = 0;

  // Opens a database for reading and writing, positioned at the first record
  // in the order of `sortTag` (0 = the order of writing). The tag must be one
  // of the database's sort orders (else kInvalidParameter).
  virtual DatabaseHandle OpenDatabase(DatabaseId id, PropertyTag sortTag = 0,
                                      ReadMode mode = ReadMode::Stay) = 0;
  // The same by name; `id` (may be null) receives the database's id.
  virtual DatabaseHandle OpenDatabase(std::u16string_view name, DatabaseId* id,
                                      PropertyTag sortTag = 0, ReadMode mode = ReadMode::Stay) = 0;

  // Moves to the first record whose sort value is >= `value`; false with kSeek
  // when there is none (the position is then unchanged). Needs a handle opened
  // in a sort order of a numeric (number) or text (text) property.
  virtual bool SeekAtLeast(DatabaseHandle handle, std::uint32_t value) = 0;
  virtual bool SeekAtLeast(DatabaseHandle handle, std::u16string_view value) = 0;

  // Moves to the next record; false with kSeek at the end (the position is
  // then past the last record).
  virtual bool Next(DatabaseHandle handle) = 0;

  // Reads all properties of the record at the position, in the order they were
  // written; false with kNoMoreItems when there is no record there. In
  // ReadMode::Advance the position then moves to the next record.
  virtual bool ReadRecord(DatabaseHandle handle, std::vector<Property>& properties,
                          RecordId* id = nullptr) = 0;

  // Writes a new record; its id, or 0 on failure (kInvalidParameter for a type
  // other than 18, 19, 31, or one property id given twice). The position does
  // not move.
  virtual RecordId WriteRecord(DatabaseHandle handle, std::span<const Property> properties) = 0;

  // Closes a handle, making its written records durable; false for an unknown
  // handle (kInvalidHandle) or when the records cannot be stored.
  virtual bool CloseDatabase(DatabaseHandle handle) = 0;

  // Makes every record written so far durable and visible to other processes.
  // Writes are otherwise committed in batches (see StoreOptions) and when a
  // handle is closed or the store destroyed. Inside a transaction it does
  // nothing: the transaction's changes wait for CommitTransaction.
  virtual bool Flush() = 0;

  // A transaction groups every change until CommitTransaction into one: other
  // processes see none of them until the commit, and all of them after it.
  // Rolling back, a failed commit, destroying the store and the end of the
  // process (a crash included) before the commit leave the store as it was.
  // Begin fails (kSharingViolation) while another process writes, after the
  // busy timeout. A write that fails inside a transaction may lose the whole
  // transaction; every change after that fails too, and so does the commit.
  virtual bool BeginTransaction() = 0;
  virtual bool CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;

  // Why a program that opens the store anew could not use it (its layout
  // damaged, a database that cannot be listed, opened or read), or nullopt
  // when it can; for a writer's check after its commit. A store kept in memory has nothing to
  // check.
  virtual std::optional<std::string> FindDamage() { return std::nullopt; }

  // The code of the most recent call (0 after a success), and a one-line
  // description of the last failure for people.
  virtual std::uint32_t LastError() const = 0;
  virtual std::string LastErrorMessage() const = 0;
};

struct StoreOptions {
  bool createIfMissing = true;
  // Opened for reading only: needs no write access to the file or its folder,
  // and every change fails (kAccessDenied). A missing or empty file is no store.
  bool readOnly = false;
  // How long a call waits for another process's write lock.
  int busyTimeoutMs = 5000;
  // Records written per commit; a crash loses at most the last batch.
  std::uint32_t batchRecords = 1000;
  // A writer checks the file before it changes it and refuses a damaged one.
  // With this set it moves a damaged file aside instead, to
  // "<file>.corrupt-<time>" (its log beside it), and starts an empty store.
  bool setAsideDamaged = false;
};

// The store kept in one SQLite file (with its "-wal" and "-shm" files beside
// it). nullptr with `error` set when the file cannot be opened or created, is
// not a store file, or (for a writer) is damaged; such a file is left
// untouched, unless StoreOptions::setAsideDamaged moves a damaged one aside.
std::unique_ptr<ObjectStore> OpenObjectStore(const std::filesystem::path& file,
                                             const StoreOptions& options = {},
                                             std::string* error = nullptr);

// Why a writer would refuse the store file as damaged (what setAsideDamaged
// would move aside), or nullopt when it would not: a missing or empty file, a
// sound one, and a file that is no store at all are no damage. Reads only.
std::optional<std::string> FindStoreFileDamage(const std::filesystem::path& file);

}  // namespace vantrel::store
