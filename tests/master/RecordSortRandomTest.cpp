// The sort against a plain stable sort with the record comparison, on random
// masters and random priorities: the packed keys must order every record as
// the comparison does, whether they hold all four priorities or only some.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "master/document/RecordSort.h"
#include "support/MaterialRecords.h"

namespace vantrel {
namespace {

using test::Material;

// Draws from narrow ranges so that ties are frequent and the later priorities, and finally the
// input order, get to decide.
std::vector<MaterialRecord> RandomMaster(std::mt19937& random, std::size_t count, bool longCodes) {
  // SS40, SS400 and SS400 with a control byte are prefixes of one another, and the bytes above
  // 0x7F come out wrong if they are compared as signed characters.
  const std::array<std::string, 7> grades = {"SS400", "S45C",     "SS40",  "SS400\x01",
                                             "",      "\x88\xea", "SUS304"};
  // 12.5 and 12.54 tie at one decimal while 12.55 belongs to the next tenth. -0.04, both zeros and
  // NaN all sort as 0, and the huge values have more tenths than 32 bits can count.
  const std::array<float, 12> dimensions = {12.5f,
                                            12.54f,
                                            12.55f,
                                            6.6f,
                                            -0.04f,
                                            0.0f,
                                            -0.0f,
                                            1e10f,
                                            3.4e38f,
                                            -3.4e38f,
                                            std::numeric_limits<float>::quiet_NaN(),
                                            137.5f};
  std::uniform_int_distribution<int> roll(0, 1000);
  std::vector<MaterialRecord> records;
  for (std::size_t i = 0; i < count; ++i) {
    // Codes that share long prefixes, end in zero bytes or differ only in length.
    std::string code = longCodes ? "CODE-PREFIX-LONG-" : "P-";
    code += std::to_string(roll(random) % 40);
    // The count and fill constructor really adds one or two zero bytes; appending a literal "\0"
    // would add nothing.
    if (roll(random) % 5 == 0) code += std::string(1 + roll(random) % 2, '\0');
    if (roll(random) % 7 == 0) code.clear();
    const float thickness = roll(random) % 3 == 0 ? dimensions[roll(random) % dimensions.size()]
                                                  : static_cast<float>(roll(random)) / 20.0f;
    const float width = dimensions[roll(random) % dimensions.size()];
    records.push_back(
        Material(code, grades[roll(random) % grades.size()], roll(random) % 4, thickness, width));
  }
  return records;
}

TEST(RecordSortRandom, OrdersAsAStableSortWithTheComparison) {
  std::vector<std::string> names(RecordSortKeyNames().begin(), RecordSortKeyNames().end());
  // "x" names no key, so some rounds sort by fewer than four priorities.
  names.push_back("x");
  // The fixed seed repeats the same rounds on each run, so a reported round number can be looked
  // at again.
  std::mt19937 random(1414);
  std::uniform_int_distribution<int> roll(0, 1000);
  for (int round = 0; round < 400; ++round) {
    std::vector<MaterialRecord> records = RandomMaster(random, 1 + roll(random) % 200, round % 2);
    SortPriorities priorities;
    for (SortPriority& priority : priorities)
      priority = {names[roll(random) % names.size()], roll(random) % 2};
    RecordSorter sorter;
    const RecordSorter::ResolvedKeys keys = sorter.Resolve(priorities);
    std::vector<MaterialRecord> expected = records;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const MaterialRecord& a, const MaterialRecord& b) {
                       return RecordSorter::Compare(a, b, keys, priorities) < 0;
                     });
    // An unknown name falls back on the key a sorter resolved before. The sort therefore starts
    // from a sorter without a past, as Resolve did above; reusing one could give "x" a different
    // meaning.
    RecordSorter fresh;
    fresh.Sort(records, priorities);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Bit for bit, so that NaN and -0 are told apart from their twins.
      ASSERT_EQ(std::memcmp(&records[i], &expected[i], sizeof(MaterialRecord)), 0)
          << "round " << round << ", record " << i;
    }
  }
}

TEST(RecordSortRandom, PermuteRecordsMovesEachToItsPlace) {
  std::vector<MaterialRecord> records;
  for (int i = 0; i < 6; ++i) records.push_back(Material(std::to_string(i), "G", 3, 1, 1));
  // order[i] is the old index of the record that ends at place i, hence "301254". Read the other
  // way round, as the place record i goes to, it would give "123054".
  std::vector<std::uint32_t> order = {3, 0, 1, 2, 5, 4};  // a 4-cycle and a swap
  PermuteRecords(records, order);
  std::string codes;
  for (const MaterialRecord& record : records) codes += record.productCode.view();
  EXPECT_EQ(codes, "301254");
}

}  // namespace
}  // namespace vantrel
