/*
 * Checks how the rows of a run are ordered. A run turns four priority parameters into a list of
 * sort slots, and the comparison goes through the slots until one tells two rows apart. The slots
 * belong to the engine and outlast a run, so the result can depend on the runs before it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace vantrel {
namespace {

using test::EngineFixture;
using test::Request;

struct SlotCase {
  int error, mass, count, area;
  RankSlots expected;
};

constexpr RankKey E = RankKey::ErrorSum, M = RankKey::RemnantMass, C = RankKey::CutCount,
                  A = RankKey::CutArea, N = RankKey::None;

TEST(Ranking, PrioritiesFillTheSlotsOnAFreshEngine) {
  // A priority is a slot number from 1 to 4. In the last case 0, 5 and -1 name no slot, so only
  // the cut area is placed, in slot 2.
  const SlotCase cases[] = {
      {1, 2, 3, 4, {E, M, C, A}},
      {4, 3, 2, 1, {A, C, M, E}},
      {1, 1, 3, 4, {M, N, C, A}},  // the later parameter wins; slot 2 stays empty
      {0, 5, -1, 2, {N, A, N, N}},
  };
  for (const SlotCase& c : cases) {
    EngineFixture f;
    f.params.errorPriority = c.error;
    f.params.remnantMassPriority = c.mass;
    f.params.cutCountPriority = c.count;
    f.params.cutAreaPriority = c.area;
    // An empty stock is enough, since the slots are filled even when there are no rows to sort.
    f.Run(Request(20, 100, 200), {});
    EXPECT_EQ(f.engine.SortSlots(), c.expected) << c.error << c.mass << c.count << c.area;
  }
}

TEST(Ranking, UnnamedSlotKeepsTheKeyOfAnEarlierRun) {
  EngineFixture f;
  f.Run(Request(20, 100, 200), {});
  f.params.errorPriority = 1;
  f.params.remnantMassPriority = 1;
  f.Run(Request(20, 100, 200), {});
  // Both parameters name slot 1 and the remnant mass wins it. Nothing names slot 2, so it keeps
  // the M of the first run, where a fresh engine would have N.
  EXPECT_EQ(f.engine.SortSlots(), (RankSlots{M, M, C, A}));
}

AllocationResult Row(float errorSum, float mass, int cuts, float area) {
  AllocationResult row;
  row.errorH = errorSum;
  row.remnantMass = mass;
  row.cutCount = cuts;
  row.cutArea = area;
  return row;
}

TEST(Ranking, KeysTieBelowTheirResolution) {
  EngineFixture f;
  f.Run(Request(20, 100, 200), {});  // slots 1..4: error, mass, count, area
  struct {
    AllocationResult a, b;
    int sign;
  } cases[] = {
      {Row(1.000f, 5, 9, 9), Row(1.005f, 1, 1, 1), 1},   // errors tie, mass decides
      {Row(1.00f, 1, 1, 1), Row(1.02f, 0, 0, 0), -1},    // 0.02 mm apart: error decides
      {Row(1, 0.0015f, 9, 9), Row(1, 0.002f, 1, 1), 1},  // masses tie, cut count decides
      {Row(1, 0, 2, 1.000f), Row(1, 0, 2, 1.005f), 0},   // tie in every slot
      {Row(1, 0, 2, 1.00f), Row(1, 0, 2, 1.02f), -1},
  };
  for (const auto& c : cases) {
    const int result = f.engine.CompareResults(c.a, c.b);
    // Only the sign counts: a positive result puts b ahead of a, as the smaller value ranks first.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

TEST(Ranking, RunOrdersRowsByTheSlots) {
  EngineFixture f;
  // The error sum adds thickness and width errors after the scaling by 1.015: "wide" gives 0.30 +
  // 4.545. "trimmed" is cut to width, which leaves only its 0.30.
  const std::vector<MaterialRecord> stock = {
      test::Plate("wide", 20, 103), test::Plate("exact", 20, 98.6f),
      test::Plate("trimmed", 20, 130), test::Plate("thick", 22, 100)};
  CutRequest request = Request(20, 100, 200);
  request.rotation = Choice::NotAllowed;
  ASSERT_EQ(f.Run(request, stock), RunOutcome::Completed);
  std::vector<std::string> byError;
  for (const AllocationResult& row : f.engine.Rows()) byError.push_back(row.productCode);
  // Error sums: trimmed 0.30, exact 0.379, thick 2.83, wide 4.845.
  EXPECT_EQ(byError, (std::vector<std::string>{"trimmed", "exact", "thick", "wide"}));

  // With the cut count left at 3, these values again name each slot once; a slot left unnamed
  // would keep its key from the run above.
  f.params.errorPriority = 4;
  f.params.remnantMassPriority = 1;
  f.params.cutAreaPriority = 2;
  ASSERT_EQ(f.Run(request, stock), RunOutcome::Completed);
  // No remnant except the two-cut's; then the smallest sawn section first.
  EXPECT_EQ(f.engine.Rows().back().productCode, "trimmed");
  EXPECT_EQ(f.engine.Rows().front().productCode, "exact");
}

}  // namespace
}  // namespace vantrel
