#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MaterialRecord.h"
#include "master/document/RecordFields.h"
#include "platform/text/Cp932.h"

namespace vantrel::test {

// A record from UTF-8 texts, held as CP932 as the desktop holds them.
inline MaterialRecord Row(std::string_view code, std::string_view grade, int shape, float thickness,
                          float width) {
  MaterialRecord record;
  record.productCode.assign(text::Utf8ToCp932(code).value());
  record.grade.assign(text::Utf8ToCp932(grade).value());
  record.shape = shape;
  record.thickness = thickness;
  record.width = width;
  return record;
}

// The fields a modify sets, texts from UTF-8; a field not given stays as it is.
inline RecordFields Fields(std::optional<std::string_view> code,
                           std::optional<std::string_view> grade = std::nullopt,
                           std::optional<std::int32_t> shape = std::nullopt,
                           std::optional<float> thickness = std::nullopt,
                           std::optional<float> width = std::nullopt) {
  RecordFields fields;
  if (code) fields.productCode.emplace(text::Utf8ToCp932(*code).value());
  if (grade) fields.grade.emplace(text::Utf8ToCp932(*grade).value());
  fields.shape = shape;
  fields.thickness = thickness;
  fields.width = width;
  return fields;
}

inline std::vector<std::string> Codes(std::span<const MaterialRecord> records) {
  std::vector<std::string> codes;
  for (const MaterialRecord& r : records) codes.push_back(text::Cp932ToUtf8Lossy(r.productCode));
  return codes;
}

}  // namespace vantrel::test
