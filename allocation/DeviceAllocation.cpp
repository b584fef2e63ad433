#include "allocation/DeviceAllocation.h"

#include "device/StoreMaterialDatabase.h"
#include "engine/CutRequest.h"
#include "engine/DeviceStock.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel {

DeviceAllocation::DeviceAllocation(MessageSink& messages, GradeEncoding requestGrades)
    : messages_(messages),
      requestGrades_(requestGrades),
      engine_(EngineWords::InUtf8(), messages) {}

RunOutcome DeviceAllocation::Run(const CutRequest& request, const AllocationParams& params,
                                 store::ObjectStore& store) {
  // The stock is made anew for each run over the store it is given: it holds
  // nothing that outlasts a run.
  device::StoreMaterialDatabase database(store);
  DeviceStock stock(database, messages_);
  if (requestGrades_ == GradeEncoding::Utf8) return engine_.Run(request, params, stock);
  CutRequest converted = request;
  converted.grade = text::Cp932ToUtf8Lossy(request.grade);
  return engine_.Run(converted, params, stock);
}

}  // namespace vantrel
