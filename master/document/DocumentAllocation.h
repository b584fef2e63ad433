#pragma once

#include <span>
#include <vector>

#include "allocation/MessageBoxSink.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationResult.h"
#include "engine/MaterialRecord.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;

// The document's allocations over its master: one engine for the whole run of
// the program, so that the ranking slots carry over from one allocation to the
// next, and the rows of the latest run. The engine's messages (the mass limit,
// a row that could not be kept) are shown as boxes kept on top.
class DocumentAllocation {
 public:
  explicit DocumentAllocation(MessageService& messages);

  // Runs one allocation over `records`; its rows replace those of the run before.
  RunOutcome Run(std::span<const MaterialRecord> records, const AllocationParams& params,
                 const CutRequest& request);

  // The ranked rows of the latest run; none after a refused run.
  const std::vector<AllocationResult>& Rows() const { return engine_.Rows(); }

 private:
  MessageBoxSink messages_;
  AllocationEngine engine_;
};

}  // namespace vantrel
