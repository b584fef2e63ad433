// The store across processes and crashes, and with files that are not stores.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/ObjectStore.h"
#include "platform/store/PropertyCodec.h"
#include "support/TempDir.h"

namespace vantrel::store {
namespace {

namespace fs = std::filesystem;
using test::CodeOf;
using test::kMaterialOrders;
using test::kWidthKey;
using test::Material;

std::u16string CodeNumber(int i) {
  const std::string s = "P-" + std::to_string(i);
  return {s.begin(), s.end()};
}

// Width tenths that are not in writing order, so the sort order matters.
std::uint32_t WidthOf(int i) { return static_cast<std::uint32_t>((i * 7919) % 1000); }

// Every record of the database in width order, checked against what record
// i was written as; the number of records, -1 on any mismatch, -2 when the
// database cannot be opened.
int CountConsistent(ObjectStore& store, const std::u16string& name) {
  DatabaseId id = 0;
  const DatabaseHandle h = store.OpenDatabase(name, &id, kWidthKey);
  if (h == kInvalidHandle) return -2;
  int count = 0;
  std::uint32_t lastKey = 0;
  std::vector<Property> record;
  bool more = store.ReadRecord(h, record);
  while (more) {
    const std::string code(record.front().text.begin(), record.front().text.end());
    const int i = std::stoi(code.substr(2));
    if (record != Material(CodeNumber(i), WidthOf(i), 10) || record[4].number < lastKey) return -1;
    lastKey = record[4].number;
    ++count;
    more = store.Next(h) && store.ReadRecord(h, record);
  }
  store.CloseDatabase(h);
  return count;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

class StoreDurabilityTest : public testing::Test {
 protected:
  fs::path File() const { return dir_ / "store.db"; }

  // Forks a writer that creates the database and writes `count` records in
  // batches of `batch`, then leaves without closing anything, as a crash would.
  // Returns the child's pid.
  pid_t ForkWriter(int count, std::uint32_t batch) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed
    StoreOptions options;
    options.batchRecords = batch;
    auto store = OpenObjectStore(File(), options);
    if (!store) _exit(2);
    const DatabaseId id = store->CreateDatabase(u"Shouhin_SS400 Database", 2, kMaterialOrders);
    const DatabaseHandle h = store->OpenDatabase(id);
    store->Flush();
    for (int i = 0; i < count; ++i)
      if (store->WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10)) == 0) _exit(3);
    _exit(0);  // no destructor, no commit of the last batch
  }

  vantrel::test::TempDir dir_;
};

TEST_F(StoreDurabilityTest, AWriterThatDiesKeepsEveryCommittedBatch) {
  const pid_t pid = ForkWriter(250, 100);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = OpenObjectStore(File());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(CountConsistent(*store, u"Shouhin_SS400 Database"), 200);
  // The store goes on working where the writer stopped.
  const DatabaseHandle h = store->OpenDatabase(u"Shouhin_SS400 Database", nullptr);
  EXPECT_NE(store->WriteRecord(h, Material(CodeNumber(999), WidthOf(999), 10)), 0u);
  EXPECT_TRUE(store->CloseDatabase(h));
  EXPECT_EQ(CountConsistent(*store, u"Shouhin_SS400 Database"), 201);
  store.reset();
  EXPECT_EQ(IntegrityCheck(File()), "ok");
}

