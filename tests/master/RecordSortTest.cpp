#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "master/document/RecordSort.h"
#include "support/MasterFixtures.h"

namespace vantrel {
namespace {

using test::Codes;
using test::Row;

SortPriorities Priorities(std::initializer_list<std::pair<const char*, int>> entries) {
  SortPriorities priorities;
  std::size_t i = 0;
  for (const auto& [name, order] : entries)
    priorities[i++] = {text::Utf8ToCp932(name).value(), order};
  return priorities;
}

TEST(RecordSort, DefaultPrioritiesAreTheFourKeysAscending) {
  const SortPriorities defaults = DefaultSortPriorities();
  EXPECT_EQ(text::Cp932ToUtf8Lossy(defaults[0].name), "商品コード");
  EXPECT_EQ(text::Cp932ToUtf8Lossy(defaults[2].name), "厚み／高さ");
  EXPECT_EQ(defaults[2].name.size(), 10u);
  EXPECT_EQ(KeyForName(defaults[3].name), RecordSortKey::Width);
  for (const SortPriority& p : defaults) EXPECT_EQ(p.order, 0);
}

TEST(RecordSort, ThicknessDescendingComparesTheTenthsTheListShows) {
  std::vector<MaterialRecord> rows = {
      Row("a", "SS400", 3, 12.5f, 100), Row("b", "SS400", 3, 20.0f, 100),
      Row("c", "SS400", 3, 12.54f, 50), Row("d", "SS400", 3, 12.51f, 60),
      Row("e", "SS400", 3, 12.55f, 10)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 1}, {"幅／径", 0}, {"x", 0}, {"x", 0}}));
  // 12.5, 12.51 and 12.54 all show as 12.5: the width decides among them.
  // 12.55 (12.5500002 in single precision) shows as 12.6.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
}

TEST(RecordSort, ValuesJustBelowATenthSortWithTheTenthTheyShowAs) {
  // 6.6 is held as 6.5999999 and 12.2 as 12.1999998: cut off, they would sort
  // with 6.5 and 12.1, and the width, ordered the other way, would mix them.
  std::vector<MaterialRecord> rows = {Row("6.6a", "G", 3, 6.6f, 1),  Row("6.5a", "G", 3, 6.5f, 2),
                                      Row("12.2", "G", 3, 12.2f, 1), Row("12.1", "G", 3, 12.1f, 2),
                                      Row("6.6b", "G", 3, 6.6f, 3),  Row("6.5b", "G", 3, 6.5f, 4)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 0}, {"幅／径", 1}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Codes(rows),
            (std::vector<std::string>{"6.5b", "6.5a", "6.6b", "6.6a", "12.1", "12.2"}));
  // The width key alike, descending.
  for (MaterialRecord& row : rows) std::swap(row.thickness, row.width);
  sorter.Sort(rows, Priorities({{"幅／径", 1}, {"厚み／高さ", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Codes(rows),
            (std::vector<std::string>{"12.2", "12.1", "6.6a", "6.6b", "6.5a", "6.5b"}));
}

TEST(RecordSort, DimensionsCompareAsTheyShowWithOneDecimal) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float a, b;
    int order;  // of a against b
  } cases[] = {
      {6.6f, 6.5f, 1},                                // 6.5999999
      {12.2f, 12.1f, 1},                              // 12.1999998
      {12.51f, 12.54f, 0},                            // 12.5 both
      {12.54f, 12.55f, -1},                           // 12.5 and 12.6
      {0.25f, 0.2f, 0},                               // an exact tie rounds to even: 0.2
      {0.75f, 0.8f, 0},                               // and 0.8
      {-0.25f, -0.2f, 0},                             // and -0.2
      {0.35f, 0.3f, 0},                               // 0.3499999
      {-0.04f, 0.04f, 0},                             // -0.0 and 0.0
      {-0.05f, 0.05f, -1},                            // -0.1 and 0.1
      {-0.15f, -0.05f, -1},                           // -0.2 and -0.1
      {1e10f, 2e10f, -1},                             // far beyond 32 bits, still apart
      {std::numeric_limits<float>::max(), 1e38f, 1},  // beyond 2^52 tenths
      {nan, 0.0f, 0},                                 // a damaged value sorts as 0
  };
  const SortPriorities byThickness = Priorities({{"厚み／高さ", 0}, {"", 0}, {"", 0}, {"", 0}});
  RecordSorter sorter;
  const RecordSorter::ResolvedKeys keys = sorter.Resolve(byThickness);
  for (const auto& c : cases) {
    const int order = RecordSorter::Compare(Row("a", "G", 3, c.a, 0), Row("b", "G", 3, c.b, 0),
                                            keys, byThickness);
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
  }
}

