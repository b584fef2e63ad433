/*
 * Exercises a store of record databases kept in one file, through the calls a device program
 * makes: create a database, open a handle on it, write property sets, then walk or seek in a sort
 * order and close. Each handle carries its own position and order, while the records are shared
 * between handles and between store objects on the same file. Calls report failure by a zero id,
 * an invalid handle or false, with the reason in LastError(), so many checks come in pairs.
 * Transactions, late index building and the ids given out are covered at the end of that path.
 */
#include "platform/store/ObjectStore.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "support/TempDir.h"

namespace vantrel::store {
namespace {

using test::CodeOf;
using test::CodesFrom;
using test::kMaterialOrders;
using test::kThicknessKey;
using test::kWidthKey;
using test::Material;

// Each test starts with a new store in its own folder. The folder is declared before the store, so
// the store is destroyed first.
class ObjectStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    store_ = OpenObjectStore(dir_ / "store.db", {}, &error_);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use store_
    // without a check of their own.
    ASSERT_NE(store_, nullptr) << error_;
  }

  // A material database holding the given (code, width10, thickness10) in this order.
  DatabaseId MakeMaterials(
      const std::vector<std::tuple<std::u16string, std::uint32_t, std::uint32_t>>& rows,
      std::u16string name = u"Shouhin_SS400 Database") {
    const DatabaseId id = store_->CreateDatabase(name, 2, kMaterialOrders);
    EXPECT_NE(id, 0u);
    const DatabaseHandle h = store_->OpenDatabase(id);
    EXPECT_NE(h, kInvalidHandle);
    for (const auto& [code, w, t] : rows)
      EXPECT_NE(store_->WriteRecord(h, Material(code, w, t)), 0u);
    // The handle is closed here, so that a caller may go on to delete the database: an open one
    // refuses that.
    EXPECT_TRUE(store_->CloseDatabase(h));
    return id;
  }

  vantrel::test::TempDir dir_;
  std::string error_;
  std::unique_ptr<ObjectStore> store_;
};

// Writes sets of several shapes, closes the store and compares what a new one reads from the file.
// The properties must come back in the order they were given, not sorted by tag, because whole
// vectors are compared.
TEST_F(ObjectStoreTest, PropertySetsReadBackExactly) {
  const std::vector<std::vector<Property>> records = {
      // Tags in no particular order, extreme numbers, an empty text.
      {Property::Uint32(9, 0xFFFFFFFFu), Property::Text(0, u""), Property::Uint16(2, 0xFFFF)},
      // Texts the device may hold: a surrogate pair, half-width katakana, an
      // inner NUL and an unpaired surrogate all come back unit for unit.
      {Property::Text(0, u"P-0012"), Property::Text(1, u"ﾃﾞｽｸ\U0001F600"),
       Property::Text(2, std::u16string(u"a\0b", 3)), Property::Text(3, std::u16string(1, 0xD800))},
      {},  // a record without properties
      {Property::Text(7, std::u16string(5000, u'鋼'))},
  };
  const DatabaseId id = store_->CreateDatabase(u"any", 7, {});
  const DatabaseHandle h = store_->OpenDatabase(id);
  std::vector<RecordId> ids;
  for (const auto& record : records) ids.push_back(store_->WriteRecord(h, record));
  ASSERT_TRUE(store_->CloseDatabase(h));
  store_.reset();  // and read from a fresh object

  store_ = OpenObjectStore(dir_ / "store.db");
  const DatabaseHandle r = store_->OpenDatabase(id);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::vector<Property> read;
    RecordId rid = 0;
    ASSERT_TRUE(store_->ReadRecord(r, read, &rid)) << i;
    EXPECT_EQ(read, records[i]) << i;
    EXPECT_EQ(rid, ids[i]);
    // Next is true as long as another record follows, so it must fail on the last one and nowhere
    // before it.
    EXPECT_EQ(store_->Next(r), i + 1 < records.size());
  }
}

