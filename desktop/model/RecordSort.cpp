#include "desktop/model/RecordSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

// Texts compare as unsigned bytes; a text that ends first comes first.
int CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A dimension in whole tenths, the fraction dropped toward zero. The product is
// formed in double, so a float's tenth is never rounded up by the scaling.
std::int64_t TruncatedTenths(float value) {
  const double scaled = static_cast<double>(value) * 10.0;
  if (std::isnan(scaled)) return 0;
  constexpr double kLimit = 9.0e18;
  if (scaled >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (scaled <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(scaled);
}

int CompareTenths(float a, float b) {
  const std::int64_t x = TruncatedTenths(a), y = TruncatedTenths(b);
  return x == y ? 0 : (x < y ? -1 : 1);
}

int CompareBy(RecordSortKey key, const MaterialRecord& a, const MaterialRecord& b) {
  switch (key) {
    case RecordSortKey::ProductCode:
      return CompareBytes(a.productCode, b.productCode);
    case RecordSortKey::Grade:
      return CompareBytes(a.grade, b.grade);
    case RecordSortKey::Thickness:
      return CompareTenths(a.thickness, b.thickness);
    case RecordSortKey::Width:
      return CompareTenths(a.width, b.width);
    case RecordSortKey::None:
      break;
  }
  return 0;
}

}  // namespace

const std::array<std::string, 4>& RecordSortKeyNames() {
  static const std::array<std::string, 4> names = {
      *text::Utf8ToCp932("商品コード"), *text::Utf8ToCp932("鋼種"),
      *text::Utf8ToCp932("厚み／高さ"), *text::Utf8ToCp932("幅／径")};
  return names;
}

SortPriorities DefaultSortPriorities() {
  const auto& names = RecordSortKeyNames();
  return {{{names[0], 0}, {names[1], 0}, {names[2], 0}, {names[3], 0}}};
}

RecordSortKey KeyForName(std::string_view cp932Name) {
  const auto& names = RecordSortKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == cp932Name) return static_cast<RecordSortKey>(i + 1);
  return RecordSortKey::None;
}

RecordSorter::ResolvedKeys RecordSorter::Resolve(const SortPriorities& priorities) {
  for (std::size_t i = 0; i < priorities.size(); ++i)
    if (const RecordSortKey key = KeyForName(priorities[i].name); key != RecordSortKey::None)
      previous_[i] = key;
  return previous_;
}

int RecordSorter::Compare(const MaterialRecord& a, const MaterialRecord& b,
                          const ResolvedKeys& keys, const SortPriorities& priorities) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    int result = CompareBy(keys[i], a, b);
    if (priorities[i].order == 1) result = -result;
    if (result != 0) return result;
  }
  return 0;
}

void RecordSorter::Sort(std::span<MaterialRecord> records, const SortPriorities& priorities) {
  const ResolvedKeys keys = Resolve(priorities);
  // Stable, so records equal under all four priorities keep their order.
  std::stable_sort(records.begin(), records.end(),
                   [&](const MaterialRecord& a, const MaterialRecord& b) {
                     return Compare(a, b, keys, priorities) < 0;
                   });
}

}  // namespace vantrel
