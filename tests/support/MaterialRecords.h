#pragma once

#include <string_view>

#include "engine/MaterialRecord.h"

namespace vantrel::test {

// A material record of the master; texts as the master holds them (CP932).
inline MaterialRecord Material(std::string_view code, std::string_view grade, int shape,
                               float thickness, float width) {
  MaterialRecord record;
  record.productCode.assign(code);
  record.grade.assign(grade);
  record.shape = shape;
  record.thickness = thickness;
  record.width = width;
  return record;
}

}  // namespace vantrel::test
