/*
 * Turns material and grade data into the property lists stored in the device databases. Sizes are
 * rounded to whole tenths once, and the 16-bit fields and both 32-bit sort keys are formed from
 * those same values.
 */
#include "device/data/DeviceFormat.h"

#include <cmath>
#include <limits>

#include "engine/MaterialRecord.h"
#include "platform/text/Cp932.h"

namespace vantrel::device {

// Under the default rounding mode a half goes to the even tenth: 0.25 gives 2 and 0.75 gives 8.
std::int32_t Tenths(float millimetres) {
  // A float times 10 needs at most 28 significant bits, so the product in
  // double is exact and only the final rounding rounds.
  const double tenths = std::nearbyint(static_cast<double>(millimetres) * 10.0);
  // NaN fails both range tests below and would reach the integer cast, which is undefined for it.
  if (std::isnan(tenths)) return 0;
  if (tenths >= std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (tenths <= std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(tenths);
}

// Unsigned arithmetic makes large or negative sizes wrap modulo 2^32 instead of overflowing.
// Tenths of 2000 and 125 give 20000125.
std::uint32_t MajorKey(std::int32_t majorTenths, std::int32_t minorTenths) {
  return static_cast<std::uint32_t>(majorTenths) * 10000u + static_cast<std::uint32_t>(minorTenths);
}

std::vector<store::Property> MaterialProperties(const MaterialRecord& record) {
  const std::int32_t width = Tenths(record.width);
  const std::int32_t thickness = Tenths(record.thickness);
  using store::Property;
  namespace P = MaterialProperty;
  std::vector<Property> properties;
  properties.reserve(6);
  properties.push_back(Property::Text(P::ProductCode, text::Cp932ToUtf16Lossy(record.productCode)));
  properties.push_back(Property::Uint16(P::Shape, static_cast<std::uint16_t>(record.shape)));
  // The cast keeps the low 16 bits, so 70000 tenths is stored as 4464, while the keys below still
  // use 70000. DeviceStock compares fields with keys to pass over such records.
  properties.push_back(Property::Uint16(P::WidthTenths, static_cast<std::uint16_t>(width)));
  properties.push_back(Property::Uint16(P::ThicknessTenths, static_cast<std::uint16_t>(thickness)));
  properties.push_back(Property::Uint32(P::WidthMajorKey, MajorKey(width, thickness)));
  properties.push_back(Property::Uint32(P::ThicknessMajorKey, MajorKey(thickness, width)));
  return properties;
}

std::vector<store::Property> GradeProperties(std::u16string grade) {
  std::vector<store::Property> properties;
  properties.push_back(store::Property::Text(kGradeProperty, std::move(grade)));
  return properties;
}

// The mark counts wherever it stands in the name.
bool IsMaterialDatabaseName(std::u16string_view name) {
  return name.find(kMaterialDatabaseMark) != std::u16string_view::npos;
}

}  // namespace vantrel::device
