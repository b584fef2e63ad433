#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/MaterialRecord.h"

namespace vantrel {

// One priority of the four-key sort: a key name as the sort dialog returned it
// (CP932, at most 10 bytes) and its order, 0 ascending, 1 descending.
struct SortPriority {
  static constexpr std::size_t kNameBytes = 10;
  std::string name;
  std::int32_t order = 0;

  friend bool operator==(const SortPriority&, const SortPriority&) = default;
};

using SortPriorities = std::array<SortPriority, 4>;

enum class RecordSortKey { None = 0, ProductCode = 1, Grade = 2, Thickness = 3, Width = 4 };

// The four key names in CP932, in key order: "商品コード", "鋼種", "厚み／高さ", "幅／径".
const std::array<std::string, 4>& RecordSortKeyNames();

// Product code, grade, thickness, width, each ascending.
SortPriorities DefaultSortPriorities();

// The key a name stands for, or None for any other text.
RecordSortKey KeyForName(std::string_view cp932Name);

// Sorts records by four priorities. A name that is none of the keys keeps the
// key its priority had at this sorter's previous sort, so one sorter lives as
// long as the program's run.
class RecordSorter {
 public:
  using ResolvedKeys = std::array<RecordSortKey, 4>;

  // The keys the priorities stand for now; remembers them for the next sort.
  ResolvedKeys Resolve(const SortPriorities& priorities);

  void Sort(std::span<MaterialRecord> records, const SortPriorities& priorities);

  // Negative, zero or positive as `a` sorts before, with or after `b`.
  static int Compare(const MaterialRecord& a, const MaterialRecord& b, const ResolvedKeys& keys,
                     const SortPriorities& priorities);

 private:
  ResolvedKeys previous_{RecordSortKey::None, RecordSortKey::None, RecordSortKey::None,
                         RecordSortKey::None};
};

// Moves the records into the given order, each once: afterwards record i is the
// one that was at order[i]. `order` must be a permutation; it is used up.
void PermuteRecords(std::span<MaterialRecord> records, std::span<std::uint32_t> order);

}  // namespace vantrel
