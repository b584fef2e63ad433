#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/AllocationResult.h"

// The twelve columns of a result list: what each shows, its title and
// alignment, and the text of a row's cell. The desktop's result dialog, the
// handheld's main dialog and the command line all show rows through these.
namespace vantrel {

enum class ResultColumn {
  ProductCode,     // productCode, as stored
  Material,        // materialText, as stored
  Lengths,         // lengthText, as stored
  Posture,         // "%d"
  Method,          // methodText, as stored
  CutLength,       // "%4.1f"
  RemnantSize,     // "%4.1f"
  DivisionLength,  // "%4.1f"
  Errors,          // "%3.2fx%3.2fx%3.2f": errorH, errorW, errorD
  CutCount,        // "%d"
  CutArea,         // "%5.1f"
  RemnantMass,     // "%4.2f"
};

enum class ColumnAlignment { Left, Right };

struct ResultColumnInfo {
  ResultColumn content;
  std::string_view title;  // UTF-8
  ColumnAlignment alignment;
};

inline constexpr std::size_t kResultColumnCount = 12;
using ResultColumnLayout = std::array<ResultColumnInfo, kResultColumnCount>;

// The desktop's order: "商品ｺｰﾄﾞ" first.
const ResultColumnLayout& DesktopResultColumns();
// The handheld's order: "材料情報" first, then "商品ｺｰﾄﾞ", the rest as the desktop's.
const ResultColumnLayout& HandheldResultColumns();

// The text of a row's cell: the row's texts as they are (in the host's
// encoding), its numbers in the column's format.
std::string ResultCellText(const AllocationResult& row, ResultColumn column);

}  // namespace vantrel
