/*
 * Runs tables of number texts through the parsing functions and compares what comes back with an
 * optional value, where an empty one means the text was refused. The Parse functions take a text
 * as a whole and refuse it for one foreign character, while the Read functions take the number at
 * its start and leave the rest. Magnitude is no ground for refusal: a real becomes infinite or
 * zero, and a 32-bit integer stops at its limit.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::number {
namespace {

TEST(NumberText, DecimalAcceptsOnlyCompleteDecimalNumbers) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"20", 20.0f}, {"-2.5", -2.5f}, {"+3", 3.0f},
      {".5", 0.5f},  {"7.", 7.0f},    {" 9999.9\t", 9999.9f},
      {"0", 0.0f},   {"", {}},        {".", {}},
      {"-", {}},     {"1e3", {}},     {"0x10", {}},
      {"20x", {}},   {"1,5", {}},     {"1 2", {}},
      {"inf", {}},   {"nan", {}},     {"--1", {}},
      {"1.2.3", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, DecimalTooLargeForAFloatBecomesInfinite) {
  // 1e60 fits a double but exceeds a float's largest finite value, about 3.4e38.
  const std::optional<float> huge = ParseDecimal("1" + std::string(60, '0'));
  ASSERT_TRUE(huge);
  EXPECT_TRUE(std::isinf(*huge));
  // 401 nines exceed even a double, whose limit is about 1.8e308; the sign must survive.
  const std::optional<float> beyondDouble = ParseDecimal("-9" + std::string(400, '9'));
  ASSERT_TRUE(beyondDouble);
  EXPECT_EQ(*beyondDouble, -std::numeric_limits<float>::infinity());
  // 1e-401 underflows to zero, which still counts as a number rather than a refusal.
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0f);
}

TEST(NumberText, DecimalIntegerClampsBeyond32Bits) {
  EXPECT_EQ(ParseDecimalInteger("999"), 999);
  EXPECT_EQ(ParseDecimalInteger("-1"), -1);
  EXPECT_EQ(ParseDecimalInteger("99999999999999999999"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ParseDecimalInteger("-99999999999"), std::numeric_limits<std::int32_t>::min());
  for (const char* bad : {"", "1.0", "0x10", "2a", "-"}) {
    EXPECT_EQ(ParseDecimalInteger(bad), std::nullopt) << bad;
  }
}

TEST(NumberText, IntegerLiteralReadsAsPercentI) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // A leading 0 selects octal, so 010 is 8 and 08 is refused: 8 is no octal digit.
  const Case cases[] = {
      {"10", 10}, {"010", 8}, {"0", 0},     {"0x1f", 31}, {"0X1F", 31}, {"-0x10", -16}, {"+7", 7},
      {"08", {}}, {"0x", {}}, {"0x1g", {}}, {"1.0", {}},  {"", {}},     {"12 3", {}},   {"x1", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIntegerLiteral(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(NumberText, LeadingNumbersStopAtTheFirstForeignCharacter) {
  struct Case {
    const char* text;
    std::optional<float> real;
    std::optional<std::int32_t> decimal, percentI;
    std::size_t consumed;  // by the real
  };
  // From 0x1A the real and base 10 take just the 0, while base 0 reads hexadecimal 26.
  const Case cases[] = {
      {"  12.5mm", 12.5f, 12, 12, 6}, {"\t-3e2,", -300.0f, -3, -3, 5},
      {"010", 10.0f, 10, 8, 3},       {"0x1A", 0.0f, 0, 26, 1},
      {"-", {}, {}, {}, 0},           {"-x", {}, {}, {}, 0},
      {"+.5", 0.5f, {}, {}, 3},       {"1e", 1.0f, 1, 1, 1},
      {"1e400", INFINITY, 1, 1, 5},   {"99999999999", 99999999999.0f, 2147483647, 2147483647, 11},
  };
  for (const Case& c : cases) {
    std::size_t consumed = 0;
    EXPECT_EQ(ReadReal(c.text, &consumed), c.real) << c.text;
    if (c.real) {
      EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_EQ(ReadInteger(c.text, 10), c.decimal) << c.text;
    EXPECT_EQ(ReadInteger(c.text, 0), c.percentI) << c.text;
  }
}

}  // namespace
}  // namespace vantrel::number
