/*
 * Holds the indexed record stock against a plain pass over the same records and requires the same
 * rows in the same order. Random records with odd sizes, shapes, grades and missing codes go
 * through two engines with equal parameters, one for each stock, and the rows are compared field
 * by field. Smaller tests cover a grade key that makes several spellings one grade, and a grade
 * that no record has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <random>

#include "EngineTestSupport.h"
#include "engine/PlanMatcher.h"

namespace vantrel {
namespace {

using test::EngineFixture;

// The plain pass over every record, grade and code first: what the indexed
// stock must be indistinguishable from.
class PlainStock : public StockSource {
 public:
  explicit PlainStock(const std::vector<MaterialRecord>& records) : records_(records) {}
  bool Open(std::string_view grade) override {
    grade_ = grade;
    return true;
  }
  // The plan is ignored and each record of the grade that has a code is offered, in list order, so
  // the matcher alone decides. An index may use the plan to skip records, but only those the
  // matcher would refuse.
  bool EvaluatePlan(const CuttingPlan&, PlanMatcher& matcher) override {
    for (const MaterialRecord& r : records_) {
      if (r.productCode.empty() || r.grade.view() != grade_) continue;
      matcher.Consider({r.thickness, r.width, r.shape, r.productCode.view()});
    }
    return true;
  }

 private:
  // Held by reference, so the records must outlive the stock.
  const std::vector<MaterialRecord>& records_;
  // An owned copy, because it is compared after Open has returned, when the caller's view may no
  // longer be valid.
  std::string grade_;
};

std::vector<MaterialRecord> RandomMaster(std::mt19937& random, int count) {
  // The last four sizes are awkward for an index ordered by size: negative, zero, infinite, and
  // NaN, which compares false with every number and so has no place in the order.
  const float sizes[] = {9.0f,
                         12.5f,
                         19.8f,
                         20.0f,
                         22.0f,
                         25.0f,
                         40.0f,
                         60.0f,
                         85.0f,
                         100.0f,
                         101.0f,
                         102.0f,
                         105.0f,
                         110.0f,
                         115.0f,
                         130.0f,
                         150.0f,
                         204.0f,
                         250.0f,
                         -20.0f,
                         0.0f,
                         std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
  // The third grade differs from the first only by a trailing space and counts as a grade of its
  // own.
  const char* grades[] = {"SS400", "S45C", "SS400 "};
  std::uniform_int_distribution<int> size(0, std::size(sizes) - 1), grade(0, 2), shape(0, 6);
  std::vector<MaterialRecord> master;
  for (int i = 0; i < count; ++i) {
    // Every 17th record, starting with the first, has no code and must give no row. The other
    // codes are unique, so a differing row can be traced to its record.
    const std::string code = i % 17 == 0 ? "" : "M" + std::to_string(i);
    // The order in which these arguments draw from the generator is up to the compiler, so one
    // seed can give different records elsewhere. The comparison still holds, as both stocks read
    // the same list.
    master.push_back(test::Material(code, grades[grade(random)], shape(random), sizes[size(random)],
                                    sizes[size(random)]));
  }
  return master;
}

void ExpectSameRows(const std::vector<AllocationResult>& a,
                    const std::vector<AllocationResult>& b) {
  // Stops before the loop can index past the shorter list. It leaves only this helper, so the
  // caller goes on with its next setting.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].productCode, b[i].productCode) << i;
    EXPECT_EQ(a[i].posture, b[i].posture) << i;
    EXPECT_EQ(a[i].method, b[i].method) << i;
    EXPECT_EQ(a[i].divisions, b[i].divisions) << i;
    EXPECT_EQ(a[i].materialText, b[i].materialText) << i;
    // Exact equality is meant: both engines do the same arithmetic on the same record, so even the
    // last bit should agree.
    EXPECT_EQ(a[i].cutArea, b[i].cutArea) << i;
  }
}

TEST(RecordStock, GivesExactlyTheRowsOfAPlainPass) {
  std::mt19937 random(20261215);
  const std::vector<MaterialRecord> master = RandomMaster(random, 3000);
  struct Setting {
    float tolerance;
    int quantity;
    float thickness, width, length;
  } settings[] = {{1.5f, 6, 20, 50, 200}, {1.5f, 1, 20, 100, 200},   {0.0f, 4, 40, 50, 100},
                  {25.0f, 6, 20, 50, 60}, {-150.0f, 2, 20, 50, 200}, {-100.0f, 1, 20, 100, 200}};
  // The tolerance is a percentage: -100 makes the factor 0, and -150 makes it -0.5, which turns
  // the order of sizes round, so that a larger stored size becomes the smaller one.
  for (const Setting& s : settings) {
    EngineFixture indexed, plain;
    indexed.params.dimensionTolerance = plain.params.dimensionTolerance = s.tolerance;
    const CutRequest request = test::Request(s.thickness, s.width, s.length, s.quantity);
    RecordStock stock(master);
    PlainStock reference(master);
    ASSERT_EQ(indexed.engine.Run(request, indexed.params, stock), RunOutcome::Completed);
    ASSERT_EQ(plain.engine.Run(request, plain.params, reference), RunOutcome::Completed);
    SCOPED_TRACE(s.tolerance);
    // Two empty lists would agree without proving anything, so settings with an ordinary tolerance
    // must give more than ten rows.
    if (s.tolerance >= 0.0f) {
      EXPECT_GT(indexed.engine.Rows().size(), 10u);
    }
    ExpectSameRows(indexed.engine.Rows(), plain.engine.Rows());
  }
}

TEST(RecordStock, AGradeKeyMakesSpellingsWithOneKeyOneGrade) {
  // Upper case stands in for any form that makes two spellings equal.
  const RecordStock::GradeKey upper = [](std::string_view grade) {
    std::string key(grade);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
  };
  const std::vector<MaterialRecord> records = {
      test::Material("A", "ss400", ShapeCode::Plate, 20, 100),
      test::Material("B", "SS400", ShapeCode::Plate, 20, 100),
      test::Material("C", "S45C", ShapeCode::Plate, 20, 100)};
  const auto codes = [&](std::string_view grade, RecordStock::GradeKey key) {
    EngineFixture f;
    RecordStock stock(records, key);
    CutRequest request = test::Request(20, 100, 200);
    request.grade = grade;
    EXPECT_EQ(f.engine.Run(request, f.params, stock), RunOutcome::Completed);
    std::vector<std::string> found;
    for (const AllocationResult& row : f.engine.Rows()) found.push_back(row.productCode);
    // Sorted because this test asks which records were found, not how they rank.
    std::sort(found.begin(), found.end());
    return found;
  };
  // The key turns the request and the first two records into SS400. Without a key the spelling
  // must match exactly, and no record is spelt Ss400.
  EXPECT_EQ(codes("Ss400", upper), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(codes("ss400", nullptr), std::vector<std::string>{"A"});
  EXPECT_TRUE(codes("Ss400", nullptr).empty());
}

TEST(RecordStock, UnknownGradeGivesNoRows) {
  EngineFixture f;
  CutRequest request = test::Request(20, 100, 200);
  request.grade = "SUS304";
  // A grade without records is an empty result here, not a failure, whereas the device stock stops
  // the run when the grade has no database.
  EXPECT_EQ(f.Run(request, {test::Plate("A", 20, 100)}), RunOutcome::Completed);
  EXPECT_TRUE(f.engine.Rows().empty());
}

}  // namespace
}  // namespace vantrel
