/*
 * Checks the search for the first pair of conflicting records and the message built for it. A
 * table of hand-made lists fixes the rules and the wording, one test covers float corner cases,
 * and a random test compares FindFirstDuplicate with PlainScan, a direct double loop over the
 * records. A pair conflicts by equal product code or by equal grade, shape, thickness and width;
 * records without a code are passed over. The smallest first index wins, then the smallest second,
 * and within one pair the code is tested before the material.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "master/document/ConsistencyCheck.h"
#include "support/MasterFixtures.h"

namespace vantrel {
namespace {

using test::Row;
using Kind = DuplicatePair::Kind;

// One list of records with the indexes the search must report. Empty first and second mean that no
// pair may be found, and the message is then not compared.
struct CheckCase {
  const char* what;
  std::vector<MaterialRecord> rows;
  std::optional<std::size_t> first, second;
  const char* message;
};

TEST(ConsistencyCheck, FirstPairAndItsMessage) {
  const CheckCase cases[] = {
      {"clean", {Row("A", "SS400", 3, 12, 100), Row("B", "SS400", 3, 12, 101)}, {}, {}, ""},
      {"same code, other grade",
       {Row("X", "SS400", 3, 1, 1), Row("A", "SS400", 3, 12, 100), Row("A", "S45C", 2, 5, 5)},
       1,
       2,
       "商品コード A が複数存在します。"},
      {"two plates under different codes",
       {Row("A", "SS400", 3, 12, 100), Row("B", "SS400", 3, 12, 100)},
       0,
       1,
       "SS400 板 12.0x100.0 が複数存在します。"},
      {"square bar by its width",
       {Row("A", "S45C", 2, 9, 50), Row("B", "S45C", 2, 9, 50)},
       0,
       1,
       "S45C 角 50.0 が複数存在します。"},
      {"pipes are reported as round",
       {Row("A", "STK", 5, 3.2f, 60.5f), Row("B", "STK", 5, 3.2f, 60.5f)},
       0,
       1,
       "STK 丸 60.5 が複数存在します。"},
      {"shape without a name",
       {Row("A", "G", 9, 3, 4), Row("B", "G", 9, 3, 4)},
       0,
       1,
       "G 3.0x4.0 が複数存在します。"},
      {"round bars of other thickness",
       {Row("A", "S45C", 1, 20, 20), Row("B", "S45C", 1, 21, 20)},
       {},
       {},
       ""},
      {"empty codes take no part", {Row("", "G", 3, 1, 1), Row("", "G", 3, 1, 1)}, {}, {}, ""},
      {"smallest first index wins over an earlier second",
       {Row("A", "G", 3, 1, 1), Row("B", "G", 3, 2, 2), Row("B", "G", 3, 3, 3),
        Row("A", "G", 3, 4, 4)},
       0,
       3,
       "商品コード A が複数存在します。"},
      {"nearest second; code checked before material",
       {Row("A", "G", 3, 1, 1), Row("B", "G", 3, 1, 1), Row("A", "G", 3, 5, 5)},
       0,
       1,
       "G 板 1.0x1.0 が複数存在します。"},
      {"code and material both equal",
       {Row("A", "G", 3, 1, 1), Row("A", "G", 3, 1, 1)},
       0,
       1,
       "商品コード A が複数存在します。"},
      {"grade differs in case",
       {Row("A", "ss400", 3, 1, 1), Row("B", "SS400", 3, 1, 1)},
       {},
       {},
       ""},
  };
  for (const CheckCase& c : cases) {
    const auto pair = FindFirstDuplicate(c.rows);
    ASSERT_EQ(pair.has_value(), c.first.has_value()) << c.what;
    // Nothing to dereference here: the assertion above has shown that the case expects no pair
    // either.
    if (!pair) continue;
    EXPECT_EQ(pair->first, *c.first) << c.what;
    EXPECT_EQ(pair->second, *c.second) << c.what;
    // The kind found decides between the code wording and the material wording, and the text is
    // built from the earlier record of the pair.
    EXPECT_EQ(DuplicateMessage(c.rows[pair->first], pair->kind), c.message) << c.what;
  }
}

// Material sizes compare as floats, so 0.0 and -0.0 match although their bits differ, while NaN
// differs even from itself. A search that hashes or sorts the sizes has to keep both properties.
TEST(ConsistencyCheck, NegativeZeroEqualsZeroAndNanEqualsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(
      FindFirstDuplicate(std::vector{Row("A", "G", 3, 0.0f, 1), Row("B", "G", 3, -0.0f, 1)}));
  EXPECT_FALSE(FindFirstDuplicate(std::vector{Row("A", "G", 3, nan, 1), Row("B", "G", 3, nan, 1)}));
}

// The rule as stated, pair by pair: for each record with a code, each later
// record with a code; a shared code first, then a shared material.
std::optional<DuplicatePair> PlainScan(std::span<const MaterialRecord> records) {
  // Going through i first and j second sets the priority of the result: with conflicts at (0, 3)
  // and (1, 2) this returns (0, 3).
  for (std::size_t i = 0; i < records.size(); ++i) {
    const MaterialRecord& a = records[i];
    if (a.productCode.empty()) continue;
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      const MaterialRecord& b = records[j];
      if (b.productCode.empty()) continue;
      if (a.productCode == b.productCode) return DuplicatePair{i, j, Kind::ProductCode};
      if (a.grade == b.grade && a.shape == b.shape && a.thickness == b.thickness &&
          a.width == b.width)
        return DuplicatePair{i, j, Kind::Material};
    }
  }
  return std::nullopt;
}

TEST(ConsistencyCheck, FindsTheSamePairAsAPlainScanOnRandomMasters) {
  std::mt19937 random(20240613);
  auto pick = [&](std::size_t count) {
    // The upper bound is inclusive, so count must be at least 1; 0 - 1 would wrap to the largest
    // size_t.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> sizes = {0.0f, -0.0f, 12.0f, 12.5f, 100.0f, nan};
  const std::vector<std::string> grades = {"SS400", "S45C", "ss400"};
  // Shape 3 is listed twice and so is drawn twice as often as the others.
  const std::vector<int> shapes = {1, 2, 3, 3, 5, 9};
  int withPair = 0;
  for (int master = 0; master < 2000; ++master) {
    // Few distinct codes make shared codes likely; many make shared materials decide.
    const std::size_t count = pick(31);
    // The range is 1 to 2 * count + 1, so pick(codes) below never receives 0; a list of 30 draws
    // from between 1 and 61 codes.
    const std::size_t codes = 1 + pick(2 * count + 1);
    std::vector<MaterialRecord> rows;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string code = pick(8) == 0 ? "" : "P" + std::to_string(pick(codes));
      rows.push_back(Row(code, grades[pick(grades.size())], shapes[pick(shapes.size())],
                         sizes[pick(sizes.size())], sizes[pick(sizes.size())]));
    }
    const auto expected = PlainScan(rows);
    const auto found = FindFirstDuplicate(rows);
    ASSERT_EQ(found.has_value(), expected.has_value()) << "master " << master;
    if (!expected) continue;
    ++withPair;
    EXPECT_EQ(found->first, expected->first) << "master " << master;
    EXPECT_EQ(found->second, expected->second) << "master " << master;
    EXPECT_EQ(found->kind, expected->kind) << "master " << master;
  }
  // Both outcomes are well represented, so neither side of the search goes untried.
  EXPECT_GT(withPair, 500);
  EXPECT_LT(withPair, 1900);
}

}  // namespace
}  // namespace vantrel
