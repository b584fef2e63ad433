#include "engine/PlanMatcher.h"

#include "engine/MaterialRecord.h"
#include "engine/RowBuilder.h"
#include "engine/SawWindow.h"

namespace vantrel {

PlanMatcher::PlanMatcher(const CuttingPlan& plan, const AllocationParams& params,
                         float toleranceFactor, RowBuilder& rows)
    : plan_(plan), params_(params), factor_(toleranceFactor), rows_(rows) {}

void PlanMatcher::Decide(const StockItem& item, float ts, float ws) {
  if (item.shape != ShapeCode::SquareBar && item.shape != ShapeCode::Plate) return;

  const AllocationParams& p = params_;
  const float t = plan_.needThickness;
  const float w = plan_.needWidth;
  const float len = plan_.cutLength;
  const std::int32_t n = plan_.divisions;
  // An equal division may be as much wider (or thicker) as one margin per piece.
  const std::int32_t widthPieces = plan_.baseMethod == CuttingMethod::WidthDivision ? n : 1;
  const std::int32_t thicknessPieces = plan_.baseMethod == CuttingMethod::ThicknessDivision ? n : 1;
  const bool widthFits = ws <= w + widthPieces * p.widthMargin;
  const bool thicknessFits = ts <= t + thicknessPieces * p.thicknessMargin;

  AcceptedMaterial accepted{item.productCode, item.shape, item.thickness, item.width, ts, ws,
                            plan_.baseMethod, 0.0f};
  if (widthFits && thicknessFits) {
    rows_.AppendResult(plan_, accepted);
    return;
  }

  const float widthRemnant = ws - w - p.kerf;
  if (ws <= w + p.widthRemnantMax && thicknessFits && SawWindow(p, len, t) &&
      ws >= w + p.kerf + p.machineMinLength &&
      (w >= p.clampLength || widthRemnant >= p.clampLength)) {
    accepted.method = plan_.baseMethod + 1;
    accepted.remnantSize = widthRemnant;
    rows_.AppendResult(plan_, accepted);
    return;
  }

  const float thicknessRemnant = ts - t - p.kerf;
  if (widthFits && ts <= t + p.thicknessRemnantMax && SawWindow(p, len, w) &&
      ts >= t + p.kerf + p.machineMinLength &&
      (t >= p.clampLength || thicknessRemnant >= p.clampLength)) {
    accepted.method = plan_.baseMethod + 2;
    accepted.remnantSize = thicknessRemnant;
    rows_.AppendResult(plan_, accepted);
  }
}

}  // namespace vantrel
