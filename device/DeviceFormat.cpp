/*
 * Turns a master record into the property lists the device store takes, and tells which records
 * and database names belong to that format. MaterialProperties narrows the sizes to 16 bits
 * without checking them, so a record must have passed FitsDeviceFormat first. Both go through
 * RoundedTenths, so the check judges the same numbers that are written.
 */
#include "device/DeviceFormat.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "engine/MaterialRecord.h"
#include "platform/text/Cp932.h"

namespace vantrel::device {

std::vector<store::Property> MaterialProperties(const MaterialRecord& record) {
  const std::int32_t width = RoundedTenths(record.width);
  const std::int32_t thickness = RoundedTenths(record.thickness);
  using store::Property;
  namespace P = MaterialProperty;
  std::vector<Property> properties;
  properties.reserve(6);
  properties.push_back(Property::Text(P::ProductCode, text::Cp932ToUtf16Lossy(record.productCode)));
  properties.push_back(Property::Uint16(P::Shape, static_cast<std::uint16_t>(record.shape)));
  properties.push_back(Property::Uint16(P::WidthTenths, static_cast<std::uint16_t>(width)));
  properties.push_back(Property::Uint16(P::ThicknessTenths, static_cast<std::uint16_t>(thickness)));
  // The same two sizes go into both keys with their roles swapped, one key for each sort order.
  properties.push_back(Property::Uint32(P::WidthMajorKey, MajorKey(width, thickness)));
  properties.push_back(Property::Uint32(P::ThicknessMajorKey, MajorKey(thickness, width)));
  return properties;
}

bool FitsDeviceFormat(const MaterialRecord& record) {
  auto fits = [](float size) {
    if (std::isnan(size)) return false;  // would read back as 0.0
    const std::int32_t tenths = RoundedTenths(size);
    // A size of 6553.5 gives 65535 and fits; 6553.6 gives 65536, which the 16-bit cast would turn
    // into 0.
    return tenths >= 0 && tenths <= 0xFFFF;
  };
  return fits(record.width) && fits(record.thickness);
}

std::vector<store::Property> GradeProperties(std::u16string grade) {
  std::vector<store::Property> properties;
  properties.push_back(store::Property::Text(kGradeProperty, std::move(grade)));
  return properties;
}

bool IsMaterialDatabaseName(std::u16string_view name) {
  const std::u16string prefix(kMaterialDatabasePrefix.begin(), kMaterialDatabasePrefix.end());
  return name.find(prefix) != std::u16string_view::npos;
}

}  // namespace vantrel::device
