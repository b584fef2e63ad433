/*
 * Feeds ReadRequest the raw texts of a product input and checks what comes back: either a filled
 * CutRequest or the text of one problem. The checks run in two stages. Each field is first tested
 * for its format and range, in field order; then come the missing grade and the dimension bounds
 * passed in by the caller. Read supplies the arguments that a case does not vary, so a table row
 * shows just the texts that matter.
 */
#include "cli/RequestCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/AllocationParams.h"

namespace vantrel::cli {
namespace {

// The messages quote these as 10.0 and 10000.0. A dimension above 9999.9 is already refused by its
// field check, so with these bounds just the lower one shows up in the cases.
constexpr DimensionBounds kBuiltInBounds{10.0f, 10000.0f};

// The two trailing "0" texts are rotation and equal division, both read as Allowed.
CheckedRequest Read(const char* grade, const char* thickness, const char* width, const char* length,
                    const char* allowance = "0", const char* quantity = "1") {
  return ReadRequest({grade, false, thickness, width, length, allowance, quantity, "0", "0"},
                     kBuiltInBounds);
}

TEST(RequestCheck, LimitsAreInclusive) {
  struct Case {
    const char* thickness;
    const char* width;
    const char* length;
    const char* allowance;
    const char* quantity;
  };
  // 10 is the lower dimension bound; 9999.9, -99.9, 99.9, 1 and 999 are the outermost values that
  // the field checks let through.
  const Case accepted[] = {
      {"10", "10", "10", "0", "1"},
      {"9999.9", "9999.9", "9999.9", "-99.9", "999"},
      {"20", "100", "200", "99.9", "1"},
  };
  for (const Case& c : accepted) {
    const CheckedRequest checked =
        Read("SS400", c.thickness, c.width, c.length, c.allowance, c.quantity);
    EXPECT_TRUE(checked.request) << c.thickness << " " << checked.problem;
  }
}

TEST(RequestCheck, FirstFailingCheckWins) {
  struct Case {
    CheckedRequest checked;
    const char* message;
  };
  // Most rows hold more than one fault, and the message tells which check came first. In the third
  // row the grade is missing and the length is 9999.95: the length is reported, because field
  // checks precede the grade check. That value also shows that a text slightly above the limit is
  // not rounded down to 9999.9.
  const Case cases[] = {
      // The field checks run first, in field order, then the dialog's own.
      {Read("ABCDEFGHIJKLMNOPQ", "5", "100", "200"), "grade: 16 文字以内で入力してください。"},
      {Read("", "10000", "100", "200"), "thickness: 0 から 9999.9 までの数字を入力してください。"},
      {Read("", "20", "100", "9999.95"), "length: 0 から 9999.9 までの数字を入力してください。"},
      {Read("", "5", "100", "200", "99.95"),
       "allowance: -99.9 から 99.9 までの数字を入力してください。"},
      {Read("", "5", "100", "200", "0", "0"),
       "quantity: 1 から 999 までの整数を入力してください。"},
      {Read("", "5", "100", "200"), "鋼種を選択してください"},
      {Read("SS400", "9.9", "5", "5"), "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
      {Read("SS400", "20", "5", "5"), "幅は 10.0 以上 10000.0 以下の数値を入力してください"},
      {Read("SS400", "20", "100", "5"), "製品長は 10.0 以上 10000.0 以下の数値を入力してください"},
      // A malformed text is one more field failure, in its place in the order.
      {Read("ABCDEFGHIJKLMNOPQ", "20", "x", "200"), "grade: 16 文字以内で入力してください。"},
      {Read("SS400", "20", "x", "-1"), "width: 数字を入力してください。"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.checked.request);
    EXPECT_EQ(c.checked.problem, c.message);
  }
}

// Texts that are no number get the desktop's messages; an empty dimension or
// quantity counts as 0, as the desktop fills its blank fields before saving.
TEST(RequestCheck, TextsThatAreNoNumberGetTheDesktopMessages) {
  struct Case {
    const char* thickness;
    const char* allowance;
    const char* quantity;
    const char* message;
  };
  // "-0", ".0" and "+0" are refused for their form although their value would be zero. An empty
  // thickness and "0" both pass the field check as 0 and then fail the lower bound of 10. An empty
  // quantity becomes 0 and gets the range message, while an empty allowance gets no such default
  // and counts as malformed.
  const Case cases[] = {
      {"abc", "0", "1", "thickness: 数字を入力してください。"},
      {"-0", "0", "1", "thickness: 数字を入力してください。"},
      {".0", "0", "1", "thickness: 数字を入力してください。"},
      {"+0", "0", "1", "thickness: 数字を入力してください。"},
      {"20mm", "0", "1", "thickness: 数字を入力してください。"},
      {"", "0", "1", "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
      {"0", "0", "1", "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
      {"20", "", "1", "allowance: 数字を入力してください。"},
      {"20", "-0", "1", "allowance: 数字を入力してください。"},
      {"20", ".0", "1", "allowance: 数字を入力してください。"},
      {"20", "0", "1.0", "quantity: 整数を入力してください。"},
      {"20", "0", "abc", "quantity: 整数を入力してください。"},
      {"20", "0", "-0", "quantity: 整数を入力してください。"},
      {"20", "0", "", "quantity: 1 から 999 までの整数を入力してください。"},
      {"20", "0", "1000", "quantity: 1 から 999 までの整数を入力してください。"},
  };
  for (const Case& c : cases) {
    const CheckedRequest checked =
        Read("SS400", c.thickness, "100", "200", c.allowance, c.quantity);
    EXPECT_FALSE(checked.request) << c.message;
    EXPECT_EQ(checked.problem, c.message);
  }
  // Zeros that begin with the digit 0 are numbers.
  EXPECT_TRUE(Read("SS400", "20", "100", "200", "0.0", "001").request);
}

TEST(RequestCheck, GradeLimitCountsCp932Bytes) {
  // Eight kanji are 16 bytes in CP932 (24 in UTF-8); nine are too many.
  EXPECT_TRUE(Read("一般構造用圧延鋼", "20", "100", "200").request);
  // Nine characters come to 18 bytes, so a limit that counted characters would wrongly let this
  // grade through.
  EXPECT_EQ(Read("一般構造用圧延鋼材", "20", "100", "200").problem,
            "grade: 16 文字以内で入力してください。");
}

// The length of 5 is there to provoke the bounds message. Its upper figure must change from
// 10000.0 to 12000.0 with machineMaxLength, which shows that the limits are computed from the
// parameters and not fixed in the check.
TEST(RequestCheck, BoundsFollowTheParameters) {
  AllocationParams params;
  params.machineMaxLength = 12000.0f;
  EXPECT_EQ(ReadRequest({"SS400", false, "20", "100", "5", "0", "1", "0", "0"},
                        ComputeDimensionBounds(params))
                .problem,
            "製品長は 10.0 以上 12000.0 以下の数値を入力してください");
}

TEST(RequestCheck, ReadRequestFillsEveryField) {
  const CheckedRequest checked =
      ReadRequest({"一般構造用", false, "20", "100.5", "200", "-2", "4", "1", "0"}, kBuiltInBounds);
  // Stops the test here on failure, since the next line dereferences the optional.
  ASSERT_TRUE(checked.request) << checked.problem;
  const CutRequest& r = *checked.request;
  // The grade goes in as UTF-8 and is kept in CP932, two bytes for each of the five kanji.
  EXPECT_EQ(r.grade, "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70");  // CP932
  EXPECT_EQ(r.thickness, 20.0f);
  EXPECT_EQ(r.width, 100.5f);
  EXPECT_EQ(r.productLength, 200.0f);
  EXPECT_EQ(r.machiningAllowance, -2.0f);
  EXPECT_EQ(r.quantity, 4);
  // The text "1" means NotAllowed and "0" means Allowed, the reverse of a usual flag.
  EXPECT_EQ(r.rotation, Choice::NotAllowed);
  EXPECT_EQ(r.equalDivision, Choice::Allowed);
}

}  // namespace
}  // namespace vantrel::cli
