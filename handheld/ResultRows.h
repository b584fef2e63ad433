#pragma once

#include <QString>
#include <vector>

#include "engine/AllocationResult.h"
#include "framework/ReportList.h"

namespace vantrel::handheld {

// The rows of the latest run in the handheld's result list: "材料情報"
// first, the row's posture as its picture. The list shows only what it was
// told about, so the rows may change under it while they are hidden.
class ResultRows : public ui::ReportRowSource {
 public:
  explicit ResultRows(const std::vector<AllocationResult>& rows) : rows_(rows) {}

  // Empties the list before a run, and shows the run's rows after it.
  void Hide(ui::CReportList& list);
  void Show(ui::CReportList& list);

  int RowCount() const override { return shown_; }
  QString Text(int row, int column) const override;
  int Image(int row) const override;

 private:
  const std::vector<AllocationResult>& rows_;
  int shown_ = 0;
};

}  // namespace vantrel::handheld
