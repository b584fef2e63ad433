/*
 * Serves a report list from a vector it only refers to. Show and Hide set one count, and both
 * readers check against it.
 */
#include "handheld/ResultRows.h"

#include "allocation/ResultColumns.h"

namespace vantrel::handheld {

void ResultRows::Hide(ui::CReportList& list) {
  // The count changes before the reset, so rows asked for from then on are already refused.
  shown_ = 0;
  list.ResetRows();
}

void ResultRows::Show(ui::CReportList& list) {
  shown_ = static_cast<int>(rows_.size());
  list.ResetRows();
}

QString ResultRows::Text(int row, int column) const {
  if (row < 0 || row >= shown_ || column < 0 || column >= static_cast<int>(kResultColumnCount))
    return {};
  return QString::fromStdString(
      ResultCellText(rows_[static_cast<std::size_t>(row)],
                     HandheldResultColumns()[static_cast<std::size_t>(column)].content));
}

int ResultRows::Image(int row) const {
  if (row < 0 || row >= shown_) return -1;
  return rows_[static_cast<std::size_t>(row)].posture;
}

}  // namespace vantrel::handheld
