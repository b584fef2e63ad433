#include <gtest/gtest.h>

#include "MasterFixtures.h"
#include "desktop/model/RecordSort.h"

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

TEST(RecordSort, ThicknessDescendingComparesWholeTenths) {
  std::vector<MaterialRecord> rows = {
      Row("a", "SS400", 3, 12.5f, 100), Row("b", "SS400", 3, 20.0f, 100),
      Row("c", "SS400", 3, 12.55f, 50), Row("d", "SS400", 3, 12.51f, 60)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 1}, {"幅／径", 0}, {"x", 0}, {"x", 0}}));
  // 12.5, 12.51 and 12.55 share their tenths: the width decides among them.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST(RecordSort, TenthsComeFromTheStoredValueNotARoundedProduct) {
  // 12.7 is stored as 12.69999980..., ten times that is 126.9999980...: 126 whole
  // tenths, the same as 12.65. A product rounded to single precision first would
  // become 127.0 and put 12.7 after 12.65 regardless of the width.
  static_assert(12.7f < 12.7);
  std::vector<MaterialRecord> rows = {Row("a", "SS400", 3, 12.65f, 200),
                                      Row("b", "SS400", 3, 12.7f, 100)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 0}, {"幅／径", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"b", "a"}));

  // Widths alike: 0.7 (stored just below) shares its tenths with 0.65, not with 0.75.
  const RecordSorter::ResolvedKeys byWidth = {RecordSortKey::Width, RecordSortKey::None,
                                              RecordSortKey::None, RecordSortKey::None};
  const SortPriorities ascending = DefaultSortPriorities();
  EXPECT_EQ(RecordSorter::Compare(Row("x", "G", 3, 1, 0.7f), Row("y", "G", 3, 1, 0.65f), byWidth,
                                  ascending),
            0);
  EXPECT_LT(RecordSorter::Compare(Row("x", "G", 3, 1, 0.7f), Row("y", "G", 3, 1, 0.75f), byWidth,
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

TEST(RecordSort, NegativeTenthsDropTowardZero) {
  std::vector<MaterialRecord> rows = {Row("a", "G", 3, -0.05f, 2), Row("b", "G", 3, 0.05f, 1),
                                      Row("c", "G", 3, -0.15f, 0)};
  RecordSorter sorter;
  sorter.Sort(rows, Priorities({{"厚み／高さ", 0}, {"幅／径", 0}, {"", 0}, {"", 0}}));
  // -0.05 and 0.05 both have 0 tenths; -0.15 has -1.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"c", "b", "a"}));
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
