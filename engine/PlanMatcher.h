#pragma once

#include "engine/AllocationParams.h"
#include "engine/CuttingPlan.h"
#include "engine/StockSource.h"

namespace vantrel {

class RowBuilder;

// Decides for each stock material whether it can hold one cutting plan, and
// with which cutting method, and appends the row. Stock sources call Consider
// for every material of the grade; the cheap size test is inline because it
// runs once per material and plan.
class PlanMatcher {
 public:
  PlanMatcher(const CuttingPlan& plan, const AllocationParams& params, float toleranceFactor,
              RowBuilder& rows);

  const CuttingPlan& Plan() const { return plan_; }
  float ToleranceFactor() const { return factor_; }

  // The material's dimensions scaled by the tolerance factor, in single precision.
  float Scaled(float nominal) const { return factor_ * nominal; }

  // Whether scaled dimensions are at least as thick and as wide as the plan needs.
  bool LargeEnough(float scaledThickness, float scaledWidth) const {
    return scaledWidth >= plan_.needWidth && scaledThickness >= plan_.needThickness;
  }

  // Scaled sizes above these can give no row for this plan: too wide (or
  // thick) for a plain cut, and for a two-cut as well. For stock sources that
  // skip materials early; Consider decides all the same.
  float MaxScaledWidth() const { return maxWidth_; }
  float MaxScaledThickness() const { return maxThickness_; }

  // Matches one material against the plan; appends at most one row.
  void Consider(const StockItem& item) {
    const float ts = Scaled(item.thickness);
    const float ws = Scaled(item.width);
    if (!LargeEnough(ts, ws)) return;
    Decide(item, ts, ws);
  }

 private:
  void Decide(const StockItem& item, float ts, float ws);

  const CuttingPlan& plan_;
  const AllocationParams& params_;
  float factor_;
  RowBuilder& rows_;
  float widthLimit_;      // widest that fits without a two-cut
  float thicknessLimit_;  // thickest that fits without a two-cut
  float maxWidth_;
  float maxThickness_;
};

}  // namespace vantrel
