#pragma once

#include <span>
#include <vector>

#include "engine/AllocationEngine.h"
#include "engine/AllocationResult.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;

// A master's records as the stock of its allocations, indexed by grade. A
// grade is compared in its canonical CP932 codes: a grade chosen from the grade
// list comes through Unicode in one of a character's two codes, and the
// master may hold the other. The records must outlive the stock and stay
// unchanged; a master that changes is indexed afresh.
class MasterStock : public RecordStock {
 public:
  explicit MasterStock(std::span<const MaterialRecord> records);
};

// Allocations over a master, as the desktop and the command line run them:
// the records' texts and the engine's words in CP932, so that every row text
// is in one encoding. One engine for all runs, so that the ranking slots carry
// over from one allocation to the next; its messages go to the host's sink.
class MasterAllocation {
 public:
  explicit MasterAllocation(MessageSink& messages);

  // Runs one allocation of a request whose grade is CP932; its rows replace
  // those of the run before.
  RunOutcome Run(const CutRequest& request, const AllocationParams& params, MasterStock& stock);

  // The ranked rows of the latest run; none after a refused or stopped run.
  const std::vector<AllocationResult>& Rows() const { return engine_.Rows(); }
  const RankSlots& SortSlots() const { return engine_.SortSlots(); }

 private:
  AllocationEngine engine_;
};

}  // namespace vantrel
