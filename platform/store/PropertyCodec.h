#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/ObjectStore.h"

namespace vantrel::store {

// A record's properties as one blob, so that a record reads back exactly as it
// was written: per property its tag (4 bytes, little-endian), then the value:
// 2 bytes for type 18, 4 for type 19, and for type 31 a 4-byte count of UTF-16
// code units followed by the units (2 bytes each).
std::vector<std::uint8_t> EncodeProperties(std::span<const Property> properties);
// The same into `out`, reusing its buffer.
void EncodePropertiesInto(std::span<const Property> properties, std::vector<std::uint8_t>& out);

// nullopt when the blob is damaged (an unknown type, a value cut short).
std::optional<std::vector<Property>> DecodeProperties(std::span<const std::uint8_t> blob);
// The same into `properties`, reusing its elements; false (the vector then
// unspecified) when the blob is damaged.
bool DecodePropertiesInto(std::span<const std::uint8_t> blob, std::vector<Property>& properties);

// Why a property set cannot be written (an unknown type, a property id given
// twice), or nullopt when it can.
std::optional<std::string> CheckProperties(std::span<const Property> properties);

// The value a record has in a sort order, as stored in its sort column: the
// number for types 18 and 19, the text as big-endian UTF-16 (so bytewise order
// is code-unit order) for type 31, nothing when the record lacks it.
struct SortKey {
  enum class Kind { Missing, Number, Text };
  Kind kind = Kind::Missing;
  std::int64_t number = 0;
  std::vector<std::uint8_t> text;
};
// Orders keys as the sort columns do: a missing value first, then numbers,
// then texts bytewise. Negative, zero or positive like memcmp.
int CompareSortKeys(const SortKey& a, const SortKey& b);
SortKey SortKeyOf(std::span<const Property> properties, PropertyTag sortTag);
std::vector<std::uint8_t> TextSortBytes(std::u16string_view text);

// Sort orders of a database as stored with it: per order its tag and flags.
std::vector<std::uint8_t> EncodeSortOrders(std::span<const SortOrder> orders);
std::optional<std::vector<SortOrder>> DecodeSortOrders(std::span<const std::uint8_t> blob);

// A name as stored: UTF-16 little-endian, compared byte for byte.
std::vector<std::uint8_t> EncodeName(std::u16string_view name);
std::u16string DecodeName(std::span<const std::uint8_t> blob);

}  // namespace vantrel::store
