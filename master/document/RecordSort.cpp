#include "master/document/RecordSort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "base/NumberFormat.h"
#include "platform/memory/LargeBuffers.h"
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

// The four priorities of every record packed into 192 bits whose order as
// unsigned numbers is the records' order, so the sort compares two numbers
// where it would compare up to four fields. Each key takes the bits its values
// need: a dimension its tenths less the smallest, a grade its rank among the
// master's grades, a code its bytes and its length. Keys are packed in
// priority order while they fit whole; the first that does not fit is packed
// as far as it goes, and records whose packed keys tie are then compared
// field by field.
class SortKeys {
 public:
  static constexpr unsigned kWords = 3;
  static constexpr unsigned kBits = 64 * kWords;

  struct Entry {
    std::array<std::uint64_t, kWords> words{};
    std::uint32_t position = 0;
  };

  SortKeys(std::span<const MaterialRecord> records, const RecordSorter::ResolvedKeys& keys,
           const SortPriorities& priorities)
      : records_(records) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == RecordSortKey::None) continue;
      Field field;
      field.key = keys[i];
      field.descending = priorities[i].order == 1;
      Measure(field);
      fields_.push_back(field);
    }
  }

  bool Exact() const { return exact_; }

  std::vector<Entry> Entries() const {
    std::vector<Entry> entries;
    entries.reserve(records_.size());
    memory::AdviseHugePages(entries);  // a million keys: fresh pages cost more than the packing
    entries.resize(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
      Packer packer;
      for (const Field& field : fields_)
        if (!Pack(field, records_[i], packer)) break;
      entries[i] = {packer.words, static_cast<std::uint32_t>(i)};
    }
    return entries;
  }

 private:
  struct Field {
    RecordSortKey key = RecordSortKey::None;
    bool descending = false;
    unsigned bits = 0;          // of a dimension or grade
    std::int64_t smallest = 0;  // dimension: the smallest tenths
    bool wide = false;          // dimension: tenths beyond 64 bits, packed as doubles
    std::size_t longest = 0;    // text: the longest text's bytes
    unsigned lengthBits = 0;    // text: bits of its length
    std::unordered_map<std::string_view, std::uint64_t> ranks;  // grade
  };

  // Fills the words from the top bit of the first.
  struct Packer {
    std::array<std::uint64_t, kWords> words{};
    unsigned used = 0;
    unsigned Free() const { return kBits - used; }
    void Put(std::uint64_t value, unsigned bits) {
      for (; bits > 0;) {
        // As many of the value's top bits as the current word still holds.
        const unsigned room = 64 - used % 64;
        const unsigned taken = std::min(room, bits);
        const std::uint64_t part =
            (bits == 64 ? value : value & ((std::uint64_t{1} << bits) - 1)) >> (bits - taken);
        words[used / 64] |= part << (room - taken);
        used += taken;
        bits -= taken;
      }
    }
  };

  static std::string_view Text(RecordSortKey key, const MaterialRecord& record) {
    return key == RecordSortKey::ProductCode ? record.productCode.view() : record.grade.view();
  }

  static float Dimension(RecordSortKey key, const MaterialRecord& record) {
    return key == RecordSortKey::Thickness ? record.thickness : record.width;
  }

  // The tenths the list shows, as a whole number; NaN as 0, as it compares.
  static double ShownTenths(float value) {
    if (std::isnan(value)) return 0.0;
    const double tenths = static_cast<double>(value) * 10.0;
    if (std::fabs(tenths) < 2147483647.0) return RoundedTenths(value);
    return tenths;  // a float this large is whole already
  }

  // Values of at most 62 bits as their distance from the smallest; beyond
  // that the doubles' bits in an order-keeping form.
  static std::uint64_t DimensionValue(const Field& field, float value) {
    const double tenths = ShownTenths(value);
    if (field.wide) {
      const auto bits = std::bit_cast<std::uint64_t>(tenths == 0.0 ? 0.0 : tenths);
      return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
    }
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(tenths) - field.smallest);
  }

  void Measure(Field& field) {
    switch (field.key) {
      case RecordSortKey::Thickness:
      case RecordSortKey::Width: {
        double smallest = 0.0, largest = 0.0;
        for (std::size_t i = 0; i < records_.size(); ++i) {
          const double tenths = ShownTenths(Dimension(field.key, records_[i]));
          if (i == 0 || tenths < smallest) smallest = tenths;
          if (i == 0 || tenths > largest) largest = tenths;
        }
        constexpr double kLimit = 4611686018427387904.0;  // 2^62
        field.wide = smallest <= -kLimit || largest >= kLimit;
        field.smallest = field.wide ? 0 : static_cast<std::int64_t>(smallest);
        field.bits = field.wide ? 64
                                : static_cast<unsigned>(std::bit_width(static_cast<std::uint64_t>(
                                      static_cast<std::int64_t>(largest) - field.smallest)));
        break;
      }
      case RecordSortKey::Grade: {
        // Masters are grouped by grade: a run of one grade costs one lookup.
        std::string_view last;
        bool any = false;
        for (const MaterialRecord& record : records_) {
          const std::string_view grade = record.grade.view();
          if (any && grade == last) continue;
          field.ranks.emplace(grade, 0);
          last = grade;
          any = true;
        }
        std::vector<std::string_view> grades;
        grades.reserve(field.ranks.size());
        for (const auto& [grade, rank] : field.ranks) grades.push_back(grade);
        std::sort(grades.begin(), grades.end(),
                  [](std::string_view a, std::string_view b) { return CompareBytes(a, b) < 0; });
        for (std::size_t rank = 0; rank < grades.size(); ++rank) field.ranks[grades[rank]] = rank;
        field.bits = static_cast<unsigned>(std::bit_width(grades.empty() ? 0 : grades.size() - 1));
        break;
      }
      case RecordSortKey::ProductCode:
        for (const MaterialRecord& record : records_)
          field.longest = std::max(field.longest, record.productCode.size());
        field.lengthBits = static_cast<unsigned>(std::bit_width(field.longest));
        field.bits = static_cast<unsigned>(8 * field.longest) + field.lengthBits;
        break;
      case RecordSortKey::None:
        break;
    }
    // A key that does not fit whole ends the packing; the rest is compared
    // field by field.
    if (!exact_) return;
    if (field.bits > free_) {
      exact_ = false;
      free_ = 0;
    } else {
      free_ -= field.bits;
    }
  }

  // Packs one field; false when it did not fit whole.
  bool Pack(const Field& field, const MaterialRecord& record, Packer& packer) const {
    const auto put = [&](std::uint64_t value, unsigned bits) {
      if (field.descending)
        value = ~value & (bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1);
      packer.Put(value, bits);
    };
    if (field.key == RecordSortKey::ProductCode) {
      // The bytes padded with zeros, then the length: "AB" before "AB\0" before "ABC".
      const std::string_view text = Text(field.key, record);
      for (std::size_t i = 0; i < field.longest; ++i) {
        if (packer.Free() < 8) return false;
        put(i < text.size() ? static_cast<unsigned char>(text[i]) : 0u, 8);
      }
      if (packer.Free() < field.lengthBits) return false;
      put(text.size(), field.lengthBits);
      return true;
    }
    if (field.bits > packer.Free()) return false;
    if (field.key == RecordSortKey::Grade) {
      put(field.ranks.find(record.grade.view())->second, field.bits);
    } else {
      put(DimensionValue(field, Dimension(field.key, record)), field.bits);
    }
    return true;
  }

  std::span<const MaterialRecord> records_;
  std::vector<Field> fields_;
  bool exact_ = true;
  unsigned free_ = kBits;
};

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
  const SortKeys sortKeys(records, keys, priorities);
  std::vector<SortKeys::Entry> entries = sortKeys.Entries();
  // Records equal under all four priorities keep their order: the position is
  // the last key, so the order is total and the result that of a stable sort.
  std::sort(
      entries.begin(), entries.end(), [&](const SortKeys::Entry& a, const SortKeys::Entry& b) {
        for (unsigned w = 0; w < SortKeys::kWords; ++w)
          if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
        if (!sortKeys.Exact()) {
          const int order = Compare(records[a.position], records[b.position], keys, priorities);
          if (order != 0) return order < 0;
        }
        return a.position < b.position;
      });
  std::vector<std::uint32_t> order(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].position;
  entries = {};
  PermuteRecords(records, order);
}

void PermuteRecords(std::span<MaterialRecord> records, std::span<std::uint32_t> order) {
  // Cycle by cycle: each record moves once, and a place is marked done by
  // pointing it at itself.
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    const MaterialRecord first = records[start];
    std::size_t at = start;
    for (std::size_t from = order[at]; from != start; from = order[at]) {
      records[at] = records[from];
      order[at] = static_cast<std::uint32_t>(at);
      at = from;
    }
    records[at] = first;
    order[at] = static_cast<std::uint32_t>(at);
  }
}

}  // namespace vantrel