TEST_F(ObjectStoreTest, Uint16KeepsItsLowBits) {
  const DatabaseId id = store_->CreateDatabase(u"n", 0, {});
  const DatabaseHandle h = store_->OpenDatabase(id);
  // Built by hand, since the tag says 16 bits while the value needs more. Only the low half is
  // kept: 0x12345 comes back as 0x2345.
  const Property wide{MakeTag(1, kTypeUint16), 0x12345, {}};
  ASSERT_NE(store_->WriteRecord(h, std::vector{wide}), 0u);
  std::vector<Property> read;
  ASSERT_TRUE(store_->ReadRecord(store_->OpenDatabase(id), read));
  EXPECT_EQ(read, std::vector{Property::Uint16(1, 0x2345)});
}

TEST_F(ObjectStoreTest, SortOrdersTraverseByValueAndKeepWriteOrderForTies) {
  const DatabaseId id = MakeMaterials(
      {{u"A", 505, 120}, {u"B", 100, 900}, {u"C", 505, 120}, {u"D", 300, 50}, {u"E", 100, 10}});
  struct Case {
    PropertyTag sort;
    std::vector<std::u16string> codes;
  };
  // A sort tag of 0 means the order of writing. By width, E comes before B because both are 100
  // wide and the thickness decides, 10 before 900. A and C have equal keys in both orders and stay
  // as written.
  for (const Case& c :
       {Case{0, {u"A", u"B", u"C", u"D", u"E"}}, Case{kWidthKey, {u"E", u"B", u"D", u"A", u"C"}},
        Case{kThicknessKey, {u"E", u"D", u"A", u"C", u"B"}}}) {
    const DatabaseHandle h = store_->OpenDatabase(id, c.sort);
    ASSERT_NE(h, kInvalidHandle);
    EXPECT_EQ(CodesFrom(*store_, h), c.codes) << c.sort;
    store_->CloseDatabase(h);
  }
  // A database can be opened only in a sort order it was created with; property 3 is none of them.
  EXPECT_EQ(store_->OpenDatabase(id, MakeTag(3, kTypeUint16)), kInvalidHandle);
  EXPECT_EQ(store_->LastError(), error::kInvalidParameter);
}

TEST_F(ObjectStoreTest, SeekFindsTheFirstRecordAtLeastTheValue) {
  // Width keys: E 1000010, B 1000900, D 3000050, A 5050120, C 5050120.
  const DatabaseId id = MakeMaterials(
      {{u"A", 505, 120}, {u"B", 100, 900}, {u"C", 505, 120}, {u"D", 300, 50}, {u"E", 100, 10}});
  const DatabaseHandle h = store_->OpenDatabase(id, kWidthKey);
  struct Case {
    std::uint32_t value;
    std::optional<std::u16string> code;  // nullopt: none, error 25
  };
  // The key is width * 10000 + thickness, so 1000011 falls just past E and finds B. The value
  // 5050121 is one more than the largest key and finds nothing.
  for (const Case& c :
       {Case{0, u"E"}, Case{1000010, u"E"}, Case{1000011, u"B"}, Case{3000050, u"D"},
        Case{3000051, u"A"},  // first of two equal keys
        Case{5050120, u"A"}, Case{5050121, std::nullopt}, Case{0xFFFFFFFFu, std::nullopt}}) {
    // Seeking 0 goes to the first record, E, and the step after it to B. A failed seek must then
    // still read B, which could not be told from a reset if the handle had stood at the start.
    ASSERT_TRUE(store_->SeekAtLeast(h, 0u));  // start from elsewhere
    store_->Next(h);
    const bool found = store_->SeekAtLeast(h, c.value);
    std::vector<Property> record;
    ASSERT_TRUE(store_->ReadRecord(h, record));
    if (c.code) {
      EXPECT_TRUE(found) << c.value;
      EXPECT_EQ(store_->LastError(), 0u);
      EXPECT_EQ(CodeOf(record), *c.code) << c.value;
    } else {
      EXPECT_FALSE(found) << c.value;
      EXPECT_EQ(CodeOf(record), u"B") << "a failed seek leaves the position";
    }
  }
  // Inside the loop a read follows the seek, so the error of a failed seek is checked here,
  // directly after it.
  EXPECT_FALSE(store_->SeekAtLeast(h, 5050121u));
  EXPECT_EQ(store_->LastError(), error::kSeek);
}

