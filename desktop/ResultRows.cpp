#include "desktop/ResultRows.h"

#include "allocation/ResultColumns.h"
#include "framework/QtText.h"

namespace vantrel::desktop {

int ResultRows::RowCount() const { return static_cast<int>(rows_.size()); }

QString ResultRows::Text(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(kResultColumnCount))
    return {};
  return FromCp932(
      ResultCellText(rows_[static_cast<std::size_t>(row)],
                     DesktopResultColumns()[static_cast<std::size_t>(column)].content));
}

int ResultRows::Image(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  return rows_[static_cast<std::size_t>(row)].posture;
}

std::vector<ui::ReportColumn> ResultRows::Columns(const ResultColumnWidths& widths) {
  std::vector<ui::ReportColumn> columns;
  for (std::size_t i = 0; i < kResultColumnCount; ++i) {
    const ResultColumnInfo& info = DesktopResultColumns()[i];
    columns.push_back({FromUtf8(info.title),
                       info.alignment == ColumnAlignment::Right ? Qt::AlignRight : Qt::AlignLeft,
                       widths[i]});
  }
  return columns;
}

}  // namespace vantrel::desktop
