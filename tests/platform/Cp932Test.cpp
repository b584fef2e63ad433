#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::text {
namespace {

struct Pair {
  std::string_view utf8;
  std::string_view cp932;
};

// Characters whose mapping differs between Shift-JIS tables, the trail bytes
// that look like ASCII or like lead bytes, and the vendor extensions that old
// masters are full of.
constexpr Pair kPairs[] = {
    {"SS400", "SS400"},
    {"\\", "\x5C"},  // backslash stays backslash
    {"~", "\x7E"},   // tilde stays tilde
    {"鋼種", "\x8D\x7C\x8E\xED"},
    {"丸角板", "\x8A\xDB\x8A\x70\x94\xC2"},
    {"ソ表", "\x83\x5C\x95\x5C"},  // trail byte 0x5C
    {"メム", "\x83\x81\x83\x80"},  // trail bytes in the lead-byte range
    {"ｱｲｳ", "\xB1\xB2\xB3"},       // half-width katakana: single bytes
    {"～", "\x81\x60"},            // U+FF5E
    {"－", "\x81\x7C"},            // U+FF0D
    {"①", "\x87\x40"},             // NEC special characters
    {"㎝", "\x87\x70"},
    {"㈱", "\x87\x8A"},
    {"﨑", "\xFA\xB1"},  // IBM extension
    {"髙", "\xFB\xFC"},
    {"\xEE\x80\x80", "\xF0\x40"},  // user-defined area <-> private use
    {"", ""},
};

TEST(Cp932Test, ConvertsBothWays) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(std::string(pair.utf8));
    EXPECT_EQ(Cp932ToUtf8(pair.cp932), std::string(pair.utf8));
    EXPECT_EQ(Utf8ToCp932(pair.utf8), std::string(pair.cp932));
    EXPECT_EQ(Cp932ToUtf8Lossy(pair.cp932), pair.utf8);
  }
}

TEST(Cp932Test, Utf16BothWays) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(std::string(pair.utf8));
    const std::optional<std::u16string> utf16 = Cp932ToUtf16(pair.cp932);
    ASSERT_TRUE(utf16);
    EXPECT_EQ(Utf16ToCp932(*utf16), std::string(pair.cp932));
  }
  EXPECT_EQ(Cp932ToUtf16("\x8D\x7C\x8E\xED"), u"鋼種");
  EXPECT_EQ(Cp932ToUtf16("A\x81"), std::nullopt);
  EXPECT_EQ(Utf16ToCp932(u"\U0001F600"), std::nullopt);                        // no emoji in CP932
  EXPECT_EQ(Utf16ToCp932(std::u16string(1, char16_t(0xD800))), std::nullopt);  // lone surrogate
}

TEST(Cp932Test, AcceptsTheOtherSpellingsOfSharedCodes) {
  // Other platforms' input methods type these; each has its one CP932 code.
  EXPECT_EQ(Utf8ToCp932("〜"), "\x81\x60");  // U+301C wave dash
  EXPECT_EQ(Utf8ToCp932("−"), "\x81\x7C");   // U+2212 minus sign
  EXPECT_EQ(Utf8ToCp932("∥"), "\x81\x61");   // U+2225
  EXPECT_EQ(Utf8ToCp932("¥"), "\x5C");
}

TEST(Cp932Test, StrictFormsRejectWhatTheOtherSideLacks) {
  constexpr std::string_view kBadCp932[] = {
      "\x81",      // lead byte at the end
      "AB\x81",    //
      "\x81\xAD",  // unassigned code
      "\x82,",     // lead byte before a byte that cannot trail
      "\x80",     "\xA0", "\xFD", "\xFF",
  };
  for (const std::string_view bytes : kBadCp932) {
    EXPECT_EQ(Cp932ToUtf8(bytes), std::nullopt) << testing::PrintToString(bytes);
  }

  constexpr std::string_view kBadUtf8[] = {
      "€",  // not in CP932
      "é",
      "😀",
      "\xEF\xBF\xBD",  // U+FFFD itself
      "\xC0\xAF",      // overlong
      "\xED\xA0\x80",  // surrogate
      "A\xE3\x81",     // cut off
  };
  for (const std::string_view text : kBadUtf8) {
    EXPECT_EQ(Utf8ToCp932(text), std::nullopt) << testing::PrintToString(text);
    EXPECT_EQ(Cp932Width(text), std::nullopt) << testing::PrintToString(text);
  }
}

