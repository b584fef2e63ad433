#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"
#include "support/RecordingSink.h"

namespace vantrel::test {

// One 20 x 100 piece 200 long, which a 20 x 100 plate holds in one cut.
inline CutRequest PieceOf(std::string_view grade) {
  CutRequest request;
  request.grade = grade;
  request.thickness = 20;
  request.width = 100;
  request.productLength = 200;
  request.quantity = 1;
  return request;
}

// The default parameters with the four ranking priorities given; a priority
// outside 1 to 4 fills no slot.
inline AllocationParams WithPriorities(int errorSum, int remnantMass, int cutCount, int cutArea) {
  AllocationParams params;
  params.errorPriority = errorSum;
  params.remnantMassPriority = remnantMass;
  params.cutCountPriority = cutCount;
  params.cutAreaPriority = cutArea;
  return params;
}

// The method text of the run's single-cut row, empty when it has none.
inline std::string SingleCutText(const std::vector<AllocationResult>& rows) {
  for (const AllocationResult& row : rows)
    if (row.method == CuttingMethod::SingleCut) return row.methodText;
  return {};
}

}  // namespace vantrel::test
