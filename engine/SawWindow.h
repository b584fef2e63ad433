#pragma once

#include "engine/AllocationParams.h"

namespace vantrel {

// Whether a block whose cross-section is x by y can be presented to the saw, in
// one of its two orientations. All bounds are inclusive.
inline bool SawWindow(const AllocationParams& p, float x, float y) {
  auto within = [](float value, float low, float high) { return low <= value && value <= high; };
  return (within(x, p.machineMinWidth, p.machineMaxWidth) &&
          within(y, p.machineMinHeight, p.machineMaxHeight)) ||
         (within(y, p.machineMinWidth, p.machineMaxWidth) &&
          within(x, p.machineMinHeight, p.machineMaxHeight));
}

}  // namespace vantrel
