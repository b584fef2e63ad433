/*
 * Pins down how CommonFields reduces a set of row indexes to one optional per field, and how
 * ApplyFields writes such optionals into a record. A field has a value only when all the rows
 * taken into account agree on it, and an empty optional leaves the record's field as it was. The
 * last check feeds the result of one into the other, so that the fields of a single row overwrite
 * a whole record.
 */
#include "master/document/RecordFields.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/MasterFixtures.h"

namespace vantrel {
namespace {

using test::Row;
using Rows = std::vector<std::size_t>;

TEST(RecordFields, CommonFieldsAreThoseAllRowsShare) {
  const std::vector<MaterialRecord> records = {
      Row("A", "SS400", 3, 12.0f, 100.0f),   // 0
      Row("B", "SS400", 3, 12.0f, 100.0f),   // 1: another code
      Row("A", "S45C", 1, 30.0f, 30.0f),     // 2: all but the code differs
      Row("A ", "SS400", 3, 12.0f, 100.0f),  // 3: the code with a trailing space
      Row("A", "SS400", 3, 12.0f, 100.05f),  // 4: the width off by a little
  };
  const auto code = [](const char* text) { return FixedText<24>(text); };
  const auto grade = [](const char* text) { return FixedText<18>(text); };
  struct Case {
    Rows rows;
    RecordFields expected;
  };
  // Fields are compared exactly: 100.0 against 100.05 already empties the width. Index 9 lies
  // beyond the five records and is passed over, so {9, 1} gives row 1's fields.
  const Case cases[] = {
      {{0}, {code("A"), grade("SS400"), 3, 12.0f, 100.0f}},
      {{0, 1}, {std::nullopt, grade("SS400"), 3, 12.0f, 100.0f}},
      {{0, 2}, {code("A"), std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {{0, 3}, {std::nullopt, grade("SS400"), 3, 12.0f, 100.0f}},
      {{0, 4}, {code("A"), grade("SS400"), 3, 12.0f, std::nullopt}},
      {{1, 2, 0}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {{9, 1}, {code("B"), grade("SS400"), 3, 12.0f, 100.0f}},  // a row past the end is no row
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonFields(records, c.rows), c.expected) << ::testing::PrintToString(c.rows);
  }
}

TEST(RecordFields, ApplyingSetsOnlyTheFieldsGiven) {
  MaterialRecord record = Row("A", "SS400", 3, 12.0f, 100.0f);
  ApplyFields({std::nullopt, FixedText<18>("S45C"), std::nullopt, 5.0f, std::nullopt}, record);
  EXPECT_EQ(record, Row("A", "S45C", 3, 5.0f, 100.0f));
  ApplyFields({}, record);
  EXPECT_EQ(record, Row("A", "S45C", 3, 5.0f, 100.0f));
  ApplyFields(CommonFields(std::vector{Row("Z", "SKD11", 1, 9.0f, 9.0f)}, Rows{0}), record);
  EXPECT_EQ(record, Row("Z", "SKD11", 1, 9.0f, 9.0f));
}

}  // namespace
}  // namespace vantrel
