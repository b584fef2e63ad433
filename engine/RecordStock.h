#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MaterialRecord.h"
#include "engine/StockSource.h"

namespace vantrel {

// The desktop's stock: the master's records, indexed by grade once so that a
// run reads only the materials of its grade, in record order. The records must
// outlive this object and stay unchanged; rebuild it after the master changes.
class RecordStock : public StockSource {
 public:
  explicit RecordStock(std::span<const MaterialRecord> records);

  bool Open(std::string_view grade) override;
  bool EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) override;

 private:
  std::unordered_map<std::string_view, std::vector<StockItem>> byGrade_;
  const std::vector<StockItem>* open_ = nullptr;
};

}  // namespace vantrel
