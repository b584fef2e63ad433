#include "allocation/MasterAllocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationTestSupport.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "support/MaterialRecords.h"

namespace vantrel {
namespace {

using test::Material;
using test::PieceOf;
using test::RecordingSink;

struct GradeCase {
  const char* what;
  std::string masterGrade;
  std::string requestGrade;
};

// "≒" has two CP932 codes, 0x81E0 and the NEC row's 0x8790: a grade typed in
// either finds the master's records in the other.
TEST(MasterAllocation, FindsTheGradeInEitherCodeAndGivesRowsInCp932) {
  const GradeCase cases[] = {
      {"same bytes", "SS400", "SS400"},
      {"master in the NEC code", "SS\x87\x90", "SS\x81\xe0"},
      {"request in the NEC code", "SS\x81\xe0", "SS\x87\x90"},
  };
  for (const GradeCase& c : cases) {
    const std::vector<MaterialRecord> records = {
        Material("P1", c.masterGrade, ShapeCode::Plate, 20, 100),
        Material("P2", "S45C", ShapeCode::Plate, 20, 100),
    };
    MasterStock stock(records);
    RecordingSink sink;
    MasterAllocation allocation(sink);
    ASSERT_EQ(allocation.Run(PieceOf(c.requestGrade), AllocationParams(), stock),
              RunOutcome::Completed)
        << c.what;
    ASSERT_FALSE(allocation.Rows().empty()) << c.what;
    for (const AllocationResult& row : allocation.Rows()) {
      EXPECT_EQ(row.productCode, "P1") << c.what;
      // "<grade> 板 20.0x100.0", the grade as requested.
      EXPECT_EQ(row.materialText, c.requestGrade + " \x94\xc2 20.0x100.0") << c.what;
    }
    // 1カット
    EXPECT_EQ(test::SingleCutText(allocation.Rows()), "1\x83\x4a\x83\x62\x83\x67") << c.what;
    EXPECT_TRUE(sink.shown.empty()) << c.what;
  }
}

// One engine over all runs: a run whose priorities fill no slot ranks by the
// slots of the run before.
TEST(MasterAllocation, KeepsTheSortSlotsFromRunToRun) {
  const std::vector<MaterialRecord> records = {Material("P1", "SS400", ShapeCode::Plate, 20, 100)};
  MasterStock stock(records);
  RecordingSink sink;
  MasterAllocation allocation(sink);
  ASSERT_EQ(allocation.Run(PieceOf("SS400"), test::WithPriorities(4, 3, 2, 1), stock),
            RunOutcome::Completed);
  ASSERT_EQ(allocation.Run(PieceOf("SS400"), test::WithPriorities(0, 0, 0, 0), stock),
            RunOutcome::Completed);
  const RankSlots reversed = {RankKey::CutArea, RankKey::CutCount, RankKey::RemnantMass,
                              RankKey::ErrorSum};
  EXPECT_EQ(allocation.SortSlots(), reversed);
}

TEST(MasterAllocation, ShowsTheEnginesMessagesInTheHostsSink) {
  const std::vector<MaterialRecord> records = {Material("P1", "SS400", ShapeCode::Plate, 20, 100)};
  MasterStock stock(records);
  RecordingSink sink;
  MasterAllocation allocation(sink);
  AllocationParams params;
  params.machineMaxMass = 3;  // the piece is 20 x 100 x 200 x 7.84e-6 = 3.1 kg
  EXPECT_EQ(allocation.Run(PieceOf("SS400"), params, stock), RunOutcome::Rejected);
  EXPECT_TRUE(allocation.Rows().empty());
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].first, MessageIcon::Warning);
  EXPECT_EQ(sink.shown[0].second, "切断機で加工できません。");
}

}  // namespace
}  // namespace vantrel
