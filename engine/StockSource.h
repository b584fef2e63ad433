#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel {

struct CuttingPlan;
class PlanMatcher;

// A stock material as the matching reads it. The code is borrowed from the
// source and must stay valid for the duration of the plan.
struct StockItem {
  float thickness;  // nominal thickness or height, mm
  float width;      // nominal width or diameter, mm
  std::int32_t shape;
  std::string_view productCode;
};

// The engine's view of the stock of one grade: the master's records on the
// desktop, the grade's database on the device.
class StockSource {
 public:
  virtual ~StockSource() = default;

  // Prepares the stock of `grade` for one run. Returns false when the stock
  // cannot be opened; the source has then reported why and the run stops.
  virtual bool Open(std::string_view grade) = 0;

  // Hands each material of the open grade that may hold the plan to
  // `matcher.Consider`, in stock order. Returns false when a stock failure
  // stopped the scan; the source has then reported why.
  virtual bool EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) = 0;

  // Ends the run's use of the stock, whether or not every plan was evaluated.
  virtual void Close() {}
};

}  // namespace vantrel