TEST_F(StoreDurabilityTest, AWriterKilledWhileAReaderWatchesLeavesAConsistentStore) {
  const pid_t pid = ForkWriter(1000000, 50);
  auto reader = OpenObjectStore(File());
  ASSERT_NE(reader, nullptr);
  // Read while the other process writes, until a few batches are in. A walk
  // also meets records committed while it runs, so only growth is certain.
  int seen = 0;
  bool grew = true;
  for (int tries = 0; tries < 5000 && seen < 500 && grew; ++tries) {
    int count = CountConsistent(*reader, u"Shouhin_SS400 Database");
    if (count == -2 && seen == 0) count = 0;  // the database is not there yet
    grew = count >= seen;
    seen = std::max(seen, count);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(grew) << "a walk saw fewer records than the one before, or a damaged one";
  ASSERT_GE(seen, 500) << "the writer did not get far";

  reader.reset();
  auto store = OpenObjectStore(File());
  ASSERT_NE(store, nullptr);
  const int count = CountConsistent(*store, u"Shouhin_SS400 Database");
  EXPECT_GE(count, seen);
  EXPECT_EQ(count % 50, 0);
  store.reset();
  EXPECT_EQ(IntegrityCheck(File()), "ok");
}

TEST_F(StoreDurabilityTest, ProgramsOpeningANewStoreAtOnceAllSucceed) {
  // The first open of a file sets it up; others arriving meanwhile must wait
  // for that, not take the half-made file for a foreign one.
  for (int round = 0; round < 30; ++round) {
    const fs::path file = dir_ / ("new" + std::to_string(round) + ".db");
    std::vector<pid_t> children;
    for (int k = 0; k < 4; ++k) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        auto store = OpenObjectStore(file);
        _exit(store && store->FindAllDatabases() ? 0 : 1);
      }
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
}

TEST_F(StoreDurabilityTest, TwoObjectsShareOneFile) {
  StoreOptions options;
  options.batchRecords = 100;
  auto writer = OpenObjectStore(File(), options);
  auto reader = OpenObjectStore(File());
  ASSERT_TRUE(writer && reader);
  const DatabaseId id = writer->CreateDatabase(u"Shouhin_SS400 Database", 2, kMaterialOrders);
  const DatabaseHandle w = writer->OpenDatabase(id);
  for (int i = 0; i < 150; ++i) writer->WriteRecord(w, Material(CodeNumber(i), WidthOf(i), 10));

  // The reader sees the committed batch. While it has a database open it keeps
  // the state it opened it in, so a run reads one state of the store; once it
  // closes the last, it sees what the writer flushed meanwhile.
  const std::u16string name = u"Shouhin_SS400 Database";
  EXPECT_EQ(CountConsistent(*reader, name), 100);
  DatabaseHandle r = reader->OpenDatabase(id, kWidthKey);
  ASSERT_TRUE(writer->Flush());
  EXPECT_EQ(CountConsistent(*reader, name), 100);
  ASSERT_TRUE(reader->CloseDatabase(r));
  EXPECT_EQ(CountConsistent(*reader, name), 150);

  // A reader's open handle survives the writer deleting the database: it reads
  // on in its state, none crashes. A write of its own ends that state and
  // meets the deletion.
  r = reader->OpenDatabase(id, kWidthKey);
  ASSERT_TRUE(writer->CloseDatabase(w));
  ASSERT_TRUE(writer->DeleteDatabase(id));
  std::vector<Property> record;
  EXPECT_TRUE(reader->ReadRecord(r, record));
  EXPECT_TRUE(reader->Next(r));
  EXPECT_TRUE(reader->SeekAtLeast(r, 0u));
  EXPECT_EQ(reader->WriteRecord(r, Material(u"X", 1, 1)), 0u);
  EXPECT_EQ(reader->LastError(), error::kFileNotFound);
  EXPECT_FALSE(reader->Next(r));
  EXPECT_FALSE(reader->ReadRecord(r, record));
  EXPECT_TRUE(reader->CloseDatabase(r));
  EXPECT_EQ(CountConsistent(*reader, name), -2);
}

TEST_F(StoreDurabilityTest, ClosingCommitsAndReopeningFindsEverything) {
  StoreOptions options;
  options.batchRecords = 1000000;
  {
    auto store = OpenObjectStore(File(), options);
    const DatabaseHandle h =
        store->OpenDatabase(store->CreateDatabase(u"Shouhin_SS400 Database", 2, kMaterialOrders));
    for (int i = 0; i < 300; ++i) store->WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10));
    ASSERT_TRUE(store->CloseDatabase(h));
  }
  auto store = OpenObjectStore(File());
  EXPECT_EQ(CountConsistent(*store, u"Shouhin_SS400 Database"), 300);
}