TEST_F(ObjectStoreTest, WalksGoOnFromTheirPositionWhateverHappensBetweenSteps) {
  const DatabaseId id = MakeMaterials({{u"A", 100, 10}, {u"B", 200, 20}, {u"C", 300, 30}});
  const DatabaseHandle walk = store_->OpenDatabase(id, kWidthKey);
  const DatabaseHandle other = store_->OpenDatabase(id, kWidthKey);
  std::vector<Property> record;
  // Reads without moving, as these handles are opened in the staying mode, so it can be called
  // between steps as often as needed.
  auto codeAt = [&](DatabaseHandle h) {
    return store_->ReadRecord(h, record) ? CodeOf(record) : u"(none)";
  };

  EXPECT_EQ(codeAt(walk), u"A");
  // A failed seek leaves the position, and the walk goes on from there.
  EXPECT_FALSE(store_->SeekAtLeast(walk, 0xFFFFFFFFu));
  ASSERT_TRUE(store_->Next(walk));
  EXPECT_EQ(codeAt(walk), u"B");
  // Another handle on the same database moves and writes in between: a record
  // written after the position is met, one before it is not.
  ASSERT_TRUE(store_->Next(other));
  ASSERT_TRUE(store_->Next(other));
  EXPECT_EQ(codeAt(other), u"C");
  // D gets the key 2500025 and falls between B and C, ahead of the walk, so the next step meets
  // it. E with 1500015 falls behind the walk and is not seen. Writing does not move the handle
  // used for it: it still stands on C at the end.
  ASSERT_NE(store_->WriteRecord(other, Material(u"D", 250, 25)), 0u);
  ASSERT_NE(store_->WriteRecord(other, Material(u"E", 150, 15)), 0u);
  EXPECT_EQ(codeAt(walk), u"B");
  ASSERT_TRUE(store_->Next(walk));
  EXPECT_EQ(codeAt(walk), u"D");
  ASSERT_TRUE(store_->Next(walk));
  EXPECT_EQ(codeAt(walk), u"C");
  EXPECT_FALSE(store_->Next(walk));
  EXPECT_EQ(codeAt(other), u"C");
  EXPECT_TRUE(store_->CloseDatabase(walk));
  EXPECT_TRUE(store_->CloseDatabase(other));
}

TEST_F(ObjectStoreTest, StayingReadsRepeatAndNextFailsAtTheEnd) {
  const DatabaseId id = MakeMaterials({{u"A", 1, 1}, {u"B", 2, 2}});
  const DatabaseHandle h = store_->OpenDatabase(id, kWidthKey, ReadMode::Stay);
  std::vector<Property> record;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(store_->ReadRecord(h, record));
    EXPECT_EQ(CodeOf(record), u"A");
  }
  ASSERT_TRUE(store_->Next(h));
  ASSERT_TRUE(store_->ReadRecord(h, record));
  EXPECT_EQ(CodeOf(record), u"B");
  // Unlike a failed seek, a failed step moves the handle, which now stands past the last record.
  // Reading there gives kNoMoreItems, while a further step fails as this one did.
  EXPECT_FALSE(store_->Next(h));
  EXPECT_EQ(store_->LastError(), error::kSeek);
  EXPECT_FALSE(store_->ReadRecord(h, record));
  EXPECT_EQ(store_->LastError(), error::kNoMoreItems);
  EXPECT_FALSE(store_->Next(h));
  // A seek brings a handle back from past the end.
  EXPECT_TRUE(store_->SeekAtLeast(h, 0u));
  EXPECT_TRUE(store_->ReadRecord(h, record));
  EXPECT_EQ(CodeOf(record), u"A");
}

