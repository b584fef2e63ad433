#pragma once

#include <cstdint>
#include <vector>

#include "engine/CuttingMethod.h"

namespace vantrel {

struct AllocationParams;
struct CutRequest;

// How the padded product lies in the stock: which product dimension runs along
// the stock's thickness, width and length axes.
//   0: T W L   1: T L W   2: L W T   3: W T L   4: W L T   5: L T W
using Posture = std::int32_t;
inline constexpr Posture kPostureCount = 6;

// One way of laying the padded product into a stock bar and cutting it.
struct CuttingPlan {
  float needThickness = 0.0f;
  float needWidth = 0.0f;
  float cutLength = 0.0f;
  Posture posture = 0;
  std::int32_t divisions = 1;
  CuttingMethod baseMethod = CuttingMethod::SingleCut;
  float pieceSize = 0.0f;  // padded size of one piece along the divided axis; 0 without division

  friend bool operator==(const CuttingPlan&, const CuttingPlan&) = default;
};

// Every plan the request and the parameters permit, in the fixed order in which
// a run evaluates them.
std::vector<CuttingPlan> GeneratePlans(const CutRequest& request, const AllocationParams& params);

}  // namespace vantrel
