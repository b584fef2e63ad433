/*
 * Condenses several rows into the fields they share, and writes a partial set of fields into a
 * record; an empty optional means the rows differ in the first case and leaves the record's value
 * alone in the second.
 */
#include "master/document/RecordFields.h"

namespace vantrel {
namespace {

// Empties `common` when `value` differs from it.
template <typename T>
void KeepIfEqual(std::optional<T>& common, const T& value) {
  // Once emptied, a field stays empty: values 5, 7, 5 end with none, though first and last agree.
  if (common && !(*common == value)) common.reset();
}

}  // namespace

RecordFields CommonFields(std::span<const MaterialRecord> records,
                          std::span<const std::size_t> rows) {
  RecordFields common;
  bool first = true;
  for (const std::size_t row : rows) {
    if (row >= records.size()) continue;
    const MaterialRecord& record = records[row];
    if (first) {
      common = {record.productCode, record.grade, record.shape, record.thickness, record.width};
      first = false;
      continue;
    }
    KeepIfEqual(common.productCode, record.productCode);
    KeepIfEqual(common.grade, record.grade);
    KeepIfEqual(common.shape, record.shape);
    // NaN never equals itself, so two rows that both hold NaN leave this empty.
    KeepIfEqual(common.thickness, record.thickness);
    KeepIfEqual(common.width, record.width);
  }
  return common;
}

void ApplyFields(const RecordFields& fields, MaterialRecord& record) {
  if (fields.productCode) record.productCode = *fields.productCode;
  if (fields.grade) record.grade = *fields.grade;
  if (fields.shape) record.shape = *fields.shape;
  if (fields.thickness) record.thickness = *fields.thickness;
  if (fields.width) record.width = *fields.width;
}

}  // namespace vantrel
