#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MaterialRecord.h"
#include "engine/StockSource.h"

namespace vantrel {

// The desktop's stock: the master's records, indexed by grade once so that a
// run reads only the materials of its grade. Within a grade the materials are
// also ordered by width, so a plan looks only at those wide enough and not too
// wide, and still meets them in record order. The records must outlive this
// object and stay unchanged; rebuild it after the master changes.
class RecordStock : public StockSource {
 public:
  // The form in which grades are compared: a record's grade and a requested
  // grade with the same key are one grade. Without one, the bytes must match.
  using GradeKey = std::string (*)(std::string_view grade);

  explicit RecordStock(std::span<const MaterialRecord> records, GradeKey key = nullptr);

  bool Open(std::string_view grade) override;
  bool EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) override;

 private:
  struct Grade {
    std::vector<StockItem> items;        // record order
    std::vector<std::uint32_t> byWidth;  // positions in `items`, ascending width
  };

  void ScanAll(const Grade& grade, PlanMatcher& matcher);
  std::string KeyOf(std::string_view grade) const {
    return key_ ? key_(grade) : std::string(grade);
  }

  GradeKey key_;
  std::unordered_map<std::string, Grade> byGrade_;
  const Grade* open_ = nullptr;
  std::vector<std::uint32_t> candidates_;  // reused from plan to plan
};

}  // namespace vantrel
