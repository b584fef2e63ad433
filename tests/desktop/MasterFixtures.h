/*
 * Builds material records from readable UTF-8 texts and turns records back into UTF-8 codes for
 * comparison.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MaterialRecord.h"
#include "platform/text/Cp932.h"

namespace vantrel::test {

// A record from UTF-8 texts, held as CP932 as the desktop holds them.
inline MaterialRecord Row(std::string_view code, std::string_view grade, int shape, float thickness,
                          float width) {
  MaterialRecord record;
  // `value()` throws when a text has no CP932 form, so a mistyped fixture stops the test instead
  // of producing a damaged record.
  record.productCode.assign(text::Utf8ToCp932(code).value());
  record.grade.assign(text::Utf8ToCp932(grade).value());
  record.shape = shape;
  record.thickness = thickness;
  record.width = width;
  return record;
}

// Gives the codes in record order, so one comparison checks both content and order.
inline std::vector<std::string> Codes(std::span<const MaterialRecord> records) {
  std::vector<std::string> codes;
  for (const MaterialRecord& r : records) codes.push_back(text::Cp932ToUtf8Lossy(r.productCode));
  return codes;
}

}  // namespace vantrel::test
