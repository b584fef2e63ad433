/*
 * Checks how a material record becomes the numbers and texts kept in the store, and which database
 * names count as material databases. Sizes are held as whole tenths, and a sort key is the leading
 * size times 10000 plus the other one, reduced to 32 bits.
 */
#include "device/DeviceFormat.h"

#include <gtest/gtest.h>

#include "engine/MaterialRecord.h"
#include "support/MaterialRecords.h"

namespace vantrel::device {
namespace {

using test::Material;

TEST(DeviceFormat, KeysAreFormedFromTheFullTenthsModulo2To32) {
  EXPECT_EQ(MajorKey(505, 120), 5050120u);
  EXPECT_EQ(MajorKey(9999, 9999), 99999999u);
  EXPECT_EQ(MajorKey(-10, 200), static_cast<std::uint32_t>(-100000 + 200));
  EXPECT_EQ(MajorKey(70000, 5), 700000005u);  // beyond 16 bits, still whole
  // 500000 * 10000 is 5000000000; less 2^32, that leaves 705032704.
  EXPECT_EQ(MajorKey(500000, 0), static_cast<std::uint32_t>(500000ull * 10000 % (1ull << 32)));
}

TEST(DeviceFormat, MaterialRecordBecomesSixPropertiesInOrder) {
  using store::Property;
  // 50.5 becomes 505 and 12.0 becomes 120. Property 4 leads with the width, property 5 with the
  // thickness, so the store can sort by either.
  EXPECT_EQ(MaterialProperties(Material("P-0012", "SS400", ShapeCode::Plate, 12.0f, 50.5f)),
            (std::vector<Property>{Property::Text(0, u"P-0012"), Property::Uint16(1, 3),
                                   Property::Uint16(2, 505), Property::Uint16(3, 120),
                                   Property::Uint32(4, 505 * 10000 + 120),
                                   Property::Uint32(5, 120 * 10000 + 505)}));
}

TEST(DeviceFormat, OutOfRangeValuesKeepTheirLow16BitsAndFullKeys) {
  const auto properties =
      MaterialProperties(Material("N", "SS400", -1, -1.0f, 7000.0f));  // shape, thickness, width
  ASSERT_EQ(properties.size(), 6u);
  EXPECT_EQ(properties[1].number, 0xFFFFu);
  // 70000 does not fit in 16 bits and is stored as 70000 - 65536 = 4464, while the key below still
  // uses the whole 70000.
  EXPECT_EQ(properties[2].number, 70000u & 0xFFFF);
  EXPECT_EQ(properties[3].number, static_cast<std::uint16_t>(-10));
  EXPECT_EQ(properties[4].number, 70000u * 10000u + static_cast<std::uint32_t>(-10));
  EXPECT_EQ(properties[5].number, static_cast<std::uint32_t>(-10 * 10000) + 70000u);
}

TEST(DeviceFormat, TextsBecomeUtf16AndBadBytesAreMarkedNotDropped) {
  // "角" in CP932, then a lead byte without a trail byte.
  const auto properties = MaterialProperties(Material("\x8A\x70-\x81", "SS400", 2, 10, 10));
  EXPECT_EQ(properties[0].text, u"角-\uFFFD");
  EXPECT_EQ(GradeProperties(u"SS400"),
            std::vector<store::Property>{store::Property::Text(0, u"SS400")});
}

TEST(DeviceFormat, MaterialDatabasesAreThoseWithTheMarkAnywhereInTheName) {
  EXPECT_TRUE(IsMaterialDatabaseName(u"Shouhin_SS400 Database"));
  EXPECT_TRUE(IsMaterialDatabaseName(u"Old Shouhin_ list"));
  EXPECT_FALSE(IsMaterialDatabaseName(u"Koushu_combo Database"));
  // The comparison is case sensitive: a small s at the start is not the mark.
  EXPECT_FALSE(IsMaterialDatabaseName(u"shouhin_SS400 Database"));
}

}  // namespace
}  // namespace vantrel::device
