#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/MaterialRecord.h"

namespace vantrel {

// Some of a record's five fields: the values several rows share, or the
// values a modify sets. An empty field is one the rows differ in, and one a
// modify leaves as it is.
struct RecordFields {
  std::optional<FixedText<MaterialRecord::kProductCodeBytes>> productCode;
  std::optional<FixedText<MaterialRecord::kGradeBytes>> grade;
  std::optional<std::int32_t> shape;
  std::optional<float> thickness;
  std::optional<float> width;

  friend bool operator==(const RecordFields&, const RecordFields&) = default;
};

// The fields in which the given rows agree (texts byte for byte, numbers
// exactly); the first row gives the values. Rows past the end are ignored; no
// row leaves every field empty.
RecordFields CommonFields(std::span<const MaterialRecord> records,
                          std::span<const std::size_t> rows);

// Sets the fields that `fields` holds and keeps the others.
void ApplyFields(const RecordFields& fields, MaterialRecord& record);

}  // namespace vantrel
