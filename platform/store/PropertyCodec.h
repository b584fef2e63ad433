#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/ObjectStore.h"

namespace vantrel::store {

// A record's properties as one blob, so that a record reads back exactly as it
// was written. Written compactly (a format byte, then per property its id and
// type as a varint and the value: numbers as varints, texts as a varint count
// and one byte per unit when all are ASCII, else UTF-16); blobs of the older
// form (4-byte tags, fixed-size values, UTF-16 texts) still decode.
std::vector<std::uint8_t> EncodeProperties(std::span<const Property> properties);
// The same into `out`, reusing its buffer.
void EncodePropertiesInto(std::span<const Property> properties, std::vector<std::uint8_t>& out);

// nullopt when the blob is damaged (an unknown format or type, a value cut
// short or out of range, a varint longer than its shortest form).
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
