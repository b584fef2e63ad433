/*
 * Supplies the material list with the text of its cells and turns changes of the document into row
 * notices for the list. CVantrelView registers this object as the document's observer. When a
 * notice arrives the document already has its new size while the list still has its old one, and
 * the methods compare the two counts. If they don't fit the reported change, Refresh brings the
 * whole list back in step.
 */
#include "desktop/app/MaterialRows.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "desktop/app/QtText.h"

namespace vantrel {
namespace {

// A Qt row count is an int; a larger master shows its first rows.
int RowsOf(std::size_t records) {
  return static_cast<int>(std::min<std::size_t>(records, INT_MAX));
}

}  // namespace

MaterialRows::MaterialRows(const CVantrelDoc& document, ui::CReportList& list)
    : document_(document), list_(list) {}

int MaterialRows::RowCount() const { return RowsOf(document_.RecordCount()); }

QString MaterialRows::Text(int row, int column) const {
  // The list may ask for a row the document no longer has; it gets an empty text, as does an
  // unknown column.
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
  // With fewer records than rows, nothing tells which rows went, so the list starts over.
  // Otherwise the old rows are rewritten and the rest added: with 5 rows and 8 records, rows 0 to
  // 4 change and 3 are inserted at row 5.
  if (records < rows) {
    list_.ResetRows();
    return;
  }
  if (rows > 0) list_.RowsChanged(0, rows - 1);
  if (records > rows) list_.RowsInserted(rows, records - rows);
}

void MaterialRows::RecordsInserted(std::size_t position, std::size_t count) {
  const int rows = list_.RowCount();
  if (count == 0) return;
  // For 2 records inserted into a list of 10 rows, the document must now count 12.
  if (position > static_cast<std::size_t>(rows) || RowCount() != rows + RowsOf(count))
    return Refresh();  // not in step with the list: rewrite it
  list_.RowsInserted(static_cast<int>(position), static_cast<int>(count));
}

void MaterialRows::RecordsRemoved(std::size_t position, std::size_t count) {
  const int rows = list_.RowCount();
  if (count == 0) return;
  // The removed range must lie inside the list's old rows, and the document must be smaller by
  // just that count.
  if (position + count > static_cast<std::size_t>(rows) || RowCount() != rows - RowsOf(count))
    return Refresh();
  list_.RowsRemoved(static_cast<int>(position), static_cast<int>(count));
}

void MaterialRows::RecordChanged(std::size_t index) {
  // A record beyond the list's rows has no row to redraw yet.
  if (index < static_cast<std::size_t>(list_.RowCount()))
    list_.RowsChanged(static_cast<int>(index), static_cast<int>(index));
}

void MaterialRows::RecordsReset() { Refresh(); }

QString MaterialRows::ShapeText(std::int32_t shape) {
  switch (shape) {
    case ShapeCode::RoundBar:
      return QStringLiteral("丸");
    case ShapeCode::SquareBar:
      return QStringLiteral("角");
    case ShapeCode::Plate:
      return QStringLiteral("板");
    case ShapeCode::RoundPipe:
      return QStringLiteral("丸パイプ");
    case ShapeCode::SquarePipe:
      return QStringLiteral("角パイプ");
  }
  return {};
}

QString MaterialRows::DimensionText(float value) {
  char text[64];  // "%3.1f" of the largest float takes 41 characters
  // One decimal, rounded: 12.34 shows as "12.3".
  std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(value));
  return QString::fromLatin1(text);
}

ui::ReportColumn MaterialRows::ColumnLayout(int column, int width) {
  static const QString kHeaders[ColumnCount] = {QStringLiteral("商品ｺｰﾄﾞ"), QStringLiteral("鋼種"),
                                                QStringLiteral("形状"), QStringLiteral("厚み"),
                                                QStringLiteral("幅")};
  const bool right = column == Thickness || column == Width;
  return {column >= 0 && column < ColumnCount ? kHeaders[column] : QString(),
          right ? Qt::AlignRight : Qt::AlignLeft, width};
}

}  // namespace vantrel
