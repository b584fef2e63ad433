/*
 * Sorts stock that is already large enough into a plain cut, a width two-cut, a thickness two-cut
 * or no row. The constructor derives the limits once and Decide tests against them. Stock sources
 * skip materials by the two maxima, so these must not fall below any size that Decide accepts.
 */
#include "engine/PlanMatcher.h"

#include <cmath>

#include "engine/MaterialRecord.h"
#include "engine/RowBuilder.h"
#include "engine/SawWindow.h"

namespace vantrel {

PlanMatcher::PlanMatcher(const CuttingPlan& plan, const AllocationParams& params,
                         float toleranceFactor, RowBuilder& rows)
    : plan_(plan), params_(params), factor_(toleranceFactor), rows_(rows) {
  // An equal division may be as much wider (or thicker) as one margin per piece.
  const std::int32_t widthPieces =
      plan.baseMethod == CuttingMethod::WidthDivision ? plan.divisions : 1;
  const std::int32_t thicknessPieces =
      plan.baseMethod == CuttingMethod::ThicknessDivision ? plan.divisions : 1;
  // A need of 50 in 3 divisions with a margin of 2 gives a limit of 56; undivided it is 52.
  widthLimit_ = plan.needWidth + widthPieces * params.widthMargin;
  thicknessLimit_ = plan.needThickness + thicknessPieces * params.thicknessMargin;
  // fmax ignores a NaN side, as the comparisons in Decide do.
  maxWidth_ = std::fmax(widthLimit_, plan.needWidth + params.widthRemnantMax);
  maxThickness_ = std::fmax(thicknessLimit_, plan.needThickness + params.thicknessRemnantMax);
}

void PlanMatcher::Decide(const StockItem& item, float ts, float ws) {
  if (item.shape != ShapeCode::SquareBar && item.shape != ShapeCode::Plate) return;

  const AllocationParams& p = params_;
  const float t = plan_.needThickness;
  const float w = plan_.needWidth;
  const float len = plan_.cutLength;
  const bool widthFits = ws <= widthLimit_;
  const bool thicknessFits = ts <= thicknessLimit_;

  AcceptedMaterial accepted{item.productCode, item.shape, item.thickness, item.width, ts, ws,
                            plan_.baseMethod, 0.0f};
  if (widthFits && thicknessFits) {
    rows_.AppendResult(plan_, accepted);
    return;
  }

  // Past the plain cut, thicknessFits means that the width is over its limit. Stock 80 wide for a
  // need of 50 with kerf 2 leaves 28: that must reach machineMinLength, and either the 50 or the
  // 28 must reach clampLength.
  const float widthRemnant = ws - w - p.kerf;
  if (ws <= w + p.widthRemnantMax && thicknessFits && SawWindow(p, len, t) &&
      ws >= w + p.kerf + p.machineMinLength &&
      (w >= p.clampLength || widthRemnant >= p.clampLength)) {
    accepted.method = WithWidthTwoCut(plan_.baseMethod);
    accepted.remnantSize = widthRemnant;
    rows_.AppendResult(plan_, accepted);
    return;
  }

  // The same test with the axes exchanged. Stock over both plain limits gets no row.
  const float thicknessRemnant = ts - t - p.kerf;
  if (widthFits && ts <= t + p.thicknessRemnantMax && SawWindow(p, len, w) &&
      ts >= t + p.kerf + p.machineMinLength &&
      (t >= p.clampLength || thicknessRemnant >= p.clampLength)) {
    accepted.method = WithThicknessTwoCut(plan_.baseMethod);
    accepted.remnantSize = thicknessRemnant;
    rows_.AppendResult(plan_, accepted);
  }
}

}  // namespace vantrel
