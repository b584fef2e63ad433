#include "engine/RecordStock.h"

#include "engine/PlanMatcher.h"

namespace vantrel {

RecordStock::RecordStock(std::span<const MaterialRecord> records) {
  for (const MaterialRecord& record : records) {
    // Materials without a code, and shapes other than square bars and plates,
    // can never give a row: leave them out of the index once instead of
    // rejecting them again for every plan.
    if (record.productCode.empty()) continue;
    if (record.shape != ShapeCode::SquareBar && record.shape != ShapeCode::Plate) continue;
    byGrade_[record.grade.view()].push_back(
        {record.thickness, record.width, record.shape, record.productCode.view()});
  }
}

bool RecordStock::Open(std::string_view grade) {
  const auto found = byGrade_.find(grade);
  open_ = found == byGrade_.end() ? nullptr : &found->second;
  return true;
}

bool RecordStock::EvaluatePlan(const CuttingPlan&, PlanMatcher& matcher) {
  if (!open_) return true;
  for (const StockItem& item : *open_) matcher.Consider(item);
  return true;
}

}  // namespace vantrel
