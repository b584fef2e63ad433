/*
 * Pins down how typed texts become a cut request, for the desktop and the handheld form, and how a
 * request is checked. Tables of cases go through one helper that changes a single field of
 * otherwise valid texts, so a refusal can be traced to that field. Further tests spoil two fields
 * at once, or start from a marked request, to expose the order in which each form saves. The last
 * two tests call the request check directly, without texts.
 */
#include "allocation/ProductInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/AllocationParams.h"

namespace vantrel {
namespace {

// Given explicitly, so that the expected messages with 10.0 and 10000.0 do not depend on the
// defaults of AllocationParams.
constexpr DimensionBounds kBuiltInBounds{10.0f, 10000.0f};

// A request that every field of either form accepts; each case changes one text.
ProductTexts ValidTexts(std::string_view grade = "SS400") {
  return {grade, "20", "100", "200", "1.5", "3", Choice::NotAllowed, Choice::Allowed};
}

struct SaveCase {
  const char* name;
  ProductField field;
  const char* text;
  std::optional<std::string> message;  // nullopt: the save passes
};

// Returns a reference to the view inside `texts`, so assigning to it points the field at another
// text without copying characters; that text must outlive the save. A field without a case of its
// own ends up at the quantity, so a table row for such a field would replace the quantity.
std::string_view& TextOf(ProductTexts& texts, ProductField field) {
  switch (field) {
    case ProductField::Grade:
      return texts.grade;
    case ProductField::Thickness:
      return texts.thickness;
    case ProductField::Width:
      return texts.width;
    case ProductField::ProductLength:
      return texts.productLength;
    case ProductField::Allowance:
      return texts.allowance;
    default:
      return texts.quantity;
  }
}

void ExpectSaves(const ProductInputForm& form, std::span<const SaveCase> cases) {
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh texts for each case keep one case's bad text out of the next.
    ProductTexts texts = ValidTexts();
    TextOf(texts, c.field) = c.text;
    CutRequest request;
    const std::optional<FieldRefusal> refusal = SaveProductFields(form, texts, request);
    if (!c.message) {
      // The message is streamed only when the expectation fails, which is when `refusal` holds a
      // value to read.
      EXPECT_FALSE(refusal) << refusal->message;
      continue;
    }
    // Ends the table at this case, because the lines below dereference `refusal`. ASSERT returns
    // from this helper only, not from the calling test.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, c.field);
    EXPECT_EQ(refusal->message, *c.message);
  }
}

TEST(ProductInput, DesktopFieldsRefuseWithTheDesktopMessages) {
  using F = ProductField;
  // The messages show two stages: a text that is no number gets the plain one, a number outside
  // the field's range the one with the limits. So "-0" and ".0" fail as texts, while "-1" is read
  // and fails on range. An empty quantity becomes 0 and then falls below 1, and 99999999999, too
  // large for a 32-bit integer, must still end in the range message.
  const SaveCase cases[] = {
      {"a dimension in range", F::Thickness, "9999.9", std::nullopt},
      {"blanks around a number", F::Width, " 20 ", std::nullopt},
      {"an empty dimension counts as 0", F::ProductLength, "", std::nullopt},
      {"the zero field 0", F::Thickness, "0", std::nullopt},
      {"letters", F::Thickness, "abc", "数字を入力してください。"},
      {"minus zero", F::Width, "-0", "数字を入力してください。"},
      {"a zero without its leading 0", F::ProductLength, ".0", "数字を入力してください。"},
      {"blanks only are not empty", F::Thickness, "  ", "数字を入力してください。"},
      {"an exponent", F::Thickness, "1e3", "数字を入力してください。"},
      {"beyond the field's range", F::Thickness, "10000",
       "0 から 9999.9 までの数字を入力してください。"},
      {"below the field's range", F::ProductLength, "-1",
       "0 から 9999.9 までの数字を入力してください。"},
      {"an empty allowance is no number", F::Allowance, "", "数字を入力してください。"},
      {"the allowance's limit", F::Allowance, "-99.9", std::nullopt},
      {"an allowance too small", F::Allowance, "-100",
       "-99.9 から 99.9 までの数字を入力してください。"},
      {"a fractional quantity", F::Quantity, "1.5", "整数を入力してください。"},
      {"a quantity with a sign and no digit", F::Quantity, "-", "整数を入力してください。"},
      {"an empty quantity counts as 0", F::Quantity, "",
       "1 から 999 までの整数を入力してください。"},
      {"a negative quantity", F::Quantity, "-1", "1 から 999 までの整数を入力してください。"},
      {"a huge quantity", F::Quantity, "99999999999", "1 から 999 までの整数を入力してください。"},
      {"the quantity's limit", F::Quantity, "999", std::nullopt},
      // CP932 bytes: eight kanji ("鋼", 0x8D 0x7C) are 16 bytes.
      {"a grade of 16 bytes", F::Grade,
       "\x8d\x7c\x8d\x7c\x8d\x7c\x8d\x7c\x8d\x7c\x8d\x7c\x8d\x7c\x8d\x7c", std::nullopt},
      {"a grade of 17 bytes", F::Grade, "ABCDEFGHIJKLMNOPQ", "16 文字以内で入力してください。"},
  };
  ExpectSaves(DesktopProductInput(), cases);
}

TEST(ProductInput, HandheldFieldsRefuseWithTheHandheldMessages) {
  using F = ProductField;
  // Differs from the desktop table in more than wording: quantity 0 is accepted, so an empty one
  // passes, and a negative and a fractional quantity share one message. The grade limit counts
  // UTF-16 units: sixteen kanji are 48 bytes of UTF-8 but 16 units, while fifteen letters and
  // U+1F600 make 15 + 2 = 17.
  const SaveCase cases[] = {
      {"letters", F::Thickness, "abc", "数値を入力してください。"},
      {"minus zero", F::Width, "-0", "数値を入力してください。"},
      {"an empty dimension counts as 0", F::Thickness, "", std::nullopt},
      {"beyond the field's range", F::ProductLength, "10000",
       "0 から 9999.9 までの数値を入力してください。"},
      {"an allowance too large", F::Allowance, "100",
       "-99.9 から 99.9 までの数値を入力してください。"},
      {"an empty quantity counts as 0", F::Quantity, "", std::nullopt},
      {"a zero quantity", F::Quantity, "0", std::nullopt},
      {"a negative quantity", F::Quantity, "-1", "正の整数を入力してください。"},
      {"a fractional quantity", F::Quantity, "2.5", "正の整数を入力してください。"},
      {"a quantity of 1000", F::Quantity, "1000", "0 から 999 までの整数を入力してください。"},
      // UTF-16 units: sixteen kanji fit, seventeen letters do not.
      {"a grade of 16 kanji", F::Grade, "鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼", std::nullopt},
      {"a grade of 17 letters", F::Grade, "ABCDEFGHIJKLMNOPQ", "16 文字以内で入力してください。"},
      {"a character beyond the BMP counts two", F::Grade, "ABCDEFGHIJKLMNO\U0001F600",
       "16 文字以内で入力してください。"},
  };
  ExpectSaves(HandheldProductInput(), cases);
}

TEST(ProductInput, EachProgramStopsAtItsFirstFailingField) {
  // A grade too long and a thickness that is no number: the desktop saves the
  // grade first, the handheld the thickness.
  ProductTexts texts = ValidTexts("ABCDEFGHIJKLMNOPQ");
  // Either fault is refused by both forms, so the field reported depends on the save order alone.
  texts.thickness = "x";
  CutRequest request;
  EXPECT_EQ(SaveProductFields(DesktopProductInput(), texts, request)->field, ProductField::Grade);
  EXPECT_EQ(SaveProductFields(HandheldProductInput(), texts, request)->field,
            ProductField::Thickness);
}

// The fields before the failing one hold their new values, and so does the
// failing one when its text was a number; the later ones keep their old values.
TEST(ProductInput, ASaveLeavesTheFieldsAsFarAsItGot) {
  // "old" and -7 are marks that the texts below never produce, so a field still holding one was
  // not written.
  const CutRequest old{"old", -7.0f, -7.0f, -7.0f, -7.0f, -7, -7, -7};
  ProductTexts texts = ValidTexts();
  texts.allowance = "100";  // a number out of range

  CutRequest desktop = old;
  ASSERT_TRUE(SaveProductFields(DesktopProductInput(), texts, desktop));
  // 100 is stored before the limit of 99.9 refuses it; the quantity and the two choices come later
  // and keep -7.
  EXPECT_EQ(desktop, (CutRequest{"SS400", 20.0f, 100.0f, 200.0f, 100.0f, -7, -7, -7}));

  // The handheld saves the rotation first and the length and grade last.
  CutRequest handheld = old;
  ASSERT_TRUE(SaveProductFields(HandheldProductInput(), texts, handheld));
  // The quantity and the last choice also come after the allowance here, as their -7 shows.
  EXPECT_EQ(handheld,
            (CutRequest{"old", 20.0f, 100.0f, -7.0f, 100.0f, -7, Choice::NotAllowed, -7}));

  // No number: the failing field keeps its value too.
  texts.allowance = "x";
  // Without this reset the allowance would still hold 100 from the save above, and the check for
  // -7 would fail.
  handheld = old;
  ASSERT_TRUE(SaveProductFields(HandheldProductInput(), texts, handheld));
  EXPECT_EQ(handheld.machiningAllowance, -7.0f);

  // All fields pass: the whole request is the texts'.
  texts.allowance = "-2";
  texts.quantity = "";
  // Starts from the request that the refused save left half filled, with "old" and some -7 still
  // in it, so the comparison also shows that a passing save overwrites them.
  ASSERT_FALSE(SaveProductFields(HandheldProductInput(), texts, handheld));
  EXPECT_EQ(handheld, (CutRequest{"SS400", 20.0f, 100.0f, 200.0f, -2.0f, 0, Choice::NotAllowed,
                                  Choice::Allowed}));
}

TEST(ProductInput, OwnChecksComeInOrderWithTheirMessages) {
  struct Case {
    CutRequest request;
    std::optional<std::string> message;
  };
  // Rows leave later fields bad on purpose, so the message shows which check comes first: with the
  // empty grade, thickness 5 is below 10 as well, yet the grade is reported. Thickness, width and
  // length share the same limits.
  const Case cases[] = {
      {{"", 5.0f, 5.0f, 5.0f, 0.0f, 0}, "鋼種を選択してください"},
      {{"SS400", 9.9f, 5.0f, 5.0f, 0.0f, 0},
       "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
      {{"SS400", 10000.1f, 5.0f, 5.0f, 0.0f, 0},
       "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
      {{"SS400", 10.0f, 5.0f, 5.0f, 0.0f, 0},
       "幅は 10.0 以上 10000.0 以下の数値を入力してください"},
      {{"SS400", 10.0f, 10000.0f, 0.0f, 0.0f, 0},
       "製品長は 10.0 以上 10000.0 以下の数値を入力してください"},
      {{"SS400", 10.0f, 10000.0f, 10.0f, 0.0f, 0},
       "個数は 1 以上 999 以下の数値を入力してください"},
      {{"SS400", 10.0f, 10000.0f, 10.0f, 0.0f, 1000},
       "個数は 1 以上 999 以下の数値を入力してください"},
      // Limits are inclusive; the allowance and the choices are not checked.
      {{"SS400", 10.0f, 10000.0f, 10.0f, -500.0f, 999, 7, 7}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckProductRequest(c.request, kBuiltInBounds), c.message)
        << c.message.value_or("passes");
  }
}

TEST(ProductInput, BoundsMessagesShowTheLimitsWithOneDecimal) {
  AllocationParams params;
  params.machineMinLength = 12.25f;  // a tie: shown rounded to even
  params.machineMaxLength = 12000.06f;
  // Thickness 20 and width 100 lie between 12.25 and 12000.06, so length 5 is the first to fail
  // and its message carries the limits.
  const CutRequest request{"SS400", 20.0f, 100.0f, 5.0f, 0.0f, 1};
  EXPECT_EQ(CheckProductRequest(request, ComputeDimensionBounds(params)),
            "製品長は 12.2 以上 12000.1 以下の数値を入力してください");
}

}  // namespace
}  // namespace vantrel
