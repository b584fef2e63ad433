/*
 * Checks which rows the engine gives for hand-picked materials: the cutting method and remnant of
 * a single cut, the limits for a width cut in two, the order of rows and the comparison of grades.
 * The cases run a whole engine and read its rows instead of asking the matcher directly. Two
 * further tests cover a stock that fails part way and a limit on the number of rows.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EngineTestSupport.h"
#include "engine/PlanMatcher.h"

namespace vantrel {
namespace {

using test::EngineFixture;
using test::Material;
using test::Request;

// The row a single material gives for the straight single cut of a 20 x 100 x 200 product.
std::optional<AllocationResult> StraightRow(const MaterialRecord& material,
                                            const CutRequest& request = Request(20, 100, 200)) {
  EngineFixture f;
  f.Run(request, {material});
  // A run can also give rows for turned postures of the same material; those are passed over, so
  // an empty result speaks for posture 0 only.
  for (const AllocationResult& row : f.engine.Rows())
    if (row.posture == 0) return row;
  return std::nullopt;
}

struct MatchCase {
  const char* what;
  MaterialRecord material;
  std::optional<CuttingMethod> method;  // none: no row
  // Compared only when a method is expected; the cases without a row leave it at 0.
  float remnant;
};

TEST(Matching, DecidesTheCuttingMethod) {
  using enum CuttingMethod;
  // Stock sizes are scaled by 1.015 before they are compared: 19.6 becomes 19.894 and falls short
  // of 20, while 19.8 becomes 20.097 and passes. Width 130 becomes 131.95, and taking off 100 for
  // the product and 1.9 for the cut leaves the remnant of 30.05. Width 106 leaves just 5.69 the
  // same way, too short to cut off.
  const MatchCase cases[] = {
      {"fits as it is", test::Plate("A", 20, 100), SingleCut, 0.0f},
      {"wider: width two-cut", test::Plate("B", 20, 130), WidthTwoCut, 30.05f},
      {"too wide for a two-cut", test::Plate("C", 20, 160), {}, 0},
      {"thinner than needed after tolerance", test::Plate("D", 19.6f, 100), {}, 0},
      {"just thick enough after tolerance", test::Plate("E", 19.8f, 100), SingleCut, 0},
      {"thicker: thickness two-cut", test::Plate("F", 60, 100), ThicknessTwoCut, 39.0f},
      {"thickness remnant shorter than the clamp", test::Plate("G", 40, 100), {}, 0},
      {"too wide and too thick at once", test::Plate("H", 60, 130), {}, 0},
      {"width remnant below the shortest cut", test::Plate("I", 20, 106), {}, 0},
      {"square bar", Material("J", "SS400", ShapeCode::SquareBar, 20, 100), SingleCut, 0},
      {"round bar never", Material("K", "SS400", ShapeCode::RoundBar, 20, 100), {}, 0},
      {"round pipe never", Material("L", "SS400", ShapeCode::RoundPipe, 20, 100), {}, 0},
      {"square pipe never", Material("M", "SS400", ShapeCode::SquarePipe, 20, 100), {}, 0},
      {"unknown shape never", Material("N", "SS400", 6, 20, 100), {}, 0},
      {"empty product code", Material("", "SS400", ShapeCode::Plate, 20, 100), {}, 0},
      {"grade differs in case", Material("O", "ss400", ShapeCode::Plate, 20, 100), {}, 0},
      {"grade with a trailing space", Material("P", "SS400 ", ShapeCode::Plate, 20, 100), {}, 0},
  };
  for (const MatchCase& c : cases) {
    const auto row = StraightRow(c.material);
    if (!c.method) {
      EXPECT_FALSE(row) << c.what;
      continue;
    }
    // The lines below dereference row, so this has to be an ASSERT; when it fails, the remaining
    // cases are not tried.
    ASSERT_TRUE(row) << c.what;
    EXPECT_EQ(row->method, c.method) << c.what;
    EXPECT_NEAR(row->remnantSize, c.remnant, 1e-3) << c.what;
  }
}

TEST(Matching, DivisionWidensTheMarginButNotTheRemnantMaximum) {
  // Width 50 in two pieces needs 101.9; each piece may be one margin wider.
  const CutRequest request = Request(20, 50, 200, 4);
  // An empty result means no two-piece row in posture 0; the run may still have given rows with
  // other divisions.
  auto methodFor = [&](float width) -> std::optional<CuttingMethod> {
    EngineFixture f;
    f.Run(request, {test::Plate("A", 20, width)});
    for (const AllocationResult& row : f.engine.Rows())
      if (row.posture == 0 && row.divisions == 2) return row.method;
    return std::nullopt;
  };
  EXPECT_EQ(methodFor(110.0f), CuttingMethod::WidthDivision);  // 111.65 <= 101.9 + 2 x 5
  // Trimming costs another cut of 1.9: width 111 leaves 112.665 - 101.9 - 1.9 = 8.865, while width
  // 115 below leaves 12.925, enough for a strip.
  EXPECT_EQ(methodFor(111.0f),
            std::nullopt);  // 112.665: too wide, and its strip would be shorter than 10
  EXPECT_EQ(methodFor(115.0f),
            CuttingMethod::WidthDivisionWidthTwoCut);  // 116.725 is trimmed by a width two-cut
  EXPECT_EQ(methodFor(150.0f), std::nullopt);          // 152.25 > 101.9 + 50
}

TEST(Matching, RowsComeInStockOrderWithinTheGrade) {
  EngineFixture f;
  f.params.errorPriority = f.params.remnantMassPriority = 0;  // no ranking: keep stock order
  f.params.cutCountPriority = f.params.cutAreaPriority = 0;
  // The 101 plate has a larger size error than the two 100 plates, so ranking by error would put
  // it last; finding it in the middle shows that stock order was kept.
  const std::vector<MaterialRecord> stock = {
      test::Plate("first", 20, 100), Material("other", "S45C", ShapeCode::Plate, 20, 100),
      test::Plate("second", 20, 101), test::Plate("third", 20, 100)};
  CutRequest request = Request(20, 100, 200);
  // Turned postures could list the same plate again and upset the exact list expected below.
  request.rotation = Choice::NotAllowed;
  ASSERT_EQ(f.Run(request, stock), RunOutcome::Completed);
  std::vector<std::string> codes;
  for (const AllocationResult& row : f.engine.Rows()) codes.push_back(row.productCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(Matching, GradeIsComparedByteForByte) {
  EngineFixture f;
  const std::string cp932Grade = "\x88\xea\x94\xca";  // two double-byte characters
  // Grade B is grade A without its last byte, so a comparison of the common prefix alone would
  // wrongly take it.
  const std::vector<MaterialRecord> stock = {
      Material("A", cp932Grade, ShapeCode::Plate, 20, 100),
      Material("B", "\x88\xea\x94", ShapeCode::Plate, 20, 100)};
  CutRequest request = Request(20, 100, 200);
  request.grade = cp932Grade;
  request.rotation = Choice::NotAllowed;
  ASSERT_EQ(f.Run(request, stock), RunOutcome::Completed);
  ASSERT_EQ(f.engine.Rows().size(), 1u);
  EXPECT_EQ(f.engine.Rows()[0].productCode, "A");
  EXPECT_EQ(f.engine.Rows()[0].materialText, cp932Grade + " 板 20.0x100.0");
}

// A stock that fails like a device database can.
class FailingStock : public StockSource {
 public:
  FailingStock(bool openFails, int failAtPlan) : openFails_(openFails), failAtPlan_(failAtPlan) {}
  bool Open(std::string_view) override { return !openFails_; }
  bool EvaluatePlan(const CuttingPlan&, PlanMatcher& matcher) override {
    // Plans are counted from 0, so -1 matches none and no plan fails.
    if (plans_++ == failAtPlan_) return false;
    matcher.Consider({20, 100, ShapeCode::Plate, "A"});
    return true;
  }
  void Close() override { closed = true; }
  bool closed = false;

 private:
  bool openFails_;
  int failAtPlan_;
  int plans_ = 0;
};

TEST(Matching, StockFailureStopsTheRunAndShowsNoRows) {
  EngineFixture f;
  // Plans 0 and 1 are each offered a plate of the requested size before plan 2 fails, so the run
  // has to discard what it had collected.
  FailingStock failing(false, 2);
  EXPECT_EQ(f.engine.Run(Request(20, 100, 200), f.params, failing), RunOutcome::Stopped);
  EXPECT_TRUE(f.engine.Rows().empty());
  EXPECT_TRUE(failing.closed);

  FailingStock unopened(true, -1);
  EXPECT_EQ(f.engine.Run(Request(20, 100, 200), f.params, unopened), RunOutcome::Stopped);
  EXPECT_TRUE(f.engine.Rows().empty());
  // This engine has not completed a run, so its slots still hold their initial value.
  EXPECT_EQ(f.engine.SortSlots()[0], RankKey::None) << "a stopped run does not rank";
}

TEST(Matching, RowsThatCannotGrowKeepThoseCollected) {
  EngineFixture f;
  // Five equal plates fit, but there is room for two rows. The run keeps those, reports the error
  // once and still counts as completed.
  f.engine.SetRowLimit(2);
  const std::vector<MaterialRecord> stock(5, test::Plate("A", 20, 100));
  EXPECT_EQ(f.Run(Request(20, 100, 200), stock), RunOutcome::Completed);
  EXPECT_EQ(f.engine.Rows().size(), 2u);
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].first, MessageIcon::Error);
  EXPECT_EQ(f.sink.shown[0].second, "realloc error has occurred!");
}

}  // namespace
}  // namespace vantrel