// In the advancing mode each read moves on by itself, so the loop needs no Next.
TEST_F(ObjectStoreTest, AdvancingReadsWalkByNameUntilNoMoreItems) {
  const DatabaseId grades = store_->CreateDatabase(u"Koushu_combo Database", 3, {});
  const DatabaseHandle w = store_->OpenDatabase(grades);
  for (const char16_t* grade : {u"SS400", u"S45C", u"SUS304"})
    store_->WriteRecord(w, std::vector{Property::Text(0, grade)});
  store_->CloseDatabase(w);

  DatabaseId id = 0;
  // Opened by name; the id found is returned through the pointer. The 0 asks for the order of
  // writing.
  const DatabaseHandle h =
      store_->OpenDatabase(u"Koushu_combo Database", &id, 0, ReadMode::Advance);
  ASSERT_NE(h, kInvalidHandle);
  EXPECT_EQ(id, grades);
  std::vector<std::u16string> names;
  std::vector<Property> record;
  while (store_->ReadRecord(h, record)) names.push_back(CodeOf(record));
  // The loop also ends on a real failure. This code is what tells the end of the records from one.
  EXPECT_EQ(store_->LastError(), error::kNoMoreItems);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"SS400", u"S45C", u"SUS304"}));
}

TEST_F(ObjectStoreTest, EmptyDatabaseHasNoRecordAndNoSeekTarget) {
  const DatabaseId id = MakeMaterials({});
  const DatabaseHandle h = store_->OpenDatabase(id, kWidthKey);
  std::vector<Property> record;
  EXPECT_FALSE(store_->ReadRecord(h, record));
  // Even 0, which every number satisfies, finds nothing when there is no record at all.
  EXPECT_FALSE(store_->SeekAtLeast(h, 0u));
  EXPECT_EQ(store_->LastError(), error::kSeek);
  EXPECT_FALSE(store_->Next(h));
}

TEST_F(ObjectStoreTest, TextOrdersAndMissingSortValues) {
  const PropertyTag name = MakeTag(0, kTypeText);
  const DatabaseId id = store_->CreateDatabase(u"texts", 1, std::vector<SortOrder>{{name, 0}});
  const DatabaseHandle w = store_->OpenDatabase(id);
  // Code-unit order: "B" < "a" < "ab" < "ｱ" (U+FF71); a record without the
  // property comes first and no seek reaches it.
  for (const char16_t* t : {u"ab", u"ｱ", u"B", u"a"})
    store_->WriteRecord(w, std::vector{Property::Text(0, t)});
  // Written last and without property 0, yet it leads the sorted walk, where its code shows as the
  // empty text.
  store_->WriteRecord(w, std::vector{Property::Uint16(1, 5)});
  store_->CloseDatabase(w);

  const DatabaseHandle h = store_->OpenDatabase(id, name);
  EXPECT_EQ(CodesFrom(*store_, h), (std::vector<std::u16string>{u"", u"B", u"a", u"ab", u"ｱ"}));
  // The empty text is the smallest value there is, but it still finds B and not the record that
  // lacks the property: a missing value is not an empty one.
  ASSERT_TRUE(store_->SeekAtLeast(h, u""));
  std::vector<Property> record;
  store_->ReadRecord(h, record);
  EXPECT_EQ(CodeOf(record), u"B");
  // "aa" is not stored. It sorts after "a" and before "ab", so the seek stops at the latter.
  ASSERT_TRUE(store_->SeekAtLeast(h, u"aa"));
  store_->ReadRecord(h, record);
  EXPECT_EQ(CodeOf(record), u"ab");
  EXPECT_FALSE(store_->SeekAtLeast(h, u"ｲ"));
  EXPECT_EQ(store_->LastError(), error::kSeek);

  // A seek value must match the kind of the sort property, and an unsorted
  // handle cannot seek at all.
  EXPECT_FALSE(store_->SeekAtLeast(h, 3u));
  EXPECT_EQ(store_->LastError(), error::kInvalidParameter);
  const DatabaseHandle unsorted = store_->OpenDatabase(id);
  EXPECT_FALSE(store_->SeekAtLeast(unsorted, u"a"));
  EXPECT_EQ(store_->LastError(), error::kInvalidParameter);
}

