#include "allocation/DeviceAllocation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationTestSupport.h"
#include "device/DeviceFormat.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/DeviceDatabases.h"
#include "platform/store/ObjectStore.h"
#include "support/MaterialRecords.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::Material;
using test::PieceOf;
using test::RecordingSink;

// 炭素鋼 in CP932, as the command line reads a grade.
constexpr std::string_view kCarbonSteelCp932 = "\x92\x59\x91\x66\x8d\x7c";

// A device store holding the material database of 炭素鋼, written as the
// desktop's setup writes it.
class DeviceAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store_ = store::OpenObjectStore(dir_ / "store.db", {}, &error);
    ASSERT_TRUE(store_) << error;
    const store::DatabaseId id =
        store_->CreateDatabase(MaterialDatabaseName<char16_t>(u"炭素鋼"),
                               device::kMaterialDatabaseType, device::kMaterialSortOrders);
    ASSERT_NE(id, 0u);
    const store::DatabaseHandle handle = store_->OpenDatabase(id);
    const MaterialRecord plate = Material("P1", kCarbonSteelCp932, ShapeCode::Plate, 20, 100);
    ASSERT_NE(store_->WriteRecord(handle, device::MaterialProperties(plate)), 0u);
    ASSERT_TRUE(store_->CloseDatabase(handle));
  }

  test::TempDir dir_;
  std::unique_ptr<store::ObjectStore> store_;
  RecordingSink sink_;
};

struct GradeCase {
  const char* what;
  GradeEncoding encoding;
  std::string grade;
};

// The handheld's requests name the grade in UTF-8, the command line's in
// CP932; both find the database and give rows in UTF-8.
TEST_F(DeviceAllocationTest, FindsTheGradeInEitherEncodingAndGivesRowsInUtf8) {
  const GradeCase cases[] = {
      {"handheld", GradeEncoding::Utf8, "炭素鋼"},
      {"command line", GradeEncoding::Cp932, std::string(kCarbonSteelCp932)},
  };
  for (const GradeCase& c : cases) {
    DeviceAllocation allocation(sink_, c.encoding);
    ASSERT_EQ(allocation.Run(PieceOf(c.grade), AllocationParams(), *store_), RunOutcome::Completed)
        << c.what;
    ASSERT_FALSE(allocation.Rows().empty()) << c.what;
    for (const AllocationResult& row : allocation.Rows()) {
      EXPECT_EQ(row.productCode, "P1") << c.what;
      EXPECT_EQ(row.materialText, "炭素鋼 板 20.0x100.0") << c.what;
    }
    EXPECT_EQ(test::SingleCutText(allocation.Rows()), "1カット") << c.what;
  }
  EXPECT_TRUE(sink_.shown.empty());
}

// One engine over all runs: a run whose priorities fill no slot ranks by the
// slots of the run before.
TEST_F(DeviceAllocationTest, KeepsTheSortSlotsFromRunToRun) {
  DeviceAllocation allocation(sink_, GradeEncoding::Utf8);
  ASSERT_EQ(allocation.Run(PieceOf("炭素鋼"), test::WithPriorities(4, 3, 2, 1), *store_),
            RunOutcome::Completed);
  ASSERT_EQ(allocation.Run(PieceOf("炭素鋼"), test::WithPriorities(0, 0, 0, 0), *store_),
            RunOutcome::Completed);
  const RankSlots reversed = {RankKey::CutArea, RankKey::CutCount, RankKey::RemnantMass,
                              RankKey::ErrorSum};
  EXPECT_EQ(allocation.SortSlots(), reversed);
}

// The stock's messages go to the host's sink too, naming the database in
// UTF-8 whichever encoding the request had.
TEST_F(DeviceAllocationTest, AMissingDatabaseStopsTheRunWithTheStocksMessage) {
  DeviceAllocation allocation(sink_, GradeEncoding::Cp932);
  ASSERT_EQ(allocation.Run(PieceOf(kCarbonSteelCp932), AllocationParams(), *store_),
            RunOutcome::Completed);
  ASSERT_FALSE(allocation.Rows().empty());

  // 鋳鉄 in CP932: no database of that grade.
  EXPECT_EQ(allocation.Run(PieceOf("\x92\x92\x93\x53"), AllocationParams(), *store_),
            RunOutcome::Stopped);
  EXPECT_TRUE(allocation.Rows().empty());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].first, MessageIcon::Error);
  EXPECT_EQ(sink_.shown[0].second, "Error 2 has occurred on openning the Shouhin_鋳鉄 Database!");
}

}  // namespace
}  // namespace vantrel
