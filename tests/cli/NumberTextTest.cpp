/*
 * Checks how the command line turns text into numbers and then into allocation parameters. Decimal
 * numbers, decimal integers and integer literals have separate parsers, which return no value for
 * text they refuse. ApplyParamArgs takes NAME=VALUE settings, reads each value by the type of its
 * parameter, and returns a message on failure or nothing on success.
 */
#include "cli/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/ParamArgs.h"

namespace vantrel::cli {
namespace {

// An empty value in the table means the text is refused. Spaces and tabs around a number are
// accepted, but not inside it, and exponents, hexadecimal, "inf" and "nan" are not.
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

// Size is no reason for refusal here. A 1 with 60 zeros fits a double but not a float, the 401
// nines do not fit a double either, and both become infinite; a value too small for either becomes
// 0.
TEST(NumberText, DecimalTooLargeForAFloatBecomesInfinite) {
  const std::optional<float> huge = ParseDecimal("1" + std::string(60, '0'));
  ASSERT_TRUE(huge);
  EXPECT_TRUE(std::isinf(*huge));
  const std::optional<float> beyondDouble = ParseDecimal("-9" + std::string(400, '9'));
  ASSERT_TRUE(beyondDouble);
  EXPECT_EQ(*beyondDouble, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0f);
}

TEST(NumberText, DecimalIntegerClampsBeyond32Bits) {
  EXPECT_EQ(ParseDecimalInteger("999"), 999);
  EXPECT_EQ(ParseDecimalInteger("-1"), -1);
  // This value is beyond 64 bits as well, so clamping must also cover an overflow of the wider
  // type.
  EXPECT_EQ(ParseDecimalInteger("99999999999999999999"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ParseDecimalInteger("-99999999999"), std::numeric_limits<std::int32_t>::min());
  for (const char* bad : {"", "1.0", "0x10", "2a", "-"}) {
    EXPECT_EQ(ParseDecimalInteger(bad), std::nullopt) << bad;
  }
}

// The prefix chooses the base: "010" is octal 8 and "0x1f" is 31. "08" is refused whole, since 8
// is no octal digit, rather than read as 0.
TEST(NumberText, IntegerLiteralReadsAsPercentI) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"10", 10}, {"010", 8}, {"0", 0},     {"0x1f", 31}, {"0X1F", 31}, {"-0x10", -16}, {"+7", 7},
      {"08", {}}, {"0x", {}}, {"0x1g", {}}, {"1.0", {}},  {"", {}},     {"12 3", {}},   {"x1", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIntegerLiteral(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParamArgs, SetsParametersByNameAndType) {
  AllocationParams params;
  const std::vector<std::string> settings{"kerf=2.5", "maxDivisions=010", "cutAreaPriority=0x1",
                                          "errorPriority=-3"};
  EXPECT_EQ(ApplyParamArgs(settings, params), std::nullopt);
  EXPECT_EQ(params.kerf, 2.5f);
  EXPECT_EQ(params.maxDivisions, 8);
  EXPECT_EQ(params.cutAreaPriority, 1);
  EXPECT_EQ(params.errorPriority, -3);
}

// Each message must name the parameter and stay on one line. The value 0x80000000 is 2147483648,
// one more than a 32-bit integer holds, so it is refused rather than clamped. The long kerf would
// be infinite as a float, and is refused too.
TEST(ParamArgs, RefusesWithAMessageNamingTheParameter) {
  struct Case {
    const char* setting;
    const char* part;
  };
  const Case cases[] = {
      {"kerf", "expected NAME=VALUE"},
      {"Kerf=2", "unknown parameter 'Kerf'"},
      {"=2", "unknown parameter ''"},
      {"kerf=", "parameter 'kerf'"},
      {"kerf=0x2", "parameter 'kerf'"},
      {"kerf=1000000000000000000000000000000000000000000000000000", "parameter 'kerf'"},
      {"density=7,84", "parameter 'density'"},
      {"maxDivisions=3.0", "parameter 'maxDivisions'"},
      {"maxDivisions=0x80000000", "parameter 'maxDivisions'"},
      {"maxDivisions=09", "parameter 'maxDivisions'"},
  };
  for (const Case& c : cases) {
    AllocationParams params;
    const std::vector<std::string> settings{c.setting};
    const std::optional<std::string> problem = ApplyParamArgs(settings, params);
    ASSERT_TRUE(problem) << c.setting;
    EXPECT_NE(problem->find(c.part), std::string::npos) << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace vantrel::cli
