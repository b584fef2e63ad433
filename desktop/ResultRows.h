#pragma once

#include <span>
#include <vector>

#include "engine/AllocationResult.h"
#include "framework/ReportList.h"
#include "master/document/DesktopSettings.h"

namespace vantrel::desktop {

// The rows of one allocation run as the result list shows them, in the
// desktop's column order: only the cells in view are ever formatted, so a run
// of a hundred thousand rows opens as fast as one of a hundred.
class ResultRows : public ui::ReportRowSource {
 public:
  // The rows must outlive this object and stay unchanged.
  explicit ResultRows(std::span<const AllocationResult> rows) : rows_(rows) {}

  int RowCount() const override;
  QString Text(int row, int column) const override;
  // The posture picture of the row.
  int Image(int row) const override;

  // The list's twelve columns with their titles and alignments, and the
  // widths given.
  static std::vector<ui::ReportColumn> Columns(const ResultColumnWidths& widths);

 private:
  std::span<const AllocationResult> rows_;
};

}  // namespace vantrel::desktop
