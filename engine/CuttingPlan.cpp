/*
 * Lists the ways to lay the padded product into a stock bar and cut it, with the stock size each
 * way needs. GeneratePlans builds a generator for one request; it goes through the permitted
 * posture groups and collects plans for single cuts, width divisions and thickness divisions that
 * pass the machine limits. The order of the list matters, because the engine's stable ranking
 * leaves tied rows in plan order.
 */
#include "engine/CuttingPlan.h"

#include <array>

#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/SawWindow.h"

namespace vantrel {
namespace {

struct Dimensions {
  float thickness;
  float width;
  float length;
};

// The padded product laid into the stock in one posture.
Dimensions Lay(Posture posture, float ta, float wa, float la) {
  switch (posture) {
    case 0:
      return {ta, wa, la};
    case 1:
      return {ta, la, wa};
    case 2:
      return {la, wa, ta};
    case 3:
      return {wa, ta, la};
    case 4:
      return {wa, la, ta};
    default:
      // Stands for posture 5; the callers here pass only 0 to 5.
      return {la, ta, wa};
  }
}

class PlanGenerator {
 public:
  PlanGenerator(const CutRequest& request, const AllocationParams& params)
      : params_(params),
        quantity_(request.quantity),
        ta_(request.thickness + request.machiningAllowance),
        wa_(request.width + request.machiningAllowance),
        la_(request.productLength + request.machiningAllowance) {}

  std::vector<CuttingPlan> Generate(const CutRequest& request) {
    const bool rotation = request.rotation == Choice::Allowed;
    // Division makes several pieces from one cut length, so a quantity of 1 leaves nothing to
    // divide.
    const bool division =
        request.equalDivision == Choice::Allowed && params_.maxDivisions > 0 && quantity_ > 1;
    // The second posture exchanges the product's thickness and width wherever they lie, not the
    // first two stock axes: 1 is T L W and its twin 4 is W L T. The unrotated group runs whatever
    // the rotation choice is.
    PostureGroup(0, 3, division);
    if (rotation && params_.rotateWidthLength == 1) PostureGroup(1, 4, division);
    if (rotation && params_.rotateThicknessLength == 1) PostureGroup(2, 5, division);
    // A member is not moved implicitly on return. The list is given away here, so a generator
    // serves a single call.
    return std::move(plans_);
  }

 private:
  // A posture and its thickness-width exchanged twin: single cuts first, then
  // width divisions, then thickness divisions.
  void PostureGroup(Posture straight, Posture turned, bool division) {
    const bool turn = params_.rotateThicknessWidth == 1;
    SingleCut(straight);
    if (turn) SingleCut(turned);
    if (!division) return;
    if (params_.widthDivision == 1) {
      WidthDivision(straight);
      if (turn) WidthDivision(turned);
    }
    if (params_.thicknessDivision == 1) {
      ThicknessDivision(straight);
      if (turn) ThicknessDivision(turned);
    }
  }

  bool LengthInRange(float len) const {
    // Both limits are inclusive.
    return params_.machineMinLength <= len && len <= params_.machineMaxLength;
  }

  void SingleCut(Posture posture) {
    const Dimensions d = Lay(posture, ta_, wa_, la_);
    if (LengthInRange(d.length))
      plans_.push_back(
          {d.thickness, d.width, d.length, posture, 1, CuttingMethod::SingleCut, 0.0f});
  }

  void WidthDivision(Posture posture) {
    const Dimensions d = Lay(posture, ta_, wa_, la_);
    // The clamp limit applies to a single piece, not to the whole divided width. The cut length is
    // held here to the machine's maximum width, in addition to the length range tested below.
    if (!(d.width >= params_.clampLength && d.length <= params_.machineMaxWidth)) return;
    // The 64-bit counter can pass a maxDivisions of the largest 32-bit value without overflowing.
    // Only exact divisors of the quantity are kept: with a quantity of 6 and at most 3 divisions,
    // 2 and 3 qualify; with a quantity of 4, only 2.
    for (std::int64_t i = 2; i <= params_.maxDivisions && i <= quantity_; ++i) {
      if (quantity_ % i != 0 || !LengthInRange(d.length) ||
          !SawWindow(params_, d.length, d.thickness))
        continue;
      const auto n = static_cast<std::int32_t>(i);
      // Separating n pieces takes n - 1 saw cuts: three pieces of 40 with a kerf of 1.9 need 3.8 +
      // 120 = 123.8.
      const float needWidth = (n - 1) * params_.kerf + n * d.width;
      plans_.push_back(
          {d.thickness, needWidth, d.length, posture, n, CuttingMethod::WidthDivision, d.width});
    }
  }

  void ThicknessDivision(Posture posture) {
    const Dimensions d = Lay(posture, ta_, wa_, la_);
    // Here the width takes the place that the thickness has in a width division, so it is checked
    // against the machine's height and goes into the saw window test.
    if (!(d.thickness >= params_.clampLength && d.length <= params_.machineMaxWidth &&
          d.width <= params_.machineMaxHeight))
      return;
    for (std::int64_t i = 2; i <= params_.maxDivisions && i <= quantity_; ++i) {
      if (quantity_ % i != 0 || !LengthInRange(d.length) || !SawWindow(params_, d.length, d.width))
        continue;
      const auto n = static_cast<std::int32_t>(i);
      // Two pieces of 50 with a kerf of 1.9 need a thickness of 101.9; the plan also keeps the 50
      // as its piece size.
      const float needThickness = (n - 1) * params_.kerf + n * d.thickness;
      plans_.push_back({needThickness, d.width, d.length, posture, n,
                        CuttingMethod::ThicknessDivision, d.thickness});
    }
  }

  // Held by reference, so the parameters must outlive the generator; GeneratePlans uses it only
  // within one expression.
  const AllocationParams& params_;
  std::int32_t quantity_;
  float ta_, wa_, la_;
  std::vector<CuttingPlan> plans_;
};

}  // namespace

std::vector<CuttingPlan> GeneratePlans(const CutRequest& request, const AllocationParams& params) {
  return PlanGenerator(request, params).Generate(request);
}

}  // namespace vantrel
