#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/ObjectStore.h"

namespace vantrel::store::test {

// The material database layout the setup writes: two numeric sort orders.
inline constexpr PropertyTag kWidthKey = 0x40013;
inline constexpr PropertyTag kThicknessKey = 0x50013;
inline const std::vector<SortOrder> kMaterialOrders = {{kWidthKey, 0}, {kThicknessKey, 0}};

// A material record with width and thickness in tenths.
inline std::vector<Property> Material(const std::u16string& code, std::uint32_t width10,
                                      std::uint32_t thickness10) {
  return {Property::Text(0, code),
          Property::Uint16(1, 3),
          Property::Uint16(2, static_cast<std::uint16_t>(width10)),
          Property::Uint16(3, static_cast<std::uint16_t>(thickness10)),
          Property::Uint32(4, width10 * 10000 + thickness10),
          Property::Uint32(5, thickness10 * 10000 + width10)};
}

inline std::u16string CodeOf(const std::vector<Property>& record) {
  return record.empty() ? u"" : record.front().text;
}

// The product codes of all records from the position on, moving with Next.
inline std::vector<std::u16string> CodesFrom(ObjectStore& store, DatabaseHandle handle) {
  std::vector<std::u16string> codes;
  std::vector<Property> record;
  if (!store.ReadRecord(handle, record)) return codes;
  codes.push_back(CodeOf(record));
  while (store.Next(handle) && store.ReadRecord(handle, record)) codes.push_back(CodeOf(record));
  return codes;
}

}  // namespace vantrel::store::test
