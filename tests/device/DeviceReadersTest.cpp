/*
 * Tests the handheld's readers on a real object store file: the list of grades, the material
 * database of one grade, and whole allocation runs on top of it. The fixture opens a fresh store,
 * and the tests fill it before they read. A reader opens a database by name, seeks to the first
 * key not below a given one and then steps on with Next. The largest test gives the same requests
 * to the desktop's stock and to the device's and compares the rows found; the failure tests follow
 * a store code up to the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/DeviceFormat.h"
#include "device/GradeNames.h"
#include "device/StoreMaterialDatabase.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/DeviceStock.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"
#include "platform/text/Cp932.h"
#include "support/FailingStore.h"
#include "support/MaterialRecords.h"
#include "support/TempDir.h"

namespace vantrel::device {
namespace {

using store::Property;
using test::Material;

// Keeps its own copy of each text, because a string_view need not outlive the call, and drops the
// icon.
class RecordingSink : public MessageSink {
 public:
  void Show(MessageIcon, std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

// A fresh store file with the databases a test writes into it.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store_ = store::OpenObjectStore(dir_ / "store.db", {}, &error);
    ASSERT_TRUE(store_) << error;
  }

  // Writes the records as the setup does, one material database per grade.
  void WriteMaster(const std::vector<MaterialRecord>& records) {
    std::map<std::string, store::DatabaseHandle> handles;
    for (const MaterialRecord& record : records) {
      // emplace adds an entry only for a grade not met before, so the database is created and
      // opened once, at the first record of its grade. Later records reuse the handle, which stays
      // open until all are written.
      auto [it, added] = handles.emplace(std::string(record.grade.view()), store::kInvalidHandle);
      if (added) {
        const std::u16string grade = text::Cp932ToUtf16Lossy(record.grade);
        const store::DatabaseId id = store_->CreateDatabase(
            MaterialDatabaseName<char16_t>(grade), kMaterialDatabaseType, kMaterialSortOrders);
        ASSERT_NE(id, 0u);
        it->second = store_->OpenDatabase(id);
      }
      ASSERT_NE(store_->WriteRecord(it->second, MaterialProperties(record)), 0u);
    }
    for (const auto& [grade, handle] : handles) ASSERT_TRUE(store_->CloseDatabase(handle));
  }

  // Without sort orders the database has no key to seek by, which is enough for the grade list;
  // material databases need kMaterialSortOrders.
  void WriteDatabase(std::u16string_view name, const std::vector<std::vector<Property>>& records,
                     std::span<const store::SortOrder> orders = {}) {
    const store::DatabaseId id = store_->CreateDatabase(name, 2, orders);
    ASSERT_NE(id, 0u);
    const store::DatabaseHandle handle = store_->OpenDatabase(id);
    for (const auto& record : records) ASSERT_NE(store_->WriteRecord(handle, record), 0u);
    ASSERT_TRUE(store_->CloseDatabase(handle));
  }

  // Declared before the store, so that the folder is removed only after the store has been closed.
  test::TempDir dir_;
  std::unique_ptr<store::ObjectStore> store_;
};

using GradeNamesTest = StoreFixture;

TEST_F(GradeNamesTest, ReadsTheGradesInWrittenOrderAsUtf8) {
  WriteDatabase(kGradeDatabaseName, {GradeProperties(u"SS400"),
                                     GradeProperties(u"炭素鋼"),
                                     {Property::Uint16(1, 3)},  // no grade text: passed over
                                     GradeProperties(u"")});
  // Begins at a value other than 0, so that the 0 expected below must come from the call.
  std::uint32_t error = 99;
  const auto names = ReadGradeNames(*store_, &error);
  ASSERT_TRUE(names);
  // An empty grade text is still a grade and is kept; only the record without property 0 is passed
  // over.
  EXPECT_EQ(*names, (std::vector<std::string>{"SS400", "炭素鋼", ""}));
  EXPECT_EQ(error, 0u);
}

TEST_F(GradeNamesTest, MissingGradeDatabaseIsAFailureWithTheStoreCode) {
  std::uint32_t error = 0;
  EXPECT_FALSE(ReadGradeNames(*store_, &error));
  EXPECT_EQ(error, store::error::kFileNotFound);
}

using MaterialDatabaseTest = StoreFixture;

TEST_F(MaterialDatabaseTest, ReadsAGradeInWidthMajorKeyOrderFromASeek) {
  const std::string grade = *text::Utf8ToCp932("炭素鋼");  // records hold CP932
  WriteMaster({Material("wide", grade, 3, 10, 300), Material("narrow", grade, 3, 50, 100),
               Material("middle", grade, 2, 20, 200), Material("other", "SS400", 3, 10, 150)});
  StoreMaterialDatabase database(*store_);
  ASSERT_TRUE(database.Open("Shouhin_炭素鋼 Database"));
  // The key stands for a width of 150.0 and a thickness of 0. The narrow record has 1000 * 10000 +
  // 500 and lies below it; the middle one, with 2000 * 10000 + 200, is the first at or above it.
  // The SS400 record would qualify by its width, but it is in another database.
  ASSERT_EQ(database.SeekAtLeast(1500 * 10000), MaterialDatabase::Move::Positioned);
  std::vector<std::string> codes;
  DeviceMaterial material;
  do {
    ASSERT_TRUE(database.Read(material));
    codes.push_back(material.productCode);
  } while (database.Next() == MaterialDatabase::Move::Positioned);
  EXPECT_EQ(codes, (std::vector<std::string>{"middle", "wide"}));
  // The loop ends when Next finds nothing, so material still holds the last record read, the wide
  // one.
  EXPECT_EQ(material.shape, 3);
  EXPECT_EQ(material.widthTenths, 3000);
  EXPECT_EQ(material.thicknessTenths, 100);
  EXPECT_EQ(material.widthMajorKey, 3000u * 10000 + 100);
  EXPECT_EQ(database.Next(), MaterialDatabase::Move::NoRecord);
  EXPECT_EQ(database.SeekAtLeast(4000 * 10000), MaterialDatabase::Move::NoRecord);
  EXPECT_EQ(database.LastError(), store::error::kSeek);
}

TEST_F(MaterialDatabaseTest, FailuresCarryTheStoreCode) {
  StoreMaterialDatabase database(*store_);
  EXPECT_FALSE(database.Open("Shouhin_SS400 Database"));
  EXPECT_EQ(database.LastError(), store::error::kFileNotFound);

  // A database of that name whose records are not material records.
  WriteDatabase(u"Shouhin_SS400 Database", {{Property::Uint32(4, 7)}}, kMaterialSortOrders);
  ASSERT_TRUE(database.Open("Shouhin_SS400 Database"));
  // The record has property 4, the key sorted by, so it can be found: 7 is at least 0. Only
  // reading it fails, since the other properties of a material are not there.
  ASSERT_EQ(database.SeekAtLeast(0), MaterialDatabase::Move::Positioned);
  DeviceMaterial material;
  EXPECT_FALSE(database.Read(material));
  EXPECT_EQ(database.LastError(), store::error::kFileCorrupt);
}

// The rows of a run as comparable texts, in a fixed order: the device meets
// the stock in key order, the desktop in record order, so rows that tie in
// every ranking key may come in another order.
std::vector<std::string> RowTexts(const std::vector<AllocationResult>& rows) {
  std::vector<std::string> texts;
  for (const AllocationResult& r : rows) {
    texts.push_back(r.productCode + "|" + r.materialText + "|" + r.lengthText + "|" +
                    std::to_string(r.posture) + "|" + r.methodText + "|" +
                    std::to_string(r.cutLength) + "|" + std::to_string(r.remnantSize) + "|" +
                    std::to_string(r.divisionLength) + "|" + std::to_string(r.errorH) + "|" +
                    std::to_string(r.errorW) + "|" + std::to_string(r.errorD) + "|" +
                    std::to_string(r.cutCount) + "|" + std::to_string(r.cutArea) + "|" +
                    std::to_string(r.remnantMass));
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// For sizes in whole tenths of 0 to 999.9 mm the handheld finds exactly the
// rows the desktop finds.
TEST_F(MaterialDatabaseTest, DeviceRunsFindTheDesktopsRows) {
  // A fixed seed gives the same stock and requests on each run, so a difference that turns up can
  // be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> tenths(0, 9999);
  std::uniform_int_distribution<int> near(-60, 60);
  const std::string grades[] = {"SS400", "S45C", "SUS304"};
  std::vector<MaterialRecord> master;
  for (int i = 0; i < 600; ++i) {
    // Sizes near the request's, so that most plans meet candidates.
    const int t = i % 4 == 0 ? tenths(random) : 200 + near(random) * 5;
    // Every fourth width is drawn from the whole range. The others are 1000 tenths plus or minus
    // 600, that is 40.0 to 160.0 in steps of 1.0, around the widths requested below.
    const int w = i % 4 == 0 ? tenths(random) : 1000 + near(random) * 10;
    master.push_back(Material("P" + std::to_string(i), grades[i % 3], 1 + i % 5,
                              static_cast<float>(t) / 10, static_cast<float>(w) / 10));
  }
  WriteMaster(master);

  RecordingSink sink;
  AllocationParams params;
  AllocationEngine desktop(EngineWords::InUtf8(), sink);
  // Two engines with the same words, so the stock passed to Run is the only thing that differs
  // between them.
  AllocationEngine handheld(EngineWords::InUtf8(), sink);
  RecordStock records(master);
  StoreMaterialDatabase database(*store_);
  DeviceStock device(database, sink);
  int rows = 0;
  for (int i = 0; i < 40; ++i) {
    CutRequest request;
    request.grade = grades[i % 3];
    // near gives -60 to 60, so the thickness runs from 40 / 5 = 8.0 to 160 / 5 = 32.0 and the
    // width below from 340 / 4 = 85.0 to 460 / 4 = 115.0.
    request.thickness = static_cast<float>(100 + near(random)) / 5;
    request.width = static_cast<float>(400 + near(random)) / 4;
    request.productLength = static_cast<float>(100 + near(random));
    request.quantity = 1 + i % 6;
    params.dimensionTolerance = i % 2 ? 1.5f : 0.0f;
    ASSERT_EQ(desktop.Run(request, params, records), RunOutcome::Completed);
    ASSERT_EQ(handheld.Run(request, params, device), RunOutcome::Completed);
    EXPECT_EQ(RowTexts(handheld.Rows()), RowTexts(desktop.Rows())) << i;
    rows += static_cast<int>(desktop.Rows().size());
  }
  // Two empty results would also be equal, so the total proves that there was something to
  // compare.
  EXPECT_GT(rows, 100);  // the comparison met real rows
  EXPECT_TRUE(sink.shown.empty());
}

TEST_F(MaterialDatabaseTest, AFailingReadInTheMiddleStopsTheRun) {
  std::vector<MaterialRecord> master;
  for (int i = 0; i < 20; ++i)
    master.push_back(Material("P" + std::to_string(i), "SS400", 3, 20, 100));
  WriteMaster(master);
  test::FailingStore failing(*store_);
  // The first reads succeed and later ones fail. All 20 records are alike and match the request,
  // so the run is already under way when the fault comes.
  failing.read.from = 5;
  failing.read.code = store::error::kReadFault;
  StoreMaterialDatabase database(failing);
  RecordingSink sink;
  DeviceStock device(database, sink);
  AllocationEngine engine(EngineWords::InUtf8(), sink);
  CutRequest request;
  request.grade = "SS400";
  request.thickness = 20;
  request.width = 100;
  request.productLength = 200;
  request.quantity = 1;
  EXPECT_EQ(engine.Run(request, AllocationParams(), device), RunOutcome::Stopped);
  // Records read before the fault must not remain as a partial result; the user gets only the
  // message with the store's code.
  EXPECT_TRUE(engine.Rows().empty());
  EXPECT_EQ(sink.shown, std::vector<std::string>{"Error 30 has occurred on reading the Database!"});
}

}  // namespace
}  // namespace vantrel::device