TEST_F(ObjectStoreTest, FindCreateAndDeleteDatabases) {
  const DatabaseId a = MakeMaterials({{u"A", 1, 1}}, u"Shouhin_SS400 Database");
  const DatabaseId b = store_->CreateDatabase(u"Koushu_combo Database", 3, {});
  // The databases come back in the order they were created, each with its full name, type and sort
  // orders.
  auto all = store_->FindAllDatabases();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].id, a);
  EXPECT_EQ((*all)[0].name, u"Shouhin_SS400 Database");
  EXPECT_EQ((*all)[0].type, 2u);
  EXPECT_EQ((*all)[0].sortOrders, kMaterialOrders);
  EXPECT_EQ((*all)[1].id, b);

  // An open database cannot be deleted; a closed one goes with its records.
  const DatabaseHandle h = store_->OpenDatabase(a);
  EXPECT_FALSE(store_->DeleteDatabase(a));
  EXPECT_EQ(store_->LastError(), error::kSharingViolation);
  store_->CloseDatabase(h);
  EXPECT_TRUE(store_->DeleteDatabase(a));
  // The second delete finds nothing, and opening by the old name gives the same error: no trace of
  // the database is left.
  EXPECT_FALSE(store_->DeleteDatabase(a));
  EXPECT_EQ(store_->LastError(), error::kFileNotFound);
  EXPECT_EQ(store_->OpenDatabase(u"Shouhin_SS400 Database", nullptr), kInvalidHandle);
  EXPECT_EQ(store_->LastError(), error::kFileNotFound);

  // The same name again is a new, empty database with a new id.
  const DatabaseId again = MakeMaterials({}, u"Shouhin_SS400 Database");
  // Ids are not used again, so an id kept from before cannot come to mean another database.
  EXPECT_NE(again, a);
  const DatabaseHandle e = store_->OpenDatabase(again);
  std::vector<Property> record;
  EXPECT_FALSE(store_->ReadRecord(e, record));
  EXPECT_EQ(store_->FindAllDatabases()->size(), 2u);
}

