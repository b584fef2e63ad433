/*
 * Runs short lists of material rows through FindFirstDuplicate and checks the pair it returns,
 * then passes the first row of that pair to DuplicateMessage and checks the text. Two rows match
 * either by product code or by material, meaning grade, shape, thickness and width together. The
 * table holds the rules on order and wording, and a second test holds those on comparing floats.
 */
#include <gtest/gtest.h>

#include "MasterFixtures.h"
#include "desktop/model/ConsistencyCheck.h"

namespace vantrel {
namespace {

using test::Row;
using Kind = DuplicatePair::Kind;

// first and second are either both set or both empty. When they are empty no duplicate is
// expected, and message is not compared.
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
    // The smallest first index decides, not the pair completed soonest. With codes A, B, B, A the
    // answer is 0 and 3, although 1 and 2 also match.
    const auto pair = FindFirstDuplicate(c.rows);
    // ASSERT, not EXPECT: a mismatch must end the test here, because the lines below dereference
    // both optionals.
    ASSERT_EQ(pair.has_value(), c.first.has_value()) << c.what;
    if (!pair) continue;
    EXPECT_EQ(pair->first, *c.first) << c.what;
    EXPECT_EQ(pair->second, *c.second) << c.what;
    EXPECT_EQ(DuplicateMessage(c.rows[pair->first], pair->kind), c.message) << c.what;
  }
}

// Floats are compared by value, not by their bits: 0.0f and -0.0f differ in the sign bit yet
// match, while two NaN with the same bits do not.
TEST(ConsistencyCheck, NegativeZeroEqualsZeroAndNanEqualsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(
      FindFirstDuplicate(std::vector{Row("A", "G", 3, 0.0f, 1), Row("B", "G", 3, -0.0f, 1)}));
  EXPECT_FALSE(FindFirstDuplicate(std::vector{Row("A", "G", 3, nan, 1), Row("B", "G", 3, nan, 1)}));
}

}  // namespace
}  // namespace vantrel