TEST(RecordSort, TenthsComeFromTheStoredValueNotARoundedProduct) {
  // 1.15 is stored as 1.14999998..., ten times that is 11.4999998...: shown as
  // 1.1. A product rounded to single precision first would become 11.5 exactly,
  // round to 12 and put 1.15 with 1.2 regardless of the width.
  static_assert(1.15f < 1.15);
  std::vector<MaterialRecord> rows = {Row("a", "SS400", 3, 1.15f, 200),
                                      Row("b", "SS400", 3, 1.1f, 100),
                                      Row("c", "SS400", 3, 1.2f, 50)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 0}, {"幅／径", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"b", "a", "c"}));

  // Widths alike: 0.35 (stored just below) shows as 0.3, not as 0.4.
  const RecordSorter::ResolvedKeys byWidth = {RecordSortKey::Width, RecordSortKey::None,
                                              RecordSortKey::None, RecordSortKey::None};
  const SortPriorities ascending = DefaultSortPriorities();
  EXPECT_EQ(RecordSorter::Compare(Row("x", "G", 3, 1, 0.35f), Row("y", "G", 3, 1, 0.3f), byWidth,
                                  ascending),
            0);
  EXPECT_LT(RecordSorter::Compare(Row("x", "G", 3, 1, 0.35f), Row("y", "G", 3, 1, 0.4f), byWidth,
                                  ascending),
            0);
}

TEST(RecordSort, TextsCompareAsUnsignedShiftJisBytes) {
  std::vector<MaterialRecord> rows = {Row("1", "鋼", 3, 1, 1), Row("2", "カナ", 3, 1, 1),
                                      Row("3", "s45c", 3, 1, 1), Row("4", "S45C", 3, 1, 1),
                                      Row("5", "S45", 3, 1, 1)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"鋼種", 0}, {"", 0}, {"", 0}, {"", 0}}));
  // Prefix first, capitals before small letters, Latin before kana before kanji.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST(RecordSort, EqualExactlyWhenTheListShowsTheSameText) {
  // Every hundredth from -30 to 30 and the floats on either side of it, each
  // against its neighbours, compared with what "%3.1f" prints.
  const SortPriorities byWidth = Priorities({{"幅／径", 0}, {"", 0}, {"", 0}, {"", 0}});
  RecordSorter sorter;
  const RecordSorter::ResolvedKeys keys = sorter.Resolve(byWidth);
  auto shown = [](float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(value));
    return std::string(text == std::string_view("-0.0") ? "0.0" : text);
  };
  std::vector<float> values;
  for (int i = -3000; i <= 3000; ++i) {
    const float value = static_cast<float>(i) / 100.0f;
    values.insert(values.end(), {std::nextafter(value, -1e9f), value, std::nextafter(value, 1e9f)});
  }
  for (std::size_t i = 1; i < values.size(); ++i) {
    const float a = values[i - 1], b = values[i];
    const int order =
        RecordSorter::Compare(Row("a", "G", 3, 0, a), Row("b", "G", 3, 0, b), keys, byWidth);
    ASSERT_EQ(order == 0, shown(a) == shown(b)) << a << " / " << b;
    ASSERT_LE(order, 0) << a << " / " << b;
  }
}

TEST(RecordSort, NegativeTenthsRoundAsShown) {
  std::vector<MaterialRecord> rows = {Row("a", "G", 3, -0.05f, 2), Row("b", "G", 3, 0.05f, 1),
                                      Row("c", "G", 3, -0.15f, 0), Row("d", "G", 3, -0.04f, 0),
                                      Row("e", "G", 3, 0.04f, -1)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 0}, {"幅／径", 0}, {"", 0}, {"", 0}}));
  // -0.2, -0.1, then -0.0 and 0.0 as one value (the width decides), then 0.1.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"c", "a", "e", "d", "b"}));
}

TEST(RecordSort, UnknownNameKeepsThePreviousKeyOfThisRun) {
  RecordSorter sorter;
  const auto unknownFirst = Priorities({{"どれでもない", 0}, {"商品コード", 1}, {"", 0}, {"", 0}});
  EXPECT_EQ(sorter.Resolve(unknownFirst)[0], RecordSortKey::None);  // takes no part yet
  sorter.Resolve(Priorities({{"鋼種", 0}, {"商品コード", 0}, {"", 0}, {"", 0}}));
  const auto keys = sorter.Resolve(unknownFirst);
  EXPECT_EQ(keys[0], RecordSortKey::Grade);
  EXPECT_EQ(keys[1], RecordSortKey::ProductCode);

  std::vector<MaterialRecord> rows = {Row("a", "G2", 3, 1, 1), Row("b", "G1", 3, 1, 1),
                                      Row("c", "G1", 3, 1, 1)};
  sorter.Sort(rows, unknownFirst);  // grade ascending, then code descending
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(RecordSort, OrderOtherThanOneIsAscending) {
  std::vector<MaterialRecord> rows = {Row("b", "G", 3, 1, 1), Row("a", "G", 3, 1, 1)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"商品コード", 7}, {"", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace vantrel
