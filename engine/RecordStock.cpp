#include "engine/RecordStock.h"

#include <algorithm>
#include <cmath>

#include "engine/PlanMatcher.h"

namespace vantrel {

RecordStock::RecordStock(std::span<const MaterialRecord> records, GradeKey key) : key_(key) {
  // A master uses few grades: each spelling is keyed once.
  std::unordered_map<std::string_view, Grade*> spelled;
  for (const MaterialRecord& record : records) {
    // Materials without a code, and shapes other than square bars and plates,
    // can never give a row: leave them out once instead of rejecting them
    // again for every plan.
    if (record.productCode.empty()) continue;
    if (record.shape != ShapeCode::SquareBar && record.shape != ShapeCode::Plate) continue;
    Grade*& grade = spelled[record.grade.view()];
    if (!grade) grade = &byGrade_[KeyOf(record.grade.view())];
    grade->items.push_back(
        {record.thickness, record.width, record.shape, record.productCode.view()});
  }
  for (auto& entry : byGrade_) {
    // A named reference, not a structured binding: clang before 16 cannot
    // capture a binding in the lambda below.
    Grade& grade = entry.second;
    for (std::uint32_t i = 0; i < grade.items.size(); ++i)
      if (!std::isnan(grade.items[i].width))
        grade.byWidth.push_back(i);  // NaN is never wide enough
    std::stable_sort(grade.byWidth.begin(), grade.byWidth.end(),
                     [&](std::uint32_t a, std::uint32_t b) {
                       return grade.items[a].width < grade.items[b].width;
                     });
  }
}

bool RecordStock::Open(std::string_view grade) {
  const auto found = byGrade_.find(KeyOf(grade));
  open_ = found == byGrade_.end() ? nullptr : &found->second;
  return true;
}

bool RecordStock::EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) {
  if (!open_) return true;
  const Grade& grade = *open_;
  // Scaling by a positive factor keeps the width order; any other factor
  // (a tolerance of -100 % or less) gets the plain pass.
  if (!(matcher.ToleranceFactor() > 0.0f)) {
    ScanAll(grade, matcher);
    return true;
  }
  const float minWidth = plan.needWidth;
  const float maxWidth = matcher.MaxScaledWidth();
  const float minThickness = plan.needThickness;
  const float maxThickness = matcher.MaxScaledThickness();
  auto scaledWidth = [&](std::uint32_t i) { return matcher.Scaled(grade.items[i].width); };

  const auto first =
      std::partition_point(grade.byWidth.begin(), grade.byWidth.end(),
                           [&](std::uint32_t i) { return scaledWidth(i) < minWidth; });
  candidates_.clear();
  for (auto it = first; it != grade.byWidth.end() && scaledWidth(*it) <= maxWidth; ++it) {
    const float ts = matcher.Scaled(grade.items[*it].thickness);
    if (ts >= minThickness && ts <= maxThickness) candidates_.push_back(*it);
  }
  std::sort(candidates_.begin(), candidates_.end());  // back to record order
  for (std::uint32_t i : candidates_) matcher.Consider(grade.items[i]);
  return true;
}

void RecordStock::ScanAll(const Grade& grade, PlanMatcher& matcher) {
  for (const StockItem& item : grade.items) matcher.Consider(item);
}

}  // namespace vantrel
