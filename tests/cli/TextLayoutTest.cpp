/*
 * Checks the text helpers of the command line one by one: UTF-8 validation and repair, escaping
 * for messages, column widths for aligned tables, and CSV in both directions. The helpers share no
 * state, so each test stands alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/CsvText.h"
#include "cli/DisplayWidth.h"
#include "cli/MessageText.h"
#include "cli/Utf8.h"

namespace vantrel::cli {
namespace {

TEST(Utf8, ValidityDecidesTheBatchFileEncoding) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  const Case cases[] = {
      {"SS400", true},
      {"一般構造用", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\x88\xea\x94\xca", false},  // 一般 in Shift-JIS
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xE4\xB8", false},          // cut short
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
  // Each broken byte gets its own U+FFFD: one for FF and two for the cut-off E4 B8. The literal is
  // split so that the b is not read as another digit of the hex escape.
  EXPECT_EQ(ValidUtf8("a\xFF\xE4\xB8"
                      "b"),
            "a\uFFFD\uFFFD\uFFFDb");
  // A U+FFFD already in the text is valid and passes unchanged.
  EXPECT_EQ(ValidUtf8("幅\uFFFD"), "幅\uFFFD");
}

TEST(MessageText, ControlCharactersAreShownAsEscapes) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // The case with a NUL gives its length of 3, since a string built from the bare literal would
  // end after the "a".
  const Case cases[] = {
      {"SS400 一般構造用\\", "SS400 一般構造用\\"},  // printable text stays as typed
      {"0\r", "0\\r"},
      {"\t\n", "\\t\\n"},
      {"\x1b[31m", "\\x1b[31m"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\u0085", "\\x7f\\u0085"},  // DEL and a C1 control
      {"\xFF\x1b", "\uFFFD\\x1b"},     // a broken byte as in ValidUtf8
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.bytes), c.shown) << c.shown;
}

TEST(DisplayWidth, WideCharactersTakeTwoColumnsHalfWidthKanaOne) {
  EXPECT_EQ(DisplayWidth(""), 0u);
  EXPECT_EQ(DisplayWidth("P-100"), 5u);
  // Two kanji take 4 columns and the four half-width signs one each, the voicing mark included: 8.
  EXPECT_EQ(DisplayWidth("商品ｺｰﾄﾞ"), 8u);
  EXPECT_EQ(DisplayWidth("誤差寸法(HxWxD)"), 15u);
  EXPECT_EQ(DisplayWidth("ＡＢ　"), 6u);    // full-width letters, ideographic space
  EXPECT_EQ(DisplayWidth("\xFF\x41"), 2u);  // broken bytes count one each
  EXPECT_EQ(PadRight("幅", 5), "幅   ");
  EXPECT_EQ(PadLeft("1.0", 5), "  1.0");
  // Text wider than the field is returned whole, never cut.
  EXPECT_EQ(PadLeft("一般構造用", 4), "一般構造用");
}

TEST(CsvText, QuotesOnlyCellsThatNeedIt) {
  // A leading space alone is no reason for quotes.
  EXPECT_EQ(CsvCell(" 20.6"), " 20.6");
  EXPECT_EQ(CsvCell("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvCell("A\"B"), "\"A\"\"B\"");
  EXPECT_EQ(CsvCell("x\ny"), "\"x\ny\"");
  EXPECT_EQ(CsvLine({"a", "", "b,c"}), "a,,\"b,c\"");
}

TEST(CsvText, SplitsQuotedAndEmptyFields) {
  struct Case {
    const char* line;
    std::optional<std::vector<std::string>> fields;
  };
  // An empty line is one empty field, and a trailing comma adds one. An unclosed quote and text
  // after a closing quote are errors.
  const Case cases[] = {
      {"", std::vector<std::string>{""}},
      {"a,,b,", std::vector<std::string>{"a", "", "b", ""}},
      {"\"A\"\"B\",\"1,5\",x", std::vector<std::string>{"A\"B", "1,5", "x"}},
      {"\"\"", std::vector<std::string>{""}},
      {"\"open", std::nullopt},
      {"\"a\"b,c", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SplitCsvLine(c.line, &error), c.fields) << c.line;
    // The error text must be set exactly when no fields come back.
    EXPECT_EQ(error.empty(), c.fields.has_value()) << c.line;
  }
}

}  // namespace
}  // namespace vantrel::cli
