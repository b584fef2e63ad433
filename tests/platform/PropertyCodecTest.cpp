#include "platform/store/PropertyCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PropertyCodecTest, RecordsReadBackExactly) {
  const std::vector<std::vector<Property>> records = {
      {},
      {Property::Uint16(0, 0), Property::Uint16(1, 0xFFFF), Property::Uint16(0xFFFF, 0x7F)},
      {Property::Uint32(0, 0), Property::Uint32(2, 0xFFFF), Property::Uint32(0xFFFF, 0xFFFFFFFF),
       Property::Uint32(3, 0x80)},
      {Property::Text(0, u""), Property::Text(1, u"A-12 x"), Property::Text(2, u"\x7F")},
      {Property::Text(7, u"\u00E9"), Property::Text(8, u"\u9244\u677F"),
       Property::Text(9, std::u16string(u"a\0b", 3))},
      {Property::Text(1, u"\xD800"), Property::Text(2, u"x\xDC00"), Property::Text(3, u"\xFFFF")},
      {Property::Text(0xFFFF, std::u16string(300, u'z')), Property::Uint16(5, 200),
       Property::Text(4, std::u16string(200, u'\u3042'))},
  };
  for (const auto& record : records) {
    const Bytes blob = EncodeProperties(record);
    EXPECT_EQ(DecodeProperties(blob), record) << blob.size();
    EXPECT_EQ(EncodeProperties(record), blob);  // deterministic
  }
  // The low 16 bits are what a type-18 property holds.
  EXPECT_EQ(DecodeProperties(
                EncodeProperties(std::vector<Property>{{MakeTag(1, kTypeUint16), 0x12345, {}}})),
            std::vector{Property::Uint16(1, 0x2345)});
}

TEST(PropertyCodecTest, TypicalRecordTakesHalfTheOlderBytes) {
  // A record as the setup writes it; the older form took 66 bytes.
  const std::vector<Property> record = {
      Property::Text(0, u"SS400-12.0"), Property::Uint16(1, 1),
      Property::Uint16(2, 15000),       Property::Uint16(3, 120),
      Property::Uint32(4, 0x3A980078u), Property::Uint32(5, 0x00783A98u)};
  const Bytes blob = EncodeProperties(record);
  EXPECT_LE(blob.size(), 33u);
  // ASCII texts take a byte per unit, others two.
  EXPECT_EQ(EncodeProperties(std::vector{Property::Text(1, u"abcd")}).size(), 1u + 1 + 1 + 4);
  EXPECT_EQ(EncodeProperties(std::vector{Property::Text(1, u"abc\u00E9")}).size(), 1u + 1 + 1 + 8);
}

TEST(PropertyCodecTest, OlderBlobsStillDecode) {
  const Bytes older = {
      0x12, 0x00, 0x01, 0x00, 0xFF, 0xFF,                          // id 1, type 18: 0xFFFF
      0x13, 0x00, 0x02, 0x00, 0x78, 0x56, 0x34, 0x12,              // id 2, type 19
      0x1F, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00,  // id 3, type 31: "A\u9244"
      0x44, 0x92,
  };
  const std::vector<Property> expected = {
      Property::Uint16(1, 0xFFFF), Property::Uint32(2, 0x12345678), Property::Text(3, u"A\u9244")};
  EXPECT_EQ(DecodeProperties(older), expected);
  // Written again, the record takes the compact form and reads the same.
  EXPECT_NE(EncodeProperties(expected), older);
  EXPECT_EQ(DecodeProperties(EncodeProperties(expected)), expected);
  EXPECT_EQ(DecodeProperties(Bytes{}), std::vector<Property>{});
}

TEST(PropertyCodecTest, DamagedBlobsAreRejected) {
  const std::vector<Bytes> damaged = {
      // older form
      {0x12, 0x00},                                                  // a tag cut short
      {0x12, 0x00, 0x01, 0x00, 0x05},                                // a 16-bit value cut short
      {0x13, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00},                    // a 32-bit value cut short
      {0x1F, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x41, 0x00},  // text too short
      {0x1F, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00},  // absurd length
      {0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},              // type 20
      // compact form: id << 3 | kind (0 = 16-bit, 1 = 32-bit, 2 = ASCII, 3 = UTF-16)
      {0x02, 0x08, 0x05},                          // an unknown format
      {0x01},                                      // the format byte alone
      {0x01, 0x0C, 0x00},                          // kind 4
      {0x01, 0x08},                                // a value missing
      {0x01, 0x08, 0x80},                          // a varint cut short
      {0x01, 0x80},                                // a tag cut short
      {0x01, 0x08, 0x85, 0x00},                    // an overlong varint (5 in two bytes)
      {0x01, 0x88, 0x80, 0x80, 0x80, 0x00},        // an overlong tag
      {0x01, 0x08, 0x80, 0x80, 0x04},              // 16-bit value 0x10000
      {0x01, 0x09, 0x80, 0x80, 0x80, 0x80, 0x10},  // 32-bit value 2^32
      {0x01, 0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // beyond 64 bits
      {0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // too long
      {0x01, 0x80, 0x80, 0x20, 0x00},                                            // id 0x10000
      {0x01, 0x0A, 0x03, 0x41, 0x42},              // ASCII text cut short
      {0x01, 0x0A, 0x01, 0xC1},                    // a byte above 0x7F in an ASCII text
      {0x01, 0x0B, 0x02, 0x41, 0x00, 0x44},        // UTF-16 text cut short
      {0x01, 0x0B, 0x01, 0x41, 0x00},              // all-ASCII text written as UTF-16
      {0x01, 0x0B, 0x00},                          // empty text written as UTF-16
      {0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // absurd length
      {0x01, 0x08, 0x05, 0x09},                    // trailing bytes
  };
  for (const Bytes& blob : damaged) {
    EXPECT_FALSE(DecodeProperties(blob)) << testing::PrintToString(blob);
    // A vector that held a longer record is no excuse to read past the blob.
    std::vector<Property> reused(4, Property::Text(9, u"longer"));
    EXPECT_FALSE(DecodePropertiesInto(blob, reused));
  }
}

TEST(PropertyCodecTest, TextSortBytesFollowCodeUnitOrder) {
  // Little-endian bytes would put U+0100 before U+00FF.
  EXPECT_LT(TextSortBytes(u"\u00FF"), TextSortBytes(u"\u0100"));
  EXPECT_LT(TextSortBytes(u"a"), TextSortBytes(u"ab"));
}

}  // namespace
}  // namespace vantrel::store
