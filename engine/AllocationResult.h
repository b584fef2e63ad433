#pragma once

#include <cstdint>
#include <string>

#include "engine/CuttingMethod.h"

namespace vantrel {

// One ranked result row. Texts are in the host's encoding.
struct AllocationResult {
  std::string productCode;
  std::string materialText;  // "<grade> 角 %3.1f" or "<grade> 板 %3.1fx%3.1f"
  std::string lengthText;    // "%4.1f/%5.1f": minimum length / needed length
  std::int32_t posture = 0;
  CuttingMethod method = CuttingMethod::SingleCut;
  std::int32_t divisions = 1;
  std::string methodText;
  float cutLength = 0.0f;
  float remnantSize = 0.0f;
  float divisionLength = 0.0f;
  float errorH = 0.0f;
  float errorW = 0.0f;
  float errorD = 0.0f;
  std::int32_t cutCount = 0;
  float cutArea = 0.0f;      // cm²
  float remnantMass = 0.0f;  // kg
};

}  // namespace vantrel