// A record's properties as programs of those layouts wrote them: per
// property a 4-byte tag, then 2 or 4 bytes, or a 4-byte count and UTF-16.
std::vector<std::uint8_t> OlderFormBlob(const std::vector<Property>& properties) {
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  for (const Property& p : properties) {
    put(p.tag, 4);
    if (TagType(p.tag) == kTypeText) {
      put(static_cast<std::uint32_t>(p.text.size()), 4);
      for (char16_t c : p.text) put(c, 2);
    } else {
      put(p.number, TagType(p.tag) == kTypeUint16 ? 2 : 4);
    }
  }
  return out;
}

// A store of an earlier layout, made by hand: every database's records in one
// table. Layout 1's first sort index lacked the properties that layout 2's
// holds. Returns the ids the records were given, per database.
std::vector<std::vector<std::int64_t>> WriteEarlierLayout(const fs::path& file, int version) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string schema =
      "CREATE TABLE databases(id INTEGER PRIMARY KEY AUTOINCREMENT, name BLOB NOT NULL UNIQUE, "
      "type INTEGER NOT NULL, sorts BLOB NOT NULL);"
      "CREATE TABLE records(id INTEGER PRIMARY KEY, db INTEGER NOT NULL, props BLOB NOT NULL, "
      "k0, k1, k2, k3);"
      "CREATE INDEX records_db ON records(db, id);"
      "CREATE INDEX records_k0 ON records(db, k0, id" +
      std::string(version == 2 ? ", props" : "") +
      ") WHERE k0 IS NOT NULL;"
      "CREATE INDEX records_k1 ON records(db, k1, id) WHERE k1 IS NOT NULL;"
      "PRAGMA application_id = 1447973970; PRAGMA user_version = " +
      std::to_string(version) + ";";
  EXPECT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* database = nullptr;
  sqlite3_stmt* record = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO databases(name, type, sorts) VALUES(?1, 2, ?2)", -1,
                     &database, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO records(db, props, k0, k1) VALUES(?1, ?2, ?3, ?4)", -1,
                     &record, nullptr);
  auto bindBlob = [](sqlite3_stmt* s, int index, const std::vector<std::uint8_t>& bytes) {
    sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  };
  std::vector<std::vector<std::int64_t>> ids(2);
  for (const char16_t* name : {u"Shouhin_A Database", u"Shouhin_B Database"}) {
    bindBlob(database, 1, EncodeName(name));
    bindBlob(database, 2, EncodeSortOrders(kMaterialOrders));
    sqlite3_step(database);
    sqlite3_reset(database);
  }
  // The two databases' records interleaved, as one table gave them ids.
  for (int i = 0; i < 300; ++i) {
    const std::vector<Property> properties = Material(CodeNumber(i), WidthOf(i), 10);
    const int which = i % 3 == 0 ? 1 : 0;
    sqlite3_bind_int64(record, 1, which + 1);
    bindBlob(record, 2, OlderFormBlob(properties));
    sqlite3_bind_int64(record, 3, SortKeyOf(properties, kMaterialOrders[0].tag).number);
    sqlite3_bind_int64(record, 4, SortKeyOf(properties, kMaterialOrders[1].tag).number);
    EXPECT_EQ(sqlite3_step(record), SQLITE_DONE);
    sqlite3_reset(record);
    ids[which].push_back(sqlite3_last_insert_rowid(db));
  }
  sqlite3_finalize(database);
  sqlite3_finalize(record);
  sqlite3_close(db);
  return ids;
}

int LayoutOf(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
  const int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return version;
}

