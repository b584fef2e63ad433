/*
 * Builds both programs' column orders from one shared table and turns a row into cell text.
 * ResultCellText switches on a column's content value, not on its position, so the layouts can
 * swap their first two columns without touching the formatting.
 */
#include "allocation/ResultColumns.h"

#include "base/NumberFormat.h"

namespace vantrel {
namespace {

using C = ResultColumn;
constexpr ColumnAlignment kLeft = ColumnAlignment::Left;
constexpr ColumnAlignment kRight = ColumnAlignment::Right;

constexpr ResultColumnInfo kProductCode{C::ProductCode, "商品ｺｰﾄﾞ", kLeft};
constexpr ResultColumnInfo kMaterial{C::Material, "材料情報", kLeft};

// The ten columns after the first two, alike in both programs.
constexpr std::array<ResultColumnInfo, kResultColumnCount - 2> kMeasures{{
    {C::Lengths, "最小/必要長", kRight},
    {C::Posture, "姿勢", kRight},
    {C::Method, "切断方法", kLeft},
    {C::CutLength, "切断長1", kRight},
    {C::RemnantSize, "切断長2", kRight},
    {C::DivisionLength, "等分長", kRight},
    {C::Errors, "誤差寸法(HxWxD)", kRight},
    {C::CutCount, "切断回数", kRight},
    {C::CutArea, "切断面積", kRight},
    {C::RemnantMass, "端尺質量", kRight},
}};

constexpr ResultColumnLayout Layout(ResultColumnInfo first, ResultColumnInfo second) {
  ResultColumnLayout layout{first, second};
  // The shared measures start at index 2, after the two columns that each program orders its own
  // way.
  for (std::size_t i = 0; i < kMeasures.size(); ++i) layout[i + 2] = kMeasures[i];
  return layout;
}

}  // namespace

const ResultColumnLayout& DesktopResultColumns() {
  // Evaluated at compile time and kept in static storage, so the returned reference stays valid
  // for the whole run.
  static constexpr ResultColumnLayout kColumns = Layout(kProductCode, kMaterial);
  return kColumns;
}

const ResultColumnLayout& HandheldResultColumns() {
  static constexpr ResultColumnLayout kColumns = Layout(kMaterial, kProductCode);
  return kColumns;
}

std::string ResultCellText(const AllocationResult& row, ResultColumn column) {
  std::string text;
  switch (column) {
    case C::ProductCode:
      return row.productCode;
    case C::Material:
      return row.materialText;
    case C::Lengths:
      return row.lengthText;
    case C::Posture:
      return std::to_string(row.posture);
    case C::Method:
      return row.methodText;
    case C::CutLength:
      // The width is a minimum: 5.0 becomes " 5.0", while 123.4 keeps all its digits and makes the
      // cell wider.
      AppendFixed(text, row.cutLength, 4, 1);
      break;
    case C::RemnantSize:
      AppendFixed(text, row.remnantSize, 4, 1);
      break;
    case C::DivisionLength:
      AppendFixed(text, row.divisionLength, 4, 1);
      break;
    case C::Errors:
      // Errors of 0.1, 0.25 and 0 give "0.10x0.25x0.00"; with two decimals a number already fills
      // the width of 3, so no blanks appear around the x.
      AppendFixed(text, row.errorH, 3, 2);
      text += 'x';
      AppendFixed(text, row.errorW, 3, 2);
      text += 'x';
      AppendFixed(text, row.errorD, 3, 2);
      break;
    case C::CutCount:
      return std::to_string(row.cutCount);
    case C::CutArea:
      AppendFixed(text, row.cutArea, 5, 1);
      break;
    case C::RemnantMass:
      AppendFixed(text, row.remnantMass, 4, 2);
      break;
  }
  return text;
}

}  // namespace vantrel
