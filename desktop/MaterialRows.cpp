/*
 * Feeds a report list from the document's records and passes record changes on as row changes.
 * Cell texts are made from the record when the list asks for them, so no copy has to be kept
 * current. The insert and remove handlers expect the document to have changed already while the
 * list still has its old row count; they compare the two and fall back to Refresh when the numbers
 * do not fit. Ranges must come in ascending order.
 */
#include "desktop/MaterialRows.h"

#include <algorithm>
#include <climits>

#include "base/NumberFormat.h"
#include "engine/ShapeNames.h"
#include "framework/QtText.h"

namespace vantrel::desktop {
namespace {

// A Qt row count is an int; a larger master shows its first rows.
int RowsOf(std::size_t records) {
  return static_cast<int>(std::min<std::size_t>(records, INT_MAX));
}

std::size_t RowsIn(std::span<const RowRange> ranges) {
  std::size_t count = 0;
  for (const RowRange& range : ranges) count += range.count;
  return count;
}

// Where the last of ascending ranges ends.
std::size_t EndOf(std::span<const RowRange> ranges) {
  return ranges.empty() ? 0 : ranges.back().first + ranges.back().count;
}

}  // namespace

MaterialRows::MaterialRows(const CVantrelDoc& document, ui::CReportList& list)
    : document_(document), list_(list) {}

int MaterialRows::RowCount() const { return RowsOf(document_.RecordCount()); }

QString MaterialRows::Text(int row, int column) const {
  // The negative test comes first, as the cast would turn -1 into a huge index. A row past the
  // last record gives an empty text, which covers a list that still has more rows than the
  // document.
  if (row < 0 || static_cast<std::size_t>(row) >= document_.RecordCount()) return {};
  const MaterialRecord& record = document_.Record(static_cast<std::size_t>(row));
  switch (column) {
    case ProductCode:
      return FromCp932(record.productCode);
    case Grade:
      return FromCp932(record.grade);
    case Shape:
      return ShapeText(record.shape);
    case Thickness:
      return DimensionText(record.thickness);
    case Width:
      return DimensionText(record.width);
  }
  return {};
}

void MaterialRows::Refresh() {
  const int records = RowCount();
  const int rows = list_.RowCount();
  if (records < rows) {
    list_.ResetRows();
    return;
  }
  // With no rows the last index would be -1, hence the test. For 5 rows and 8 records, rows 0 to 4
  // are rewritten and 3 are inserted at 5.
  if (rows > 0) list_.RowsChanged(0, rows - 1);
  if (records > rows) list_.RowsInserted(rows, records - rows);
}

void MaterialRows::RecordsInserted(std::span<const RowRange> ranges) {
  const std::size_t rows = static_cast<std::size_t>(list_.RowCount());
  const std::size_t count = RowsIn(ranges);
  if (count == 0) return;
  const std::size_t records = document_.RecordCount();
  // The INT_MAX test comes first because the casts below need every position to fit an int. With 4
  // rows, the ranges {1, 1} and {3, 2} need 7 records to count as in step.
  if (records > INT_MAX || records != rows + count || EndOf(ranges) > records)
    return Refresh();  // not in step with the list: rewrite it
  // Ascending at their final positions: each lands where the rows before it already stand.
  for (const RowRange& range : ranges)
    list_.RowsInserted(static_cast<int>(range.first), static_cast<int>(range.count));
}

void MaterialRows::RecordsRemoved(std::span<const RowRange> ranges) {
  const std::size_t rows = static_cast<std::size_t>(list_.RowCount());
  const std::size_t count = RowsIn(ranges);
  if (count == 0) return;
  // These ranges are positions before the removal. From 7 rows, {1, 1} and {3, 2} must leave 4
  // records; rows 3 and 4 go first, then row 1. Taking row 1 first would shift the second range to
  // 2.
  if (EndOf(ranges) > rows || document_.RecordCount() + count != rows) return Refresh();
  // From the bottom up, so that every range keeps its positions.
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
    list_.RowsRemoved(static_cast<int>(range->first), static_cast<int>(range->count));
}

void MaterialRows::RecordsChanged(std::span<const RowRange> ranges) {
  const std::size_t rows = static_cast<std::size_t>(list_.RowCount());
  for (const RowRange& range : ranges) {
    // An empty range is skipped because the subtraction below would wrap for a range at row 0.
    if (range.count == 0 || range.first >= rows) continue;
    // RowsChanged takes the last row itself, not a count. With 10 rows, a range of 5 from row 8 is
    // cut to rows 8 and 9.
    const std::size_t last = std::min(range.first + range.count, rows) - 1;
    list_.RowsChanged(static_cast<int>(range.first), static_cast<int>(last));
  }
}

void MaterialRows::RecordsReset() { Refresh(); }

QString MaterialRows::ShapeText(std::int32_t shape) {
  const std::string_view name = ShapeName(shape);
  // The size is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString MaterialRows::DimensionText(float value) {
  return QString::fromStdString(FormatTenths(value));
}

ui::ReportColumn MaterialRows::ColumnLayout(int column, int width) {
  // Indexed by the Column enum, so the headings must keep its order. A column outside it gets an
  // empty heading and left alignment.
  static const QString kHeaders[ColumnCount] = {QStringLiteral("商品ｺｰﾄﾞ"), QStringLiteral("鋼種"),
                                                QStringLiteral("形状"), QStringLiteral("厚み"),
                                                QStringLiteral("幅")};
  const bool right = column == Thickness || column == Width;
  return {column >= 0 && column < ColumnCount ? kHeaders[column] : QString(),
          right ? Qt::AlignRight : Qt::AlignLeft, width};
}

}  // namespace vantrel::desktop