// A writer brings a store of an earlier layout up to date when it opens it,
// keeping every record (read from the older blob form, beside new records in
// the compact one) and its id; a reader, or a writer that cannot change it
// now, refuses it with a message that names the file.
TEST_F(StoreDurabilityTest, StoresOfEarlierLayoutsAreUpgradedWithTheirRecordsAndIds) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const fs::path file = dir_ / ("layout" + std::to_string(version) + ".db");
    const auto ids = WriteEarlierLayout(file, version);

    StoreOptions readOnly;
    readOnly.readOnly = true;
    std::string error;
    EXPECT_EQ(OpenObjectStore(file, readOnly, &error), nullptr);
    EXPECT_NE(error.find("new setup"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;

    auto store = OpenObjectStore(file, {}, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(LayoutOf(file), 3);
    EXPECT_EQ(CountConsistent(*store, u"Shouhin_A Database"), 200);
    EXPECT_EQ(CountConsistent(*store, u"Shouhin_B Database"), 100);
    std::int64_t last = 0;
    for (int which = 0; which < 2; ++which) {
      const DatabaseHandle h = store->OpenDatabase(which + 1);
      std::vector<std::int64_t> read;
      std::vector<Property> record;
      RecordId id = 0;
      while (store->ReadRecord(h, record, &id)) {
        read.push_back(id);
        if (!store->Next(h)) break;
      }
      EXPECT_EQ(read, ids[which]);
      last = std::max(last, ids[which].back());
      // New records get ids beyond every old one.
      EXPECT_GT(store->WriteRecord(h, Material(u"new", 1, 1)), last);
      store->CloseDatabase(h);
    }
    store.reset();
    EXPECT_EQ(IntegrityCheck(file), "ok");
  }

  // Another process holds the write lock: the store cannot be upgraded now,
  // is refused and stays as it was.
  const fs::path busy = dir_ / "busy.db";
  WriteEarlierLayout(busy, 2);
  sqlite3* writer = nullptr;
  sqlite3_open(busy.c_str(), &writer);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  StoreOptions impatient;
  impatient.busyTimeoutMs = 0;
  std::string error;
  EXPECT_EQ(OpenObjectStore(busy, impatient, &error), nullptr);
  EXPECT_NE(error.find(busy.string()), std::string::npos) << error;
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  EXPECT_EQ(LayoutOf(busy), 2);
}

// A transaction's changes reach other processes all at once at its commit;
// rolled back, failed or cut short by the writer's death, none of them do.
TEST_F(StoreDurabilityTest, ATransactionIsSeenWholeOrNotAtAll) {
  StoreOptions options;
  options.batchRecords = 10;  // batches would commit often outside a transaction
  auto writer = OpenObjectStore(File(), options);
  auto reader = OpenObjectStore(File());
  ASSERT_TRUE(writer && reader);
  const std::u16string a = u"Shouhin_A Database", b = u"Shouhin_B Database";
  auto fill = [&](ObjectStore& store, const std::u16string& name, int count) {
    const DatabaseHandle h = store.OpenDatabase(store.CreateDatabase(name, 2, kMaterialOrders));
    for (int i = 0; i < count; ++i) store.WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10));
    return store.CloseDatabase(h);
  };
  ASSERT_TRUE(fill(*writer, a, 100));

  // Replace A by B: the reader sees A alone until the commit, then B alone.
  ASSERT_TRUE(writer->BeginTransaction());
  DatabaseId idA = 0;
  writer->CloseDatabase(writer->OpenDatabase(a, &idA));
  ASSERT_TRUE(writer->DeleteDatabase(idA));
  ASSERT_TRUE(fill(*writer, b, 300));
  ASSERT_TRUE(writer->Flush());
  EXPECT_EQ(CountConsistent(*writer, b), 300);  // the writer sees its own changes
  EXPECT_EQ(CountConsistent(*reader, a), 100);
  EXPECT_EQ(CountConsistent(*reader, b), -2);
  ASSERT_TRUE(writer->CommitTransaction());
  EXPECT_EQ(CountConsistent(*reader, a), -2);
  EXPECT_EQ(CountConsistent(*reader, b), 300);

  // Rolled back, and destroyed before the commit: nothing changed.
  for (bool destroy : {false, true}) {
    ASSERT_TRUE(writer->BeginTransaction());
    ASSERT_TRUE(fill(*writer, a, 50));
    if (destroy) {
      writer.reset();
      writer = OpenObjectStore(File(), options);
    } else {
      writer->RollbackTransaction();
    }
    EXPECT_EQ(CountConsistent(*writer, a), -2) << destroy;
    EXPECT_EQ(CountConsistent(*reader, b), 300) << destroy;
  }
  EXPECT_FALSE(writer->CommitTransaction());
  EXPECT_EQ(writer->LastError(), error::kInvalidParameter);

  // Killed halfway through a transaction.
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = OpenObjectStore(File(), options);
    if (!store || !store->BeginTransaction()) _exit(2);
    DatabaseId idB = 0;
    store->CloseDatabase(store->OpenDatabase(b, &idB));
    if (!store->DeleteDatabase(idB) || !fill(*store, a, 20000)) _exit(3);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";
  writer.reset();
  reader.reset();
  auto store = OpenObjectStore(File());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(CountConsistent(*store, a), -2);
  EXPECT_EQ(CountConsistent(*store, b), 300);
  store.reset();
  EXPECT_EQ(IntegrityCheck(File()), "ok");
}

