#include "desktop/model/RecordSort.h"

#include <algorithm>
#include <cstdint>

#include "base/NumberFormat.h"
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

// Dimensions compare in the tenths the list shows ("%3.1f", rounded to nearest),
// so values that look alike sort together and values that look different do not.
int CompareTenths(float a, float b) {
  // The products are exact in double. Equal values, and values more than a
  // tenth apart, keep their order when rounded: only close pairs need rounding.
  const double x = static_cast<double>(a) * 10.0, y = static_cast<double>(b) * 10.0;
  if (x == y) return 0;
  if (y - x > 1.0) return -1;
  if (x - y > 1.0) return 1;
  const std::int32_t shownX = RoundedTenths(a), shownY = RoundedTenths(b);
  return shownX == shownY ? 0 : (shownX < shownY ? -1 : 1);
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
