/*
 * Shared helpers for engine tests: Plate and Request build stock and orders in the same grade,
 * SS400, and EngineFixture runs an engine over a list of records.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/AllocationEngine.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"
#include "support/MaterialRecords.h"
#include "support/RecordingSink.h"

namespace vantrel::test {

inline MaterialRecord Plate(std::string_view code, float thickness, float width) {
  return Material(code, "SS400", ShapeCode::Plate, thickness, width);
}

inline CutRequest Request(float thickness, float width, float length, int quantity = 1) {
  CutRequest request;
  request.grade = "SS400";
  request.thickness = thickness;
  request.width = width;
  request.productLength = length;
  request.quantity = quantity;
  return request;
}

// One engine, its sink and the default parameters, ready to run against records.
struct EngineFixture {
  // Must stay declared before engine, because members are initialised in declaration order and the
  // engine's constructor takes this sink.
  RecordingSink sink;
  AllocationEngine engine{EngineWords::InUtf8(), sink};
  AllocationParams params;

  // Builds a new stock for each call, while changes to params carry over to later runs.
  RunOutcome Run(const CutRequest& request, const std::vector<MaterialRecord>& records) {
    RecordStock stock(records);
    return engine.Run(request, params, stock);
  }
};

}  // namespace vantrel::test
