#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/AllocationResult.h"
#include "engine/CuttingPlan.h"
#include "engine/EngineHost.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;

// A material accepted for a plan, with the method decided for it.
struct AcceptedMaterial {
  std::string_view productCode;
  std::int32_t shape;
  float thickness;  // nominal
  float width;      // nominal
  float scaledThickness;
  float scaledWidth;
  CuttingMethod method;
  float remnantSize;
};

// Computes the measures and texts of result rows and appends them to a run's
// rows. Once the rows cannot grow, further rows are refused and the run ends.
class RowBuilder {
 public:
  RowBuilder(const CutRequest& request, const AllocationParams& params, const EngineWords& words,
             MessageSink& messages, std::vector<AllocationResult>& rows, std::size_t rowLimit);

  void AppendResult(const CuttingPlan& plan, const AcceptedMaterial& material);

  // True after the rows could not grow; the run stops evaluating plans.
  bool Full() const { return full_; }

 private:
  AllocationResult Build(const CuttingPlan& plan, const AcceptedMaterial& material) const;

  const CutRequest& request_;
  const AllocationParams& params_;
  const EngineWords& words_;
  MessageSink& messages_;
  std::vector<AllocationResult>& rows_;
  std::size_t rowLimit_;
  float ta_, wa_, la_;
  bool full_ = false;
};

}  // namespace vantrel
