#include "master/document/DocumentAllocation.h"

#include "allocation/Cp932EngineWords.h"
#include "engine/RecordStock.h"
#include "platform/text/Cp932Codes.h"

namespace vantrel {

DocumentAllocation::DocumentAllocation(MessageService& messages)
    : messages_(messages, /*owner=*/nullptr), engine_(Cp932EngineWords(), messages_) {}

RunOutcome DocumentAllocation::Run(std::span<const MaterialRecord> records,
                                   const AllocationParams& params, const CutRequest& request) {
  // Indexed afresh for every run: the master may have changed since the last.
  // The grade comes from the grade list through Unicode, in one of a
  // character's two CP932 codes, and the master may hold the other.
  RecordStock stock(records, &text::CanonicalCp932);
  return engine_.Run(request, params, stock);
}

}  // namespace vantrel
