/*
 * Checks the result table of both programs: the order of the columns, their alignment, and the
 * text a row gives in each. The first two tests read the column layouts; the last formats one
 * filled row through ResultCellText, with no layout involved.
 */
#include "allocation/ResultColumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// The views point at the titles' own characters, not at copies.
std::vector<std::string_view> Titles(const ResultColumnLayout& columns) {
  std::vector<std::string_view> titles;
  for (const ResultColumnInfo& column : columns) titles.push_back(column.title);
  return titles;
}

TEST(ResultColumns, TheHandheldShowsTheMaterialFirst) {
  const std::vector<std::string_view> rest = {
      "最小/必要長",     "姿勢",     "切断方法", "切断長1", "切断長2", "等分長",
      "誤差寸法(HxWxD)", "切断回数", "切断面積", "端尺質量"};
  std::vector<std::string_view> desktop = {"商品ｺｰﾄﾞ", "材料情報"};
  std::vector<std::string_view> handheld = {"材料情報", "商品ｺｰﾄﾞ"};
  // The same ten titles follow the leading two in both programs; comparing whole vectors also
  // catches a missing, added or moved column.
  desktop.insert(desktop.end(), rest.begin(), rest.end());
  handheld.insert(handheld.end(), rest.begin(), rest.end());
  EXPECT_EQ(Titles(DesktopResultColumns()), desktop);
  EXPECT_EQ(Titles(HandheldResultColumns()), handheld);
}

TEST(ResultColumns, TextsAlignLeftAndMeasuresRight) {
  for (const ResultColumnLayout* columns : {&DesktopResultColumns(), &HandheldResultColumns()}) {
    for (const ResultColumnInfo& column : *columns) {
      // Three columns count as text; the others go right, even Lengths and Errors, whose cells
      // join several numbers into one string.
      const bool left = column.content == ResultColumn::ProductCode ||
                        column.content == ResultColumn::Material ||
                        column.content == ResultColumn::Method;
      EXPECT_EQ(column.alignment, left ? ColumnAlignment::Left : ColumnAlignment::Right)
          << column.title;
    }
  }
}

TEST(ResultColumns, CellsShowTextsAsStoredAndNumbersInTheirFormats) {
  AllocationResult row;
  row.productCode = "P-100";
  row.materialText = "SS400 \x94\xc2 20.0x100.0";  // CP932 bytes pass through untouched
  row.lengthText = "200.0/200.0";
  row.posture = 3;
  row.methodText = "1カット";
  row.cutLength = 200.0f;
  row.remnantSize = 0.0f;
  row.divisionLength = 50.815f;
  row.errorH = 0.3f;
  row.errorW = 1.5f;
  row.errorD = 0.0f;
  row.cutCount = 12;
  row.cutArea = 20.6045f;
  row.remnantMass = 1.913f;
  // Some values carry more digits than their cells show, which tests the decimals: 50.815 gives
  // 50.8 and 1.913 gives 1.91. The cut area is padded to five places, so 20.6 gets a leading
  // blank.
  const std::pair<ResultColumn, std::string> cells[] = {
      {ResultColumn::ProductCode, "P-100"},   {ResultColumn::Material, row.materialText},
      {ResultColumn::Lengths, "200.0/200.0"}, {ResultColumn::Posture, "3"},
      {ResultColumn::Method, "1カット"},      {ResultColumn::CutLength, "200.0"},
      {ResultColumn::RemnantSize, " 0.0"},  // "%4.1f" pads
      {ResultColumn::DivisionLength, "50.8"}, {ResultColumn::Errors, "0.30x1.50x0.00"},
      {ResultColumn::CutCount, "12"},         {ResultColumn::CutArea, " 20.6"},
      {ResultColumn::RemnantMass, "1.91"},
  };
  for (const auto& [column, text] : cells) {
    EXPECT_EQ(ResultCellText(row, column), text) << static_cast<int>(column);
  }
}

}  // namespace
}  // namespace vantrel
