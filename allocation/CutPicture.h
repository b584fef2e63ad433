#pragma once

#include "allocation/Drawing.h"

namespace vantrel {

struct AllocationParams;
struct AllocationResult;
struct CutRequest;

// How one result row is cut: the stock's cross-section (width across,
// thickness down) with the pieces, kerfs and remnant the row's posture and
// method give, and the view from the side (length across, thickness down)
// with the cut length and the kerf of the cut across the bar.
struct CutPicture {
  Drawing section;
  Drawing side;
};

// The picture of `row`, which the engine built from `request` and `params`.
// The row's texts are taken as UTF-8. Sizes that cannot be drawn (a negative
// remnant, a division count that does not fit the stock) leave out the areas
// they would give; the texts still show the row's numbers.
CutPicture DrawCutPicture(const AllocationResult& row, const CutRequest& request,
                          const AllocationParams& params);

}  // namespace vantrel