// A database filled inside a batch gets its sort indexes built once, at the
// commit or when it is first opened in a sort order before that; one created
// alone has them from the start and keeps them up record by record. All three
// walk, seek and take later records alike.
TEST_F(ObjectStoreTest, IndexesBuiltAfterTheRecordsWalkAsIndexesKeptUp) {
  // Widths repeat every 23 rows and thicknesses every 7: row 1 gets 14 and 4, row 2 gets 5 and 1.
  // Any order of sorting therefore differs from the order of writing.
  auto row = [](int i) {
    const std::string code = "R" + std::to_string(i);
    // Widths and thicknesses out of writing order, with ties.
    return Material({code.begin(), code.end()}, static_cast<std::uint32_t>((i * 37) % 23),
                    static_cast<std::uint32_t>((i * 11) % 7));
  };
  auto write = [&](DatabaseHandle h, int from, int to) {
    // A failing ASSERT leaves only this lambda, not the test.
    for (int i = from; i < to; ++i) ASSERT_NE(store_->WriteRecord(h, row(i)), 0u);
  };
  const std::vector<std::u16string> names = {u"kept up", u"built at commit", u"built at open"};

  // Created outside a transaction, so its indexes exist before the first record. It is the
  // yardstick for the other two.
  const DatabaseId kept = store_->CreateDatabase(names[0], 2, kMaterialOrders);
  DatabaseHandle h = store_->OpenDatabase(kept);
  write(h, 0, 60);
  ASSERT_TRUE(store_->CloseDatabase(h));

  // The transaction spans both databases that follow. The first is opened without a sort order and
  // closed again, so nothing asks for its indexes before the commit.
  ASSERT_TRUE(store_->BeginTransaction());
  h = store_->OpenDatabase(store_->CreateDatabase(names[1], 2, kMaterialOrders));
  write(h, 0, 60);
  ASSERT_TRUE(store_->CloseDatabase(h));
  DatabaseId early = 0;
  h = store_->OpenDatabase(store_->CreateDatabase(names[2], 2, kMaterialOrders));
  write(h, 0, 30);
  // Opening in a sort order after 30 rows needs the index at once, in the middle of the batch. The
  // other 30 rows are then written while it exists and have to be added to it.
  const DatabaseHandle sorted = store_->OpenDatabase(names[2], &early, kThicknessKey);
  ASSERT_NE(sorted, kInvalidHandle);
  write(h, 30, 60);
  ASSERT_TRUE(store_->CloseDatabase(sorted));
  ASSERT_TRUE(store_->CloseDatabase(h));
  ASSERT_TRUE(store_->CommitTransaction());

  // Records written after the indexes exist join them.
  for (const auto& name : names) {
    h = store_->OpenDatabase(name, nullptr);
    write(h, 60, 80);
    ASSERT_TRUE(store_->CloseDatabase(h));
  }

  // Collects every view of a database that the indexes can affect: the full walk in each order,
  // and for the sorted ones the rest of the walk from several seek values. The results can then be
  // compared as a whole.
  auto walks = [&](const std::u16string& name) {
    std::vector<std::vector<std::u16string>> seen;
    for (PropertyTag sort : {PropertyTag{0}, kWidthKey, kThicknessKey}) {
      const DatabaseHandle walk = store_->OpenDatabase(name, nullptr, sort);
      seen.push_back(CodesFrom(*store_, walk));
      // Width keys here go up to 220006 at the most, as the largest width is 22 and the largest
      // thickness 6, so 230000 finds nothing. The full walk above has left the handle past the
      // end, and each seek brings it back.
      for (std::uint32_t value : {0u, 30011u, 70001u, 150003u, 220000u, 230000u}) {
        // A handle without a sort order cannot seek.
        if (sort == 0) break;
        seen.push_back(store_->SeekAtLeast(walk, value) ? CodesFrom(*store_, walk)
                                                        : std::vector<std::u16string>{u"none"});
      }
      store_->CloseDatabase(walk);
    }
    return seen;
  };
  const auto expected = walks(names[0]);
  // The 60 rows of the first part and the 20 added to all three. Without this check, three equally
  // short walks would pass.
  EXPECT_EQ(expected[0].size(), 80u);
  EXPECT_EQ(walks(names[1]), expected);
  EXPECT_EQ(walks(names[2]), expected);
}

// A rolled-back transaction leaves the databases it deleted whole and those it
// created gone, and the store goes on working.
TEST_F(ObjectStoreTest, RollingBackRestoresTheDatabasesAsTheyWere) {
  const DatabaseId old = MakeMaterials({{u"A", 5, 1}, {u"B", 3, 2}, {u"C", 4, 3}}, u"old");
  // Both a delete and a create with records go into the transaction, so that the rollback has to
  // undo each kind.
  ASSERT_TRUE(store_->BeginTransaction());
  ASSERT_TRUE(store_->DeleteDatabase(old));
  const DatabaseId created = MakeMaterials({{u"X", 1, 1}}, u"new");
  ASSERT_NE(created, 0u);
  store_->RollbackTransaction();

  const auto all = store_->FindAllDatabases();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ((*all)[0].id, old);
  DatabaseHandle h = store_->OpenDatabase(old, kWidthKey);
  EXPECT_EQ(CodesFrom(*store_, h), (std::vector<std::u16string>{u"B", u"C", u"A"}));
  // The width keys are A 50001, B 30002 and C 40003. The value 40001 lies between B and C, so the
  // walk goes on from C: the index has come back along with the records.
  ASSERT_TRUE(store_->SeekAtLeast(h, 40001u));
  EXPECT_EQ(CodesFrom(*store_, h), (std::vector<std::u16string>{u"C", u"A"}));
  store_->CloseDatabase(h);

  // Batches outside a transaction commit as before; the name is free again.
  h = store_->OpenDatabase(old);
  ASSERT_NE(store_->WriteRecord(h, Material(u"D", 1, 4)), 0u);
  ASSERT_TRUE(store_->Flush());
  store_->CloseDatabase(h);
  // Creating would fail with a duplicate name if the rolled-back "new" had left anything behind.
  const DatabaseId again = MakeMaterials({{u"Y", 2, 2}}, u"new");
  h = store_->OpenDatabase(again, kThicknessKey);
  EXPECT_EQ(CodesFrom(*store_, h), (std::vector<std::u16string>{u"Y"}));
}

