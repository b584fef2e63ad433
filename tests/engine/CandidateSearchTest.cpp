/*
 * Pins down which cutting plans GeneratePlans offers for a request, in what order and with what
 * dimensions, then runs the whole engine to check the machine's mass limit. Most search tests
 * switch off rotations or division methods so that a single rule decides the outcome, and reduce
 * the plans to a short string or a count. Permissions come from two sides, the request's choices
 * and the parameters' flags, and a plan needs both.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "engine/CuttingPlan.h"

namespace vantrel {
namespace {

using test::EngineFixture;
using test::Request;

// A plan as "posture:method/divisions" for compact expectations.
std::string Describe(const std::vector<CuttingPlan>& plans) {
  // "0:4/2" is posture 0, method code 4, two divisions. Plans are joined in the order generated,
  // so comparing the string checks order and number as well as content.
  std::string text;
  for (const CuttingPlan& plan : plans) {
    if (!text.empty()) text += ' ';
    text += std::to_string(plan.posture) + ":" + std::to_string(MethodCode(plan.baseMethod)) + "/" +
            std::to_string(plan.divisions);
  }
  return text;
}

TEST(CandidateSearch, FullOrderWithEveryPermission) {
  // Every dimension at least the clamp length and inside the saw window, so every group appears.
  const AllocationParams params;
  const auto plans = GeneratePlans(Request(40, 50, 60, 6), params);
  // Postures come in pairs that share a length axis: 0 and 3, 1 and 4, 2 and 5. Within a pair the
  // single cuts come first, then each division method, with one posture's counts finished before
  // the other's. Quantity 6 with at most 3 divisions gives counts 2 and 3, hence 10 plans a pair
  // and 30 in all.
  EXPECT_EQ(Describe(plans),
            "0:1/1 3:1/1 0:4/2 0:4/3 3:4/2 3:4/3 0:7/2 0:7/3 3:7/2 3:7/3 "
            "1:1/1 4:1/1 1:4/2 1:4/3 4:4/2 4:4/3 1:7/2 1:7/3 4:7/2 4:7/3 "
            "2:1/1 5:1/1 2:4/2 2:4/3 5:4/2 5:4/3 2:7/2 2:7/3 5:7/2 5:7/3");
}

TEST(CandidateSearch, PlanDimensionsFollowThePosture) {
  CutRequest request = Request(10, 20, 30, 2);
  request.machiningAllowance = 1.0f;
  AllocationParams params;
  // The padded sizes 11 and 21 lie below the default clamp length of 30, so the divisions checked
  // below would be missing without these zeros.
  params.clampLength = 0.0f;
  params.machineMinHeight = params.machineMinWidth = 0.0f;
  const auto plans = GeneratePlans(request, params);
  // Quantity 2 allows just the count 2, so posture and method identify one plan. A missing plan is
  // recorded as a failure and a default one returned, which lets the remaining checks run.
  auto find = [&](Posture posture, CuttingMethod method) {
    for (const CuttingPlan& plan : plans)
      if (plan.posture == posture && plan.baseMethod == method) return plan;
    ADD_FAILURE() << "no plan " << posture << ":" << MethodCode(method);
    return CuttingPlan{};
  };
  // Padded 11 x 21 x 31.
  const struct {
    Posture posture;
    float t, w, len;
  } singles[] = {{0, 11, 21, 31}, {1, 11, 31, 21}, {2, 31, 21, 11},
                 {3, 21, 11, 31}, {4, 21, 31, 11}, {5, 31, 11, 21}};
  for (const auto& s : singles) {
    const CuttingPlan plan = find(s.posture, CuttingMethod::SingleCut);
    EXPECT_EQ(plan, (CuttingPlan{s.t, s.w, s.len, s.posture, 1, CuttingMethod::SingleCut, 0.0f}))
        << s.posture;
  }
  const CuttingPlan width = find(0, CuttingMethod::WidthDivision);
  // Two padded pieces with one kerf between them: 1.9 + 42 = 43.9. Left as a sum in float so that
  // the exact comparison meets the same rounding.
  EXPECT_EQ(width.needWidth, 1 * 1.9f + 2 * 21.0f);
  EXPECT_EQ(width.pieceSize, 21.0f);
  const CuttingPlan thickness = find(0, CuttingMethod::ThicknessDivision);
  EXPECT_EQ(thickness.needThickness, 1 * 1.9f + 2 * 11.0f);
  EXPECT_EQ(thickness.pieceSize, 11.0f);
}

struct DivisionCase {
  int quantity;
  int maxDivisions;
  const char* widthDivisionsInPosture0;
};

TEST(CandidateSearch, DivisionCountsDivideTheQuantity) {
  // A count must be at least 2, at most maxDivisions, and divide the quantity evenly: 12 with a
  // limit of 5 gives 2, 3 and 4, but not 5. Limits of 1, 0 and -1 leave no division.
  const DivisionCase cases[] = {
      {1, 3, ""},       {6, 3, "2 3"}, {5, 3, ""}, {2, 5, "2"},
      {12, 5, "2 3 4"}, {6, 1, ""},    {6, 0, ""}, {6, -1, ""},
  };
  for (const DivisionCase& c : cases) {
    AllocationParams params;
    params.maxDivisions = c.maxDivisions;
    std::string divisions;
    for (const CuttingPlan& plan : GeneratePlans(Request(40, 50, 60, c.quantity), params)) {
      // Other postures can repeat the same counts, so one posture and one method are enough.
      if (plan.posture != 0 || plan.baseMethod != CuttingMethod::WidthDivision) continue;
      if (!divisions.empty()) divisions += ' ';
      divisions += std::to_string(plan.divisions);
    }
    EXPECT_EQ(divisions, c.widthDivisionsInPosture0) << c.quantity << " / " << c.maxDivisions;
  }
}

TEST(CandidateSearch, RotationAndFlagsSelectPostures) {
  AllocationParams params;
  // Quantity 1 rules out divisions, leaving one single cut for each permitted posture.
  CutRequest request = Request(40, 50, 60, 1);
  // Postures 0 and 3 keep the product's length as the length and differ by swapping thickness and
  // width, so they remain without rotation.
  request.rotation = Choice::NotAllowed;
  EXPECT_EQ(Describe(GeneratePlans(request, params)), "0:1/1 3:1/1");

  // Without the thickness-width swap, postures 3, 4 and 5 drop out.
  params.rotateThicknessWidth = 0;
  request.rotation = Choice::Allowed;
  EXPECT_EQ(Describe(GeneratePlans(request, params)), "0:1/1 1:1/1 2:1/1");

  params.rotateThicknessWidth = 2;  // only 1 switches a flag on
  params.rotateWidthLength = 0;
  EXPECT_EQ(Describe(GeneratePlans(request, params)), "0:1/1 2:1/1");

  // Quantity 6 would otherwise bring divisions by 2 and 3, so their absence comes from the
  // request's choice alone.
  request.equalDivision = Choice::NotAllowed;
  request.quantity = 6;
  params = AllocationParams();
  params.rotateWidthLength = params.rotateThicknessLength = 0;
  EXPECT_EQ(Describe(GeneratePlans(request, params)), "0:1/1 3:1/1");
}

TEST(CandidateSearch, MachineLengthLimitsAreInclusive) {
  AllocationParams params;
  // With all three rotations off only posture 0 is left, so the size is 1 or 0 by the length limit
  // alone.
  params.rotateThicknessWidth = params.rotateWidthLength = params.rotateThicknessLength = 0;
  EXPECT_EQ(GeneratePlans(Request(40, 50, 10.0f), params).size(), 1u);
  EXPECT_EQ(GeneratePlans(Request(40, 50, 10000.0f), params).size(), 1u);
  EXPECT_EQ(GeneratePlans(Request(40, 50, 9.9f), params).size(), 0u);
  EXPECT_EQ(GeneratePlans(Request(40, 50, 10000.1f), params).size(), 0u);
}

TEST(CandidateSearch, DivisionPreconditions) {
  AllocationParams params;
  params.rotateThicknessWidth = params.rotateWidthLength = params.rotateThicknessLength = 0;
  params.thicknessDivision = 0;
  auto widthDivisions = [&](const CutRequest& request) {
    int count = 0;
    for (const CuttingPlan& plan : GeneratePlans(request, params))
      count += plan.baseMethod == CuttingMethod::WidthDivision;
    return count;
  };
  EXPECT_EQ(widthDivisions(Request(40, 30.0f, 60, 2)), 1) << "piece equal to the clamp length";
  // Quantity 6 would allow counts 2 and 3, so zero shows that the piece size rules out both.
  EXPECT_EQ(widthDivisions(Request(40, 29.9f, 60, 6)), 0) << "piece below the clamp length";
  EXPECT_EQ(widthDivisions(Request(40, 50, 400.0f, 2)), 1)
      << "length equal to the widest saw window";
  EXPECT_EQ(widthDivisions(Request(40, 50, 400.1f, 2)), 0) << "length above it";
  EXPECT_EQ(widthDivisions(Request(12.0f, 50, 60, 2)), 0) << "block outside the saw window";

  // The thickness division alone also needs the width to fit under the saw's height.
  params.widthDivision = 0;
  params.thicknessDivision = 1;
  // Two plans are the single cut and the division by 2; just above 400 the single cut alone
  // remains.
  EXPECT_EQ(GeneratePlans(Request(40, 400.0f, 60, 2), params).size(), 2u);
  EXPECT_EQ(GeneratePlans(Request(40, 400.1f, 60, 2), params).size(), 1u);
}

TEST(MassCheck, EqualToTheLimitPassesAboveIsRejected) {
  EngineFixture f;
  f.params.density = 8.0f;
  f.params.machineMaxMass = 80.0f;  // 8 g/cm3 x 100 x 100 x 1000 mm = 80 kg exactly
  const std::vector<MaterialRecord> stock = {test::Plate("P1", 100, 100)};
  const CutRequest request = Request(100, 100, 1000);
  EXPECT_EQ(f.Run(request, stock), RunOutcome::Completed);
  EXPECT_FALSE(f.engine.Rows().empty());
  EXPECT_TRUE(f.sink.shown.empty());

  CutRequest padded = request;
  // Padded to 150 x 150 x 1050 mm the block would weigh 189 kg, far above the limit, so passing
  // shows that the allowance is left out.
  padded.machiningAllowance = 50.0f;  // the machine check weighs the unpadded product
  EXPECT_EQ(f.Run(padded, stock), RunOutcome::Completed);
  EXPECT_TRUE(f.sink.shown.empty());

  // Just below the product's 80 kg, with the request that passed before, so the limit alone causes
  // the rejection.
  f.params.machineMaxMass = 79.9f;
  EXPECT_EQ(f.Run(request, stock), RunOutcome::Rejected);
  EXPECT_TRUE(f.engine.Rows().empty()) << "the rows of the earlier run are discarded";
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].first, MessageIcon::Warning);
  EXPECT_EQ(f.sink.shown[0].second, "切断機で加工できません。");
}

}  // namespace
}  // namespace vantrel
