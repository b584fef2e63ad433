#include "platform/store/PropertyCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::store {
namespace {

TEST(PropertyCodecTest, DamagedBlobsAreRejected) {
  using Bytes = std::vector<std::uint8_t>;
  const std::vector<Bytes> damaged = {
      {0x12, 0x00},                                                  // a tag cut short
      {0x12, 0x00, 0x01, 0x00, 0x05},                                // a 16-bit value cut short
      {0x13, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00},                    // a 32-bit value cut short
      {0x1F, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x41, 0x00},  // text too short
      {0x1F, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00},  // absurd length
      {0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},              // type 20
  };
  for (const Bytes& blob : damaged) EXPECT_FALSE(DecodeProperties(blob)) << blob.size();
  EXPECT_EQ(DecodeProperties(Bytes{}), std::vector<Property>{});
}

TEST(PropertyCodecTest, TextSortBytesFollowCodeUnitOrder) {
  // Little-endian bytes would put U+0100 before U+00FF.
  EXPECT_LT(TextSortBytes(u"\u00FF"), TextSortBytes(u"\u0100"));
  EXPECT_LT(TextSortBytes(u"a"), TextSortBytes(u"ab"));
}

}  // namespace
}  // namespace vantrel::store
