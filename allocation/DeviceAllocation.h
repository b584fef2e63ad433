#pragma once

#include <vector>

#include "engine/AllocationEngine.h"
#include "engine/AllocationResult.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;
namespace store {
class ObjectStore;
}

// How a host's requests spell their grade: the handheld's in UTF-8, as it
// names its databases; the command line's in CP932, as it reads requests.
enum class GradeEncoding { Utf8, Cp932 };

// Allocations over the material databases of a device's object store, as the
// handheld runs them: the stored texts and the engine's words in UTF-8. One
// engine for all runs, so that the ranking slots carry over from one
// allocation to the next; its messages, and those of the stock, go to the
// host's sink.
class DeviceAllocation {
 public:
  DeviceAllocation(MessageSink& messages, GradeEncoding requestGrades);

  // Runs one allocation over the database of the request's grade in `store`;
  // its rows replace those of the run before.
  RunOutcome Run(const CutRequest& request, const AllocationParams& params,
                 store::ObjectStore& store);

  // The ranked rows of the latest run; none after a refused or stopped run.
  const std::vector<AllocationResult>& Rows() const { return engine_.Rows(); }
  const RankSlots& SortSlots() const { return engine_.SortSlots(); }

 private:
  MessageSink& messages_;
  GradeEncoding requestGrades_;
  AllocationEngine engine_;
};

}  // namespace vantrel
