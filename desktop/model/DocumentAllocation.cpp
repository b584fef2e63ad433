#include "desktop/model/DocumentAllocation.h"

#include "allocation/Cp932EngineWords.h"
#include "engine/RecordStock.h"

namespace vantrel {

// The engine's words are converted once; iconv always has CP932, so the
// UTF-8 words are only a last resort that keeps the program running.
DocumentAllocation::DocumentAllocation(MessageService& messages)
    : messages_(messages, /*owner=*/nullptr),
      engine_(Cp932EngineWords().value_or(EngineWords::InUtf8()), messages_) {}

RunOutcome DocumentAllocation::Run(std::span<const MaterialRecord> records,
                                   const AllocationParams& params, const CutRequest& request) {
  // Indexed afresh for every run: the master may have changed since the last.
  RecordStock stock(records);
  return engine_.Run(request, params, stock);
}

}  // namespace vantrel