TEST(Cp932Test, EveryCodeRoundTripsExceptTheVendorDuplicates) {
  // The NEC-selected IBM extensions and a few NEC and IBM symbols repeat
  // characters that have a code elsewhere; going through Unicode they come
  // back as that other code, showing the same character.
  auto isDuplicate = [](unsigned code) {
    return (code >= 0x8790 && code <= 0x879C) || (code >= 0xED40 && code <= 0xEEFC) ||
           (code >= 0xFA4A && code <= 0xFA5B);
  };
  int valid = 0;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    std::string bytes;
    if (code < 0x100) {
      bytes = std::string(1, static_cast<char>(code));
    } else {
      bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      // Only lead bytes start a double-byte code.
      if (Cp932ToUtf8(bytes.substr(0, 1))) continue;
    }
    const std::optional<std::string> utf8 = Cp932ToUtf8(bytes);
    if (!utf8) continue;
    ++valid;
    const std::optional<std::string> back = Utf8ToCp932(*utf8);
    ASSERT_TRUE(back) << std::hex << code;
    if (*back != bytes) {
      EXPECT_TRUE(isDuplicate(code)) << std::hex << code;
      EXPECT_EQ(Cp932ToUtf8(*back), utf8) << std::hex << code;
    }
  }
  // 128 ASCII and 63 half-width katakana bytes; 7,724 double-byte characters
  // of the national table and the vendor extensions, and 1,880 user-defined
  // codes.
  EXPECT_EQ(valid, 128 + 63 + 9604);
}

TEST(Cp932Test, LossyFormMarksEachBadSequenceOnce) {
  struct Case {
    std::string_view cp932;
    std::string_view shown;
  };
  constexpr Case kCases[] = {
      {"A\x81\xAD"
       "B",
       "A\uFFFDB"},             // unassigned pair: one mark
      {"\x85\x80", "\uFFFD"},   //
      {"\x85\x40", "\uFFFD@"},  // an ASCII trail byte still shows
      {"\x82,X", "\uFFFD,X"},   // a comma is never swallowed
      {"\x81", "\uFFFD"},       // lead byte at the end
      {"SS\x80\xFF"
       "400",
       "SS\uFFFD\uFFFD400"},
      {"\x8D\x7C\xA0\x8E\xED", "鋼\uFFFD種"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Cp932ToUtf8Lossy(c.cp932), c.shown) << testing::PrintToString(c.cp932);
  }
}

TEST(Cp932Test, WidthCountsCp932Bytes) {
  EXPECT_EQ(Cp932Width(""), 0u);
  EXPECT_EQ(Cp932Width("SS400"), 5u);
  EXPECT_EQ(Cp932Width("鋼種"), 4u);
  EXPECT_EQ(Cp932Width("ｱｲｳ"), 3u);  // 9 bytes of UTF-8
  EXPECT_EQ(Cp932Width("〜①"), 4u);
}

TEST(Cp932Test, Utf16ForTheDevice) {
  EXPECT_EQ(Utf8ToUtf16("SS400 炭素鋼 𠀋"), u"SS400 炭素鋼 𠀋");  // with a surrogate pair
  EXPECT_EQ(Utf8ToUtf16("A\xFF"), std::nullopt);
  EXPECT_EQ(Utf16ToUtf8Lossy(u"SS400 炭素鋼 𠀋"), "SS400 炭素鋼 𠀋");
  // Surrogates without their partners, as only a damaged store holds them.
  const char16_t broken[] = {u'A', 0xD800, u'B', 0xDC00, 0xD83D};
  EXPECT_EQ(Utf16ToUtf8Lossy({broken, 5}), "A\uFFFDB\uFFFD\uFFFD");
  EXPECT_EQ(Cp932ToUtf16Lossy("\x8D\x7C"), u"鋼");
  EXPECT_EQ(Cp932ToUtf16Lossy("A\x8D"), u"A\uFFFD");  // a lead byte at the end
}

TEST(Cp932Test, TruncateNeverSplitsADoubleByteCharacter) {
  struct Case {
    std::string_view cp932;
    std::size_t maxBytes;
    std::string_view kept;
  };
  constexpr Case kCases[] = {
      {"ABCDEF", 4, "ABCD"},
      {"AB", 5, "AB"},
      {"AB", 0, ""},
      {"\x8D\x7C\x8E\xED", 3, "\x8D\x7C"},          // 鋼種 -> 鋼
      {"\x8D\x7C\x8E\xED", 4, "\x8D\x7C\x8E\xED"},  //
      {"A\x8D\x7C", 2, "A"},                        //
      {"\xB1\xB2\xB3", 2, "\xB1\xB2"},              // half-width katakana
      {"\x83\x81\x83\x81", 3, "\x83\x81"},          // メメ: trail bytes like lead bytes
      {"\x83\x5C\x83\x5C", 3, "\x83\x5C"},          // ソソ
      {"ABC\x81", 4, "ABC\x81"},                    // fits: kept as it is
      {"ABC\x81\x40", 4, "ABC"},                    //
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TruncateCp932(c.cp932, c.maxBytes), c.kept)
        << testing::PrintToString(c.cp932) << " to " << c.maxBytes;
  }
}

}  // namespace
}  // namespace vantrel::text
