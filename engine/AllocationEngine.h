#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/AllocationResult.h"
#include "engine/EngineHost.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;
class StockSource;

enum class RunOutcome {
  Completed,  // rows ranked, possibly none
  Rejected,   // the product is heavier than the cutting machine accepts; no rows
  Stopped,    // a stock failure stopped the run; its rows are not to be shown
};

// The ranking keys that the four sort slots can hold.
enum class RankKey { None, ErrorSum, RemnantMass, CutCount, CutArea };
using RankSlots = std::array<RankKey, 4>;

// Runs allocations and keeps the rows of the latest run. The sort slots persist
// from run to run, as long as the engine lives.
class AllocationEngine {
 public:
  AllocationEngine(EngineWords words, MessageSink& messages);

  RunOutcome Run(const CutRequest& request, const AllocationParams& params, StockSource& stock);

  // The ranked rows of the latest completed run; empty after a rejected or stopped run.
  const std::vector<AllocationResult>& Rows() const { return rows_; }
  const RankSlots& SortSlots() const { return sortSlots_; }

  // Negative when `a` ranks before `b`, positive when after, 0 when they tie in
  // every filled slot.
  int CompareResults(const AllocationResult& a, const AllocationResult& b) const;

  // The most rows a run may hold; appending beyond it fails as when memory runs
  // out. Unlimited unless a test sets it.
  void SetRowLimit(std::size_t limit) { rowLimit_ = limit; }

 private:
  void FillSortSlots(const AllocationParams& params);
  void Rank();

  EngineWords words_;
  MessageSink& messages_;
  std::vector<AllocationResult> rows_;
  RankSlots sortSlots_{RankKey::None, RankKey::None, RankKey::None, RankKey::None};
  std::size_t rowLimit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace vantrel
