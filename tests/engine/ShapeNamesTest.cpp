/*
 * Checks the lookup between shape codes and their Japanese texts in both directions, with an empty
 * name or nullopt for values outside the table.
 */
#include "engine/ShapeNames.h"

#include <gtest/gtest.h>

#include "engine/MaterialRecord.h"

namespace vantrel {
namespace {

TEST(ShapeNames, EachCodeHasItsTextAndBack) {
  const std::pair<std::int32_t, std::string_view> names[] = {
      {ShapeCode::RoundBar, "丸"},
      {ShapeCode::SquareBar, "角"},
      {ShapeCode::Plate, "板"},
      {ShapeCode::RoundPipe, "丸パイプ"},
      {ShapeCode::SquarePipe, "角パイプ"},
  };
  for (const auto& [code, name] : names) {
    EXPECT_EQ(ShapeName(code), name) << code;
    EXPECT_EQ(ShapeOfName(name), code) << code;
  }
}

TEST(ShapeNames, OtherCodesAndTextsHaveNone) {
  for (const std::int32_t code : {0, 6, -1, 1000}) EXPECT_EQ(ShapeName(code), "") << code;
  // The match is exact: a trailing blank, half-width katakana, part of a name or the code's digit
  // finds nothing.
  for (const std::string_view text : {"", "丸 ", "角ﾊﾟｲﾌﾟ", "パイプ", "2"}) {
    EXPECT_EQ(ShapeOfName(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace vantrel