// Record ids are unique across the databases of a store, whoever writes them,
// and each is larger than every one before it.
TEST_F(ObjectStoreTest, RecordIdsAreUniqueAndIncreaseAcrossDatabasesAndWriters) {
  // A second store object on the same file stands in for another writer.
  auto other = OpenObjectStore(dir_ / "store.db");
  ASSERT_NE(other, nullptr);
  const DatabaseHandle mine =
      store_->OpenDatabase(store_->CreateDatabase(u"a", 2, kMaterialOrders));
  const DatabaseHandle theirs = other->OpenDatabase(other->CreateDatabase(u"b", 0, {}));
  const DatabaseHandle second = store_->OpenDatabase(store_->CreateDatabase(u"c", 2, {}));
  std::vector<RecordId> ids;
  for (int round = 0; round < 3; ++round) {
    ids.push_back(store_->WriteRecord(mine, Material(u"A", 1, 1)));
    ids.push_back(store_->WriteRecord(second, Material(u"B", 1, 1)));
    // Each side flushes before the other writes, so that its batch is committed and the two can
    // take turns.
    ASSERT_TRUE(store_->Flush());
    ids.push_back(other->WriteRecord(theirs, Material(u"C", 1, 1)));
    ASSERT_TRUE(other->Flush());
  }
  // Deleting a database gives none of its ids out again.
  ASSERT_TRUE(other->CloseDatabase(theirs));
  const auto all = other->FindAllDatabases();
  ASSERT_TRUE(all);
  ASSERT_TRUE(other->DeleteDatabase((*all)[1].id));
  // The deleted database held the largest id so far, the last one of round three. An id worked out
  // from the records still stored would repeat it, and the strict comparison below would fail.
  ids.push_back(store_->WriteRecord(mine, Material(u"D", 1, 1)));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ASSERT_NE(ids[i], 0u) << i;
    if (i > 0) {
      EXPECT_GT(ids[i], ids[i - 1]) << i;
    }
  }
  // A record reads back with the id its write returned.
  std::vector<Property> record;
  RecordId read = 0;
  ASSERT_TRUE(store_->ReadRecord(store_->OpenDatabase(u"c", nullptr), record, &read));
  // In each round the write to "c" is the second, so the first record there has the second id of
  // all.
  EXPECT_EQ(read, ids[1]);
}

TEST_F(ObjectStoreTest, CreateRefusesBadNamesAndSortOrders) {
  ASSERT_NE(store_->CreateDatabase(u"taken", 0, {}), 0u);
  const SortOrder u16{MakeTag(1, kTypeUint16), 0};
  struct Case {
    std::u16string name;
    std::vector<SortOrder> orders;
    std::uint32_t error;
  };
  // The name rules come first: a name in use, an empty one and one with a NUL inside. The sort
  // orders are refused for a repeated property, an unknown type and a flag other than 0.
  const std::vector<Case> cases = {
      {u"taken", {}, error::kDuplicateName},
      {u"", {}, error::kInvalidName},
      {std::u16string(u"a\0b", 3), {}, error::kInvalidName},
      {u"five", std::vector<SortOrder>(5, u16), error::kInvalidParameter},
      {u"twice", {u16, u16}, error::kInvalidParameter},
      {u"type", {{MakeTag(1, 20), 0}}, error::kInvalidParameter},
      {u"descending", {{MakeTag(1, kTypeUint16), 1}}, error::kInvalidParameter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store_->CreateDatabase(c.name, 0, c.orders), 0u);
    EXPECT_EQ(store_->LastError(), c.error);
  }
  // Only "taken" is there, so no refused create has left a database behind.
  EXPECT_EQ(store_->FindAllDatabases()->size(), 1u);
}

