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

// The values each key compares, formed once per row: the sort compares each
// row many times. Differences of these are truncated as the keys demand.
struct RankValues {
  float errorSum;     // (errorD + errorW + errorH) x 100
  float remnantMass;  // x 1000
  std::int32_t cutCount;
  float cutArea;  // x 100
  std::uint32_t row;
};

RankValues ValuesOf(const AllocationResult& r, std::uint32_t row) {
  return {(r.errorD + r.errorW + r.errorH) * 100, r.remnantMass * 1000, r.cutCount, r.cutArea * 100,
          row};
}

int CompareBy(RankKey key, const RankValues& a, const RankValues& b) {
  switch (key) {
    case RankKey::ErrorSum:
      return Truncate(a.errorSum - b.errorSum);
    case RankKey::RemnantMass:
      return Truncate(a.remnantMass - b.remnantMass);
    case RankKey::CutCount:
      return a.cutCount < b.cutCount ? -1 : (a.cutCount > b.cutCount ? 1 : 0);
    case RankKey::CutArea:
      return Truncate(a.cutArea - b.cutArea);
    case RankKey::None:
      break;
  }
  return 0;
}

int CompareValues(const RankSlots& slots, const RankValues& a, const RankValues& b) {
  for (RankKey key : slots)
    if (const int difference = CompareBy(key, a, b); difference != 0) return difference;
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
    if (builder.Full()) break;
  }
  stock.Close();
  if (stockFailed) {
    // What was appended before the failure is neither ranked nor shown.
    rows_.clear();
    return RunOutcome::Stopped;
  }

  FillSortSlots(params);
  Rank();
  return RunOutcome::Completed;
}

void AllocationEngine::FillSortSlots(const AllocationParams& params) {
  const std::pair<std::int32_t, RankKey> priorities[] = {
      {params.errorPriority, RankKey::ErrorSum},
      {params.remnantMassPriority, RankKey::RemnantMass},
      {params.cutCountPriority, RankKey::CutCount},
      {params.cutAreaPriority, RankKey::CutArea},
  };
  for (const auto& [slot, key] : priorities)
    if (slot >= 1 && slot <= 4) sortSlots_[slot - 1] = key;
}

int AllocationEngine::CompareResults(const AllocationResult& a, const AllocationResult& b) const {
  return CompareValues(sortSlots_, ValuesOf(a, 0), ValuesOf(b, 0));
}

void AllocationEngine::Rank() {
  // Sorts small keys rather than whole rows, then moves each row once. Stable,
  // so rows that tie in every slot keep the order of plans and stock.
  std::vector<RankValues> order;
  order.reserve(rows_.size());
  for (std::uint32_t i = 0; i < rows_.size(); ++i) order.push_back(ValuesOf(rows_[i], i));
  std::stable_sort(order.begin(), order.end(), [this](const RankValues& a, const RankValues& b) {
    return CompareValues(sortSlots_, a, b) < 0;
  });
  std::vector<AllocationResult> ranked;
  ranked.reserve(rows_.size());
  for (const RankValues& values : order) ranked.push_back(std::move(rows_[values.row]));
  rows_ = std::move(ranked);
}

}  // namespace vantrel
