#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace vantrel {
namespace {

std::string Printf31(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(value));
  return text;
}

TEST(NumberFormat, TenthsAreWrittenAsPrintfWritesThreePointOne) {
  const float cases[] = {
      0.0f,     -0.0f,  0.05f,  0.25f,   0.35f,   1.0f,
      9.95f,    20.3f,  4.6f,   12.25f,  999.9f,  9999.9f,
      10000.0f, -99.9f, -0.04f, 1.0e10f, 3.4e38f, std::numeric_limits<float>::infinity()};
  for (const float value : cases) EXPECT_EQ(FormatTenths(value), Printf31(value)) << value;
  // Never shorter than three characters, right-aligned like "%3".
  EXPECT_EQ(FormatTenths(0.0f), "0.0");
  std::string appended = "x";
  AppendTenths(appended, 7.0f);
  EXPECT_EQ(appended, "x7.0");
}

// Any float at all, tiny, huge, negative and not a number, as printf writes it.
TEST(NumberFormat, TenthsOfRandomFloatsAreWrittenAsPrintfWritesThem) {
  std::mt19937 random(14);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_int_distribution<int> hundredths(-2000000, 2000000);
  for (int i = 0; i < 100000; ++i) {
    const float value = i % 2 ? std::bit_cast<float>(bits(random))
                              : static_cast<float>(hundredths(random)) / 100.0f;
    ASSERT_EQ(FormatTenths(value), Printf31(value)) << value;
  }
}

TEST(NumberFormat, FixedPadsToTheWidthAsPrintfDoes) {
  EXPECT_EQ(Fixed(20.6045, 5, 1), " 20.6");
  EXPECT_EQ(Fixed(93.8, 5, 1), " 93.8");
  EXPECT_EQ(Fixed(0.3, 3, 2), "0.30");
  EXPECT_EQ(Fixed(123456.0, 4, 1), "123456.0");
}

TEST(NumberFormat, RoundedTenthsAreTheShownValueRoundedToNearestEven) {
  const struct {
    float millimetres;
    std::int32_t tenths;
  } cases[] = {
      {20.3f, 203},  // 20.2999... in single precision
      {4.6f, 46},    // 4.5999...
      {12.5f, 125},
      {0.05f, 1},  // 0.0500000007...
      {999.9f, 9999},
      {0.25f, 2},  // an exact tie goes to even
      {0.75f, 8},
      {0.0f, 0},
      {-1.0f, -10},
      {-0.05f, -1},
      {6553.5f, 65535},
      {1e10f, std::numeric_limits<std::int32_t>::max()},
      {-1e10f, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundedTenths(c.millimetres), c.tenths) << c.millimetres;
}

// The device stores the tenths the desktop shows: for any dimension the two
// give the same digits, ties and near-ties included.
TEST(NumberFormat, RoundedTenthsAreTheDigitsOfTheFormattedText) {
  std::mt19937 random(8);
  std::uniform_int_distribution<int> hundredths(-99999, 999999);
  for (int i = 0; i < 20000; ++i) {
    // Hundredths hit the ties (x.x5) and their nearest floats; the next float
    // up and down lies on either side of a tie.
    float value = static_cast<float>(hundredths(random)) / 100.0f;
    if (i % 3 == 1) value = std::nextafter(value, 1e9f);
    if (i % 3 == 2) value = std::nextafter(value, -1e9f);
    const std::int32_t tenths = RoundedTenths(value);
    const std::string sign = tenths < 0 || std::signbit(value) ? "-" : "";
    const std::string digits =
        std::to_string(std::abs(tenths) / 10) + "." + std::to_string(std::abs(tenths) % 10);
    EXPECT_EQ(FormatTenths(value), sign + digits) << value;
  }
}

}  // namespace
}  // namespace vantrel