TEST_F(ObjectStoreTest, LongNamesAreKeptWhole) {
  // Two grades of 20 characters that share their first 23+ characters of name:
  // shortened to 31 they would collide.
  const std::u16string first = u"Shouhin_ABCDEFGHIJKLMNOPQRST1 Database";
  const std::u16string second = u"Shouhin_ABCDEFGHIJKLMNOPQRST2 Database";
  // The names must be longer than the device's own limit, or the test would show nothing.
  ASSERT_GT(first.size(), kDeviceNameLength);
  const DatabaseId a = MakeMaterials({{u"one", 1, 1}}, first);
  const DatabaseId b = MakeMaterials({{u"two", 1, 1}}, second);
  ASSERT_NE(a, b);
  DatabaseId found = 0;
  const DatabaseHandle h = store_->OpenDatabase(second, &found, kWidthKey);
  EXPECT_EQ(found, b);
  EXPECT_EQ(CodesFrom(*store_, h), std::vector<std::u16string>{u"two"});
  // The name cut to the limit is not taken for the long one: names are matched whole.
  EXPECT_EQ(store_->OpenDatabase(first.substr(0, kDeviceNameLength), nullptr), kInvalidHandle);
  EXPECT_EQ(store_->FindAllDatabases()->at(0).name, first);
}

TEST_F(ObjectStoreTest, NamesAreCaseSensitive) {
  const DatabaseId upper = store_->CreateDatabase(u"Shouhin_SS400 Database", 2, {});
  const DatabaseId lower = store_->CreateDatabase(u"Shouhin_ss400 Database", 2, {});
  EXPECT_NE(upper, 0u);
  EXPECT_NE(lower, 0u);
  DatabaseId found = 0;
  // Both spellings exist, so the lookup has to tell them apart and not stop at the first that
  // matches without regard to case.
  store_->OpenDatabase(u"Shouhin_ss400 Database", &found);
  EXPECT_EQ(found, lower);
}

TEST_F(ObjectStoreTest, WriteRefusesBadPropertySets) {
  const DatabaseHandle h = store_->OpenDatabase(store_->CreateDatabase(u"d", 0, {}));
  // The second set has two different tags, as the types differ, but the same property id, and that
  // alone makes it invalid.
  const std::vector<std::vector<Property>> bad = {
      {{MakeTag(1, 20), 0, {}}},                         // unknown type
      {Property::Uint16(1, 1), Property::Uint32(1, 2)},  // one id twice
  };
  for (const auto& record : bad) {
    EXPECT_EQ(store_->WriteRecord(h, record), 0u);
    EXPECT_EQ(store_->LastError(), error::kInvalidParameter);
  }
  std::vector<Property> read;
  // The refused sets have left no record, not even in part.
  EXPECT_FALSE(store_->ReadRecord(h, read));
}

TEST_F(ObjectStoreTest, UnknownAndClosedHandlesFail) {
  const DatabaseId id = MakeMaterials({{u"A", 1, 1}});
  const DatabaseHandle closed = store_->OpenDatabase(id);
  ASSERT_TRUE(store_->CloseDatabase(closed));
  std::vector<Property> record;
  // A valid set, so that a refused write can only be due to the handle.
  const std::vector<Property> one = Material(u"B", 2, 2);
  // A handle that was once good, the invalid one and a number that was never given out must all be
  // treated alike, by every call that takes a handle.
  for (DatabaseHandle h : {closed, kInvalidHandle, DatabaseHandle{12345}}) {
    EXPECT_FALSE(store_->ReadRecord(h, record));
    EXPECT_EQ(store_->LastError(), error::kInvalidHandle);
    EXPECT_FALSE(store_->Next(h));
    EXPECT_FALSE(store_->SeekAtLeast(h, 0u));
    EXPECT_EQ(store_->WriteRecord(h, one), 0u);
    EXPECT_FALSE(store_->CloseDatabase(h));
    EXPECT_EQ(store_->LastError(), error::kInvalidHandle);
  }
  // A new handle never takes the number of a closed one.
  EXPECT_NE(store_->OpenDatabase(id), closed);
}

}  // namespace
}  // namespace vantrel::store