// A transaction (a setup) ends with its log folded into the file and emptied,
// unless a reader still needs the old databases: that reader goes on seeing
// them, and the next transaction after it empties the log. The log thus never
// holds more than the setups that readers kept from being folded.
TEST_F(StoreDurabilityTest, TheLogIsEmptiedAfterATransactionThatNoReaderHoldsBack) {
  auto writer = OpenObjectStore(File());
  ASSERT_TRUE(writer);
  const fs::path log = File().string() + "-wal";
  const std::u16string name = u"Shouhin_SS400 Database";
  auto replace = [&](int count) {
    if (!writer->BeginTransaction()) return false;
    DatabaseId id = 0;
    const DatabaseHandle old = writer->OpenDatabase(name, &id);
    if (old != kInvalidHandle && !(writer->CloseDatabase(old) && writer->DeleteDatabase(id)))
      return false;
    const DatabaseHandle h = writer->OpenDatabase(writer->CreateDatabase(name, 2, kMaterialOrders));
    for (int i = 0; i < count; ++i) writer->WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10));
    return writer->CloseDatabase(h) && writer->CommitTransaction();
  };
  ASSERT_TRUE(replace(5000));
  EXPECT_EQ(fs::file_size(log), 0u);

  StoreOptions readOnly;
  readOnly.readOnly = true;
  auto reader = OpenObjectStore(File(), readOnly);
  ASSERT_TRUE(reader);
  const DatabaseHandle held = reader->OpenDatabase(name, nullptr, kWidthKey);
  ASSERT_NE(held, kInvalidHandle);
  std::vector<Property> record;
  ASSERT_TRUE(reader->ReadRecord(held, record));
  ASSERT_TRUE(replace(3000));
  EXPECT_GT(fs::file_size(log), 0u);  // the reader's databases are still in it
  std::size_t seen = 1;
  while (reader->Next(held) && reader->ReadRecord(held, record)) ++seen;
  EXPECT_EQ(seen, 5000u) << "the reader sees the old set whole";
  reader->CloseDatabase(held);
  EXPECT_EQ(CountConsistent(*reader, name), 3000) << "and then the new one";

  ASSERT_TRUE(replace(4000));
  EXPECT_EQ(fs::file_size(log), 0u);
  EXPECT_EQ(CountConsistent(*reader, name), 4000);
  writer.reset();
  reader.reset();
  EXPECT_EQ(IntegrityCheck(File()), "ok");
}

