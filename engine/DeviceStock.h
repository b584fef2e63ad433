#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/MaterialDatabase.h"
#include "engine/StockSource.h"

namespace vantrel {

class MessageSink;

// The handheld's stock: the grade's material database, kept in WidthMajorKey
// order. Each plan seeks to the first record that can be wide and thick enough
// and reads forward from there, skipping the too-thin rest of a width group in
// one seek, the too-thick rest by a seek to the next width group, and ending
// at the first record too wide to give a row. All records of the database are of the requested
// grade, and records without a product code are offered like any other.
class DeviceStock : public StockSource {
 public:
  DeviceStock(MaterialDatabase& database, MessageSink& messages);

  bool Open(std::string_view grade) override;
  bool EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) override;
  void Close() override;

 private:
  // Seeks to the first record whose key is at least `key`, which may lie
  // outside the range of keys.
  MaterialDatabase::Move SeekFrom(std::int64_t key);
  void Report(const char* what);

  MaterialDatabase& database_;
  MessageSink& messages_;
  bool open_ = false;
  DeviceMaterial material_;  // the record at the position, reused from read to read
};

}  // namespace vantrel
