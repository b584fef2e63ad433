/*
 * Runs allocations over a master's records with grades, row texts and engine words all in CP932,
 * so a request reaches the engine without any conversion.
 */
#include "allocation/MasterAllocation.h"

#include "allocation/Cp932EngineWords.h"
#include "platform/text/Cp932Codes.h"

namespace vantrel {

MasterStock::MasterStock(std::span<const MaterialRecord> records)
    : RecordStock(records, &text::CanonicalCp932) {}

MasterAllocation::MasterAllocation(MessageSink& messages) : engine_(Cp932EngineWords(), messages) {}

RunOutcome MasterAllocation::Run(const CutRequest& request, const AllocationParams& params,
                                 MasterStock& stock) {
  return engine_.Run(request, params, stock);
}

}  // namespace vantrel