// Reading needs read access only: a store in a folder the user cannot write
// to is read, and every change is refused.
TEST_F(StoreDurabilityTest, AReadOnlyStoreIsReadWithoutWriteAccess) {
  const fs::path folder = dir_ / "readonly";
  fs::create_directories(folder);
  const fs::path file = folder / "store.db";
  {
    auto store = OpenObjectStore(file);
    const DatabaseHandle h =
        store->OpenDatabase(store->CreateDatabase(u"Shouhin_SS400 Database", 2, kMaterialOrders));
    for (int i = 0; i < 300; ++i) store->WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10));
    ASSERT_TRUE(store->CloseDatabase(h));
  }
  fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  for (const char* suffix : {"", "-wal", "-shm"})
    fs::permissions(file.string() + suffix,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);

  // In a child without write access: root writes everywhere, so it becomes nobody.
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    StoreOptions options;
    options.readOnly = true;
    std::string why;
    auto store = OpenObjectStore(file, options, &why);
    if (!store) {
      fprintf(stderr, "%s\n", why.c_str());
      _exit(2);
    }
    if (CountConsistent(*store, u"Shouhin_SS400 Database") != 300) _exit(3);
    if (store->CreateDatabase(u"New", 2, {}) != 0 || store->LastError() != error::kAccessDenied)
      _exit(4);
    if (CountConsistent(*store, u"Shouhin_SS400 Database") != 300) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "2: not opened, 3: not read, 4: a change taken, 5: not read after";

  // A missing or empty file is no store to read.
  StoreOptions options;
  options.readOnly = true;
  std::string error;
  EXPECT_EQ(OpenObjectStore(dir_ / "absent.db", options, &error), nullptr);
  EXPECT_FALSE(fs::exists(dir_ / "absent.db"));
  dir_.Write("empty.db", "");
  EXPECT_EQ(OpenObjectStore(dir_ / "empty.db", options, &error), nullptr);
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST_F(StoreDurabilityTest, FilesThatAreNotStoresAreRefusedAndLeftAlone) {
  // Another program's SQLite database.
  const fs::path foreign = dir_ / "foreign.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // A store of a later layout.
  const fs::path later = dir_ / "later.db";
  {
    ASSERT_NE(OpenObjectStore(later), nullptr);
    sqlite3* db = nullptr;
    sqlite3_open(later.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::vector<fs::path> files = {
      dir_.Write("text.db", "ProductCode,Grade\nP-1,SS400\n"),
      dir_.Write("header.db", std::string("SQLite format 3\0", 16) + std::string(200, '\xff')),
      foreign,
      later,
  };
  for (const fs::path& file : files) {
    const std::string before = vantrel::test::TempDir::Read(file);
    std::string error;
    EXPECT_EQ(OpenObjectStore(file, {}, &error), nullptr) << file;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(vantrel::test::TempDir::Read(file), before) << file;
  }
  std::string error;
  StoreOptions existingOnly;
  existingOnly.createIfMissing = false;
  EXPECT_EQ(OpenObjectStore(dir_ / "missing.db", existingOnly, &error), nullptr);
  EXPECT_FALSE(fs::exists(dir_ / "missing.db"));
  EXPECT_EQ(OpenObjectStore(dir_ / "no" / "such" / "folder.db", {}, &error), nullptr);
}

TEST_F(StoreDurabilityTest, DamagedRecordsAndPagesFailCleanly) {
  {
    auto store = OpenObjectStore(File());
    const DatabaseHandle h =
        store->OpenDatabase(store->CreateDatabase(u"Shouhin_SS400 Database", 2, kMaterialOrders));
    for (int i = 0; i < 2000; ++i) store->WriteRecord(h, Material(CodeNumber(i), WidthOf(i), 10));
    store->CloseDatabase(h);
  }
  // A record whose properties were overwritten by something else.
  sqlite3* db = nullptr;
  sqlite3_open(File().c_str(), &db);
  sqlite3_exec(db, "UPDATE records_1 SET props = x'1f0000000500' WHERE id = 1", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  auto store = OpenObjectStore(File());
  const DatabaseHandle h = store->OpenDatabase(u"Shouhin_SS400 Database", nullptr);
  std::vector<Property> record;
  EXPECT_FALSE(store->ReadRecord(h, record));
  EXPECT_EQ(store->LastError(), error::kFileCorrupt);
  ASSERT_TRUE(store->Next(h));
  EXPECT_TRUE(store->ReadRecord(h, record));
  store.reset();

  // Pages overwritten in the middle of the file: whatever the store says,
  // it says it without crashing, and a walk ends.
  std::string bytes = vantrel::test::TempDir::Read(File());
  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 8192 && i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 31);
  const fs::path damaged = dir_.Write("damaged.db", bytes);
  if (auto broken = OpenObjectStore(damaged)) {
    const DatabaseHandle b = broken->OpenDatabase(u"Shouhin_SS400 Database", nullptr, kWidthKey);
    int steps = 0;
    while (b != kInvalidHandle && broken->ReadRecord(b, record) && broken->Next(b)) ++steps;
    EXPECT_LE(steps, 2000);
  }
}

}  // namespace
}  // namespace vantrel::store
