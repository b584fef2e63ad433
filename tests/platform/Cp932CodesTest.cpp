#include "platform/text/Cp932Codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"

namespace vantrel::text {
namespace {

std::string Bytes(unsigned code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(Cp932Codes, ValidityAgreesWithTheConverterOnEveryCode) {
  // Every single byte and byte pair, and each pair after a lead byte and
  // before a cut-off one, where a check of its own could step wrongly.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const std::string bytes = Bytes(code);
    ASSERT_EQ(IsValidCp932(bytes), Cp932ToUtf8(bytes).has_value()) << std::hex << code;
    for (const std::string& text : {"\x88\x9F" + bytes, bytes + "\x88"})
      ASSERT_EQ(IsValidCp932(text), Cp932ToUtf8(text).has_value()) << std::hex << code;
  }
}

TEST(Cp932Codes, ValidityOfWholeTexts) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"A                       ,SS400           ,3,12.5,100.0\r\n", true},
      // Long ASCII runs with a bad byte at each place the eight-byte step can meet it.
      {"0123456789abcdef\x80", false},
      {"0123456\x80"
       "89abcdef",
       false},
      {"\x8D\x7C\x8E\xED,\xB1\xB2", true},  // 鋼種 and half-width kana
      {"\xEF\xBB\xBF"
       "A,SS400",
       false},                              // the UTF-8 byte order mark
      {"\xE4\xB8\x80\xE8\x88\xAC", false},  // 一般 in UTF-8
      {"\xE9\x8B\xBC\xE7\xA8\xAE", true},   // 鋼種 in UTF-8 happens to be CP932 too
      {"0123456789abcdef\x8D", false},      // a lead byte cut off at the end
      {"\x81\x20", false},                  // a lead byte before a space
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidCp932(c.bytes), c.valid) << c.bytes;
}

TEST(Cp932Codes, ACheckResumedAtAnySplitAgreesWithTheWholeCheck) {
  // Runs of ASCII long enough for the 64-byte step, a double-byte character
  // across the first block's end, and bad bytes inside and after a block.
  const std::string ascii(70, 'a');
  const std::string texts[] = {
      ascii + "\x8D\x7C" + ascii,
      std::string(63, 'a') + "\x8D\x7C" + ascii,
      std::string(63, 'a') + "\x8D",
      ascii + "\x80" + ascii,
      std::string(100, 'a') + "\x81\x20" + ascii,
      std::string(64, 'a'),
  };
  for (const std::string& text : texts) {
    const bool valid = Cp932ToUtf8(text).has_value();
    ASSERT_EQ(IsValidCp932(text), valid) << text;
    for (std::size_t split = 0; split <= text.size(); ++split) {
      const std::size_t stopped = ValidCp932End(std::string_view(text).substr(0, split), 0);
      ASSERT_LE(stopped, split);
      ASSERT_EQ(ValidCp932End(text, stopped) == text.size(), valid) << text << " at " << split;
    }
  }
}

TEST(Cp932Codes, CanonicalFormIsTheCodeConversionGivesBack) {
  const struct {
    unsigned code;
    unsigned canonical;
  } cases[] = {
      {0x8790, 0x81E0},  // ≒: NEC row 13 and row 2
      {0x879A, 0x81E6},  // ∵
      {0x879C, 0x81BE},  // ∪
      {0xED40, 0xFA5C},  // 纊: NEC-selected IBM extension and IBM extension
      {0xEEEC, 0xFC4B},  // 黑, the last of them
      {0xEEEF, 0xFA40},  // ⅰ
      {0xFA4A, 0x8754},  // Ⅰ: IBM extension and NEC row 13
      {0xFA58, 0x878A},  // ㈱
      {0xEEF9, 0x81CA},  // ￢, which has three codes
      {0xFA54, 0x81CA},
      {0xFA5B, 0x81E6},  // ∵ again
      // Codes that are canonical already.
      {0x81E0, 0x81E0},
      {0xFA5C, 0xFA5C},
      {0x8754, 0x8754},
      {0x8D7C, 0x8D7C},  // 鋼
      {0x8793, 0x8793},  // ∮ has no second code
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanonicalCp932(Bytes(c.code)), Bytes(c.canonical)) << std::hex << c.code;
    EXPECT_EQ(CanonicalCp932("A" + Bytes(c.code) + "B"), "A" + Bytes(c.canonical) + "B");
  }
  // Single bytes, broken bytes and a cut-off lead byte stay as they are.
  for (std::string_view kept : {"SS400 \\~", "\xB1\xB2", "\x80\xA0\xFF", "\x81\x20", "A\xED"})
    EXPECT_EQ(CanonicalCp932(kept), kept);
}

TEST(Cp932Codes, CanonicalFormKeepsEveryCharacterAndIsStable) {
  for (unsigned code = 0x8100; code <= 0xFFFF; ++code) {
    const std::string bytes = Bytes(code);
    const std::optional<std::string> utf8 = Cp932ToUtf8(bytes);
    if (!utf8) continue;
    const std::string canonical = CanonicalCp932(bytes);
    ASSERT_EQ(Cp932ToUtf8(canonical), utf8) << std::hex << code;
    ASSERT_EQ(CanonicalCp932(canonical), canonical) << std::hex << code;
    // What typing the character gives is canonical: the search's own case.
    ASSERT_EQ(Utf8ToCp932(*utf8), canonical) << std::hex << code;
  }
}

TEST(Cp932Codes, SameTextMatchesTheTwoCodesOfOneCharacter) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"AB-100", "AB-100", true},
      {"\x87\x90-\xED\x40", "\x81\xE0-\xFA\x5C", true},  // ≒-纊 in either code
      {"\xFA\x54", "\xEE\xF9", true},                    // ￢ by two non-canonical codes
      {"AB-100", "AB-101", false},
      {"AB-100", "AB-100 ", false},
      {"\x87\x90", "\x81\xE6", false},  // ≒ and ∵
      {"\x87\x90X", "\x81\xE0Y", false},
      // A pair in one text against two singles in the other.
      {"\x81\xE0", "\xB1\xB2", false},
      {"\x80\x81", "\x80\x82", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameCp932Text(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameCp932Text(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace vantrel::text
