/*
 * Carries the parameters between AllocationParams, an array of texts and the rows of a list.
 * Parameter index, array index and list row are the same number throughout, so the rows must stay
 * in parameter order.
 */
#include "allocation/dialog/ParamList.h"

#include <cstdint>
#include <optional>

#include "base/NumberText.h"

#include "framework/QtText.h"
#include "framework/ReportList.h"

namespace vantrel {

namespace {
constexpr int kUnitColumn = 2;
}

ParamTexts FormatParamTexts(const AllocationParams& params) {
  ParamTexts texts;
  for (std::size_t i = 0; i < kParamCount; ++i)
    texts[i] = QString::fromStdString(FormatParam(params, i));
  return texts;
}

void ParseParamTexts(const ParamTexts& texts, AllocationParams& params) {
  for (std::size_t i = 0; i < kParamCount; ++i) ParseParam(params, i, texts[i].toStdString());
}

void FillParamRows(ui::CReportList& list, const ParamTexts& texts) {
  for (std::size_t i = 0; i < kParamCount; ++i) {
    const ParamInfo& info = ParamTable()[i];
    const int row = list.InsertItem(static_cast<int>(i), FromUtf8(info.label));
    list.SetItemText(row, kParamValueColumn, texts[i]);
    list.SetItemText(row, kUnitColumn, FromUtf8(info.unit));
  }
}

ParamTexts ListedParamTexts(const ui::CReportList& list) {
  ParamTexts texts;
  for (std::size_t i = 0; i < kParamCount; ++i)
    texts[i] = list.ItemText(static_cast<int>(i), kParamValueColumn);
  return texts;
}

QString EditableValue(const ui::CReportList& list, int row) {
  const QString shown = list.ItemText(row, kParamValueColumn);
  // Only leading blanks are dropped; a value made of blanks alone becomes empty.
  qsizetype blanks = 0;
  while (blanks < shown.size() && shown[blanks].isSpace()) ++blanks;
  return shown.mid(blanks);
}

bool IsExactParamText(ParamType type, std::string_view text) {
  if (type == ParamType::Real) return number::ParseDecimal(text).has_value();
  const std::optional<std::int64_t> asRead = number::ParseIntegerLiteral(text);
  const std::optional<std::int32_t> asShown = number::ParseDecimalInteger(text);
  // Both readings must succeed and agree. "0x10" is 16 as a literal but no decimal integer, so it
  // fails; "3000000000" fails because the literal is capped at 2147483648 and the decimal reading
  // at 2147483647.
  return asRead && asShown && *asRead == *asShown;
}

}  // namespace vantrel
