// The rules of field exchange on their own: which texts count as numbers,
// the form reals load in, and the message each saved value earns.
#include "exchange/ExchangeRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vantrel::test {
namespace {

TEST(FieldTextTest, RealsLoadInTheShortestFormWithSixDigits) {
  const std::pair<double, const char*> cases[] = {
      {9999.9f, "9999.9"}, {-99.9f, "-99.9"},   {0.0f, "0"},   {1.0f, "1"},
      {999.0, "999"},      {10.25f, "10.25"},   {0.1f, "0.1"}, {1234567.0f, "1.23457e+06"},
      {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {-0.0f, "-0"}, {123456.0f, "123456"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ui::FormatReal(value), text) << value;
}

TEST(FieldTextTest, WhatCountsAsANumber) {
  struct Case {
    const char* text;
    std::optional<float> real;
    std::optional<std::int32_t> integer;
    std::optional<std::uint32_t> unsignedInteger;
  };
  const auto none = std::nullopt;
  const Case cases[] = {
      {"12.5", 12.5f, none, none},
      {" \t12 \t", 12.0f, 12, 12u},  // blanks around it aside
      {"0", 0.0f, 0, 0u},
      {"00", 0.0f, 0, 0u},
      {"0.0", 0.0f, none, none},
      {" 0", 0.0f, 0, 0u},
      // A zero that does not begin with the digit 0 is no number.
      {"", none, none, none},
      {"   ", none, none, none},
      {"-0", none, none, none},
      {"+0", none, none, none},
      {".0", none, none, none},
      {"-.0", none, none, none},
      {"-5", -5.0f, -5, none},  // unsigned fields refuse a sign
      {"+5", 5.0f, 5, 5u},
      {".5", 0.5f, none, none},
      {"7.", 7.0f, none, none},
      {"1-2", none, none, none},
      {"1.2.3", none, none, none},
      {"-", none, none, none},
      {".", none, none, none},
      {"1e3", none, none, none},
      {"12a", none, none, none},
      {"１２", none, none, none},                       // full-width digits are no digits
      {"99999999999", 1e11f, 2147483647, 2147483647u},  // saturated, refused by the range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ReadRealField(c.text), c.real) << c.text;
    EXPECT_EQ(ui::ReadIntField(c.text), c.integer) << c.text;
    EXPECT_EQ(ui::ReadUIntField(c.text), c.unsignedInteger) << c.text;
  }
}

// A text that is no number leaves the member as it was; a number out of its
// range is stored, then refused, in the words of each program.
TEST(SaveRulesTest, NumbersAreStoredThenCheckedAgainstTheirRange) {
  struct Case {
    const char* text;
    const ui::ExchangeConventions& program;
    std::optional<std::string> message;
    float stored;
  };
  const auto& desktop = ui::DesktopExchange();
  const auto& handheld = ui::HandheldExchange();
  const Case reals[] = {
      {"12.5", desktop, std::nullopt, 12.5f},
      {"100", desktop, std::nullopt, 100.0f},  // the limits belong to the range
      {"0.1", handheld, std::nullopt, 0.1f},
      {"100.5", desktop, "0.1 から 100 までの数字を入力してください。", 100.5f},
      {"0", handheld, "0.1 から 100 までの数値を入力してください。", 0.0f},
      {"abc", desktop, "数字を入力してください。", -1.0f},
      {"", handheld, "数値を入力してください。", -1.0f},
  };
  for (const Case& c : reals) {
    float value = -1.0f;
    EXPECT_EQ(ui::SaveReal(c.text, value, 0.1f, 100.0f, c.program.texts), c.message) << c.text;
    EXPECT_EQ(value, c.stored) << c.text;
  }

  const ui::ExchangeTexts& texts = desktop.texts;
  std::int32_t count = 7;
  EXPECT_EQ(ui::SaveInt("2.5", count, 1, 3, texts), "整数を入力してください。");
  EXPECT_EQ(count, 7);
  EXPECT_EQ(ui::SaveInt("-10", count, -10, 3, texts), std::nullopt);
  EXPECT_EQ(count, -10);
  EXPECT_EQ(ui::SaveInt("5", count, 1, 3, texts), "1 から 3 までの整数を入力してください。");
  EXPECT_EQ(count, 5);
  std::uint32_t size = 7;
  EXPECT_EQ(ui::SaveUInt("-1", size, 1, 9, texts), "正の整数を入力してください。");
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(ui::SaveUInt("0", size, 1, 9, texts), "1 から 9 までの整数を入力してください。");
  EXPECT_EQ(size, 0u);
}

TEST(SaveRulesTest, TextsLongerThanTheirLimitAreRefused) {
  const ui::ExchangeTexts& texts = ui::HandheldExchange().texts;
  EXPECT_EQ(ui::TextSizeMessage(16, 16, texts), std::nullopt);
  EXPECT_EQ(ui::TextSizeMessage(17, 16, texts), "16 文字以内で入力してください。");
  EXPECT_EQ(ui::TextSizeMessage(100000, -1, texts), std::nullopt) << "no limit";
  // The handheld counts UTF-16 units: one a character, two beyond the BMP.
  EXPECT_EQ(ui::Utf16Length("SS400鋼ｶﾞ"), 8u);
  EXPECT_EQ(ui::Utf16Length("😀a"), 3u);
  EXPECT_EQ(ui::Utf16Length(""), 0u);
}

}  // namespace
}  // namespace vantrel::test
