#include "engine/AllocationEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/CuttingPlan.h"
#include "engine/PlanMatcher.h"
#include "engine/RowBuilder.h"
#include "engine/StockSource.h"

namespace vantrel {
namespace {

// A key difference truncated toward zero. Values beyond the integer range (or
// not a number) cannot come from real stock; they saturate instead of being
// undefined.
int Truncate(float difference) {
  if (std::isnan(difference)) return 0;
  if (difference >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (difference <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(difference);
}

int CompareBy(SortKey key, const AllocationResult& a, const AllocationResult& b) {
  switch (key) {
    case SortKey::ErrorSum:
      return Truncate((a.errorD + a.errorW + a.errorH) * 100 - (b.errorD + b.errorW + b.errorH) * 100);
    case SortKey::RemnantMass:
      return Truncate(a.remnantMass * 1000 - b.remnantMass * 1000);
    case SortKey::CutCount:
      return a.cutCount < b.cutCount ? -1 : (a.cutCount > b.cutCount ? 1 : 0);
    case SortKey::CutArea:
      return Truncate(a.cutArea * 100 - b.cutArea * 100);
    case SortKey::None:
      break;
  }
  return 0;
}

}  // namespace

AllocationEngine::AllocationEngine(EngineWords words, MessageSink& messages)
    : words_(std::move(words)), messages_(messages) {}

RunOutcome AllocationEngine::Run(const CutRequest& request, const AllocationParams& params,
                                 StockSource& stock) {
  rows_.clear();
  if (ProductMass(request, params) > params.machineMaxMass) {
    messages_.Show(MessageIcon::Warning, "切断機で加工できません。");
    return RunOutcome::Rejected;
  }
  if (!stock.Open(request.grade)) return RunOutcome::Stopped;

  const float factor = ToleranceFactor(params);
  RowBuilder builder(request, params, words_, messages_, rows_, rowLimit_);
  bool stockFailed = false;
  for (const CuttingPlan& plan : GeneratePlans(request, params)) {
    PlanMatcher matcher(plan, params, factor, builder);
    if (!stock.EvaluatePlan(plan, matcher)) {
      stockFailed = true;
      break;
    }
    // Rows that could not be appended end the run; those collected stay usable.
    if (builder.full()) break;
  }
  stock.Close();
  if (stockFailed) {
    // What was appended before the failure is neither ranked nor shown.
    rows_.clear();
    return RunOutcome::Stopped;
  }

  FillSortSlots(params);
  std::stable_sort(rows_.begin(), rows_.end(),
                   [this](const AllocationResult& a, const AllocationResult& b) {
                     return CompareResults(a, b) < 0;
                   });
  return RunOutcome::Completed;
}

void AllocationEngine::FillSortSlots(const AllocationParams& params) {
  const std::pair<std::int32_t, SortKey> priorities[] = {
      {params.errorPriority, SortKey::ErrorSum},
      {params.remnantMassPriority, SortKey::RemnantMass},
      {params.cutCountPriority, SortKey::CutCount},
      {params.cutAreaPriority, SortKey::CutArea},
  };
  for (const auto& [slot, key] : priorities)
    if (slot >= 1 && slot <= 4) sortSlots_[slot - 1] = key;
}

int AllocationEngine::CompareResults(const AllocationResult& a, const AllocationResult& b) const {
  for (SortKey key : sortSlots_) {
    if (const int difference = CompareBy(key, a, b); difference != 0) return difference;
  }
  return 0;
}

}  // namespace vantrel
