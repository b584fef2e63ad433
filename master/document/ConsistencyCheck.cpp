#include "master/document/ConsistencyCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/NumberFormat.h"
#include "engine/ShapeNames.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
}

// The last step of a 64-bit mix (splitmix64), so that the low bits that pick a
// slot depend on every input bit.
std::uint64_t Finish(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t Combine(std::uint64_t hash, std::uint64_t part) {
  return std::rotl((hash ^ part) * 0x9e3779b97f4a7c15ULL, 29);
}

// A hash of a short text, eight bytes at a time.
std::uint64_t HashText(std::string_view text, std::uint64_t seed) {
  std::uint64_t hash = Combine(seed, text.size());
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    hash = Combine(hash, word);
  }
  if (i < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, text.size() - i);
    hash = Combine(hash, word);
  }
  return hash;
}

std::uint64_t CodeHash(const MaterialRecord& record) {
  return Finish(HashText(record.productCode.view(), 1));
}

// A material as the check compares it, held apart from the records so that
// the many records of one material compare with one small copy.
struct MaterialKey {
  FixedText<MaterialRecord::kGradeBytes> grade;
  std::int32_t shape;
  std::uint32_t thickness;
  std::uint32_t width;
  explicit MaterialKey(const MaterialRecord& record)
      : grade(record.grade),
        shape(record.shape),
        thickness(Bits(record.thickness)),
        width(Bits(record.width)) {}
  friend bool operator==(const MaterialKey&, const MaterialKey&) = default;
};

// Grade, shape and the exact bits of both dimensions (with -0 as 0, since the
// two compare equal).
std::uint64_t MaterialHash(const MaterialKey& key) {
  std::uint64_t hash = HashText(key.grade.view(), 2);
  hash = Combine(hash, static_cast<std::uint32_t>(key.shape));
  hash = Combine(hash, std::uint64_t{key.thickness} << 32 | key.width);
  return Finish(hash);
}

// Record positions by hash, open addressing: a slot holds some upper bits of
// a hash beside a position, so the records themselves are read only when
// those bits agree. A slot is one word: 32 bits for masters of up to 2^24
// records (8 bits of hash), 64 bits beyond (32 bits of hash).
template <typename Word>
class PositionTable {
 public:
  static constexpr unsigned kPositionBits = sizeof(Word) == 4 ? 24 : 32;
  static constexpr std::size_t kMaxRecords = (std::size_t{1} << kPositionBits) - 1;

  // Room for `count` entries, at most half the slots filled.
  explicit PositionTable(std::size_t count) { Allocate(count); }

  // Makes room for one entry more than the `count` held, doubling the slots
  // when they would be more than half full; the held entries are placed anew
  // by their hashes, `hashOf(position)`.
  template <typename HashOf>
  void MakeRoomForOneMore(std::size_t count, HashOf hashOf) {
    if (2 * (count + 1) <= mask_ + 1) return;
    const std::vector<Word> held = std::move(slots_);
    Allocate(count + 1);
    for (const Word slot : held) {
      if (slot == 0) continue;
      std::size_t at = hashOf((slot & kPositionMask) - 1) & mask_;
      while (slots_[at] != 0) at = (at + 1) & mask_;
      slots_[at] = slot;
    }
  }

  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

  // The position held under `hash` for which `same` holds, if any; then
  // `position` is held there instead.
  template <typename Same>
  std::optional<std::size_t> Exchange(std::uint64_t hash, std::size_t position, Same same) {
    const Word tag = Tag(hash);
    const Word filled = tag | static_cast<Word>(position + 1);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Word& slot = slots_[at];
      if (slot == 0) {
        slot = filled;
        return std::nullopt;
      }
      if ((slot & ~kPositionMask) == tag && same((slot & kPositionMask) - 1)) {
        const std::size_t held = (slot & kPositionMask) - 1;
        slot = filled;
        return held;
      }
    }
  }

  // The position held under `hash` for which `same` holds, if any; otherwise
  // `position` is added under it.
  template <typename Same>
  std::optional<std::size_t> FindOrAdd(std::uint64_t hash, std::size_t position, Same same) {
    const Word tag = Tag(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Word& slot = slots_[at];
      if (slot == 0) {
        slot = tag | static_cast<Word>(position + 1);
        return std::nullopt;
      }
      if ((slot & ~kPositionMask) == tag && same((slot & kPositionMask) - 1))
        return (slot & kPositionMask) - 1;
    }
  }

 private:
  static constexpr Word kPositionMask = (Word{1} << kPositionBits) - 1;

  void Allocate(std::size_t count) {
    mask_ = std::bit_ceil(std::max<std::size_t>(2 * count, 16)) - 1;
    slots_.clear();
    slots_.reserve(mask_ + 1);
    memory::AdviseHugePages(slots_);  // before the zeroing touches every page
    slots_.resize(mask_ + 1);
  }

  static Word Tag(std::uint64_t hash) {
    return static_cast<Word>(hash >> (64 - (8 * sizeof(Word) - kPositionBits))) << kPositionBits;
  }

  std::size_t mask_ = 0;
  std::vector<Word> slots_;  // 0: empty; else tag and position + 1
};

// Walking backwards, each table holds the nearest later record of a code or a
// material, so the last pair met has the smallest first index.
template <typename Word>
std::optional<DuplicatePair> FirstDuplicate(std::span<const MaterialRecord> records) {
  PositionTable<Word> laterByCode(records.size());
  // Materials are numbered in order of meeting, each held once with its
  // nearest later record. A master has far fewer materials than records, so
  // their table starts small and grows: small, it stays in the cache.
  struct Material {
    MaterialKey key;
    std::uint32_t later;  // position + 1, 0 for none yet
  };
  std::vector<Material> materials;
  PositionTable<Word> materialNumbers(0);
  const auto materialHash = [&](std::size_t number) { return MaterialHash(materials[number].key); };
  std::optional<DuplicatePair> first;
  // A record's hashes are made, and its slots fetched, this many records
  // before it is looked up, so that the tables' cache misses overlap instead
  // of following one another.
  constexpr std::size_t kAhead = 32;
  constexpr std::size_t kRing = 2 * kAhead;  // a record's hashes outlive the fetches ahead of it
  std::array<std::uint64_t, kRing> codeHashes;
  std::array<std::uint64_t, kRing> materialHashes;
  const auto fetch = [&](std::size_t i) {
    codeHashes[i % kRing] = CodeHash(records[i]);
    materialHashes[i % kRing] = MaterialHash(MaterialKey(records[i]));
    laterByCode.Prefetch(codeHashes[i % kRing]);
    materialNumbers.Prefetch(materialHashes[i % kRing]);
  };
  for (std::size_t i = records.size(); i-- > 0 && records.size() - i <= kAhead;) fetch(i);
  {
    for (std::size_t i = records.size(); i-- > 0;) {
      if (i >= kAhead) fetch(i - kAhead);
      const MaterialRecord& record = records[i];
      if (record.productCode.empty()) continue;
      const std::optional<std::size_t> laterOfCode = laterByCode.Exchange(
          codeHashes[i % kRing], i,
          [&](std::size_t j) { return records[j].productCode == record.productCode; });
      std::optional<std::size_t> later = laterOfCode;
      // A NaN dimension equals nothing, not even itself.
      if (record.thickness == record.thickness && record.width == record.width) {
        const MaterialKey key(record);
        materialNumbers.MakeRoomForOneMore(materials.size(), materialHash);
        const std::optional<std::size_t> known = materialNumbers.FindOrAdd(
            materialHashes[i % kRing], materials.size(),
            [&](std::size_t number) { return materials[number].key == key; });
        Material& material = known ? materials[*known] : materials.emplace_back(Material{key, 0});
        if (material.later != 0 && (!later || material.later - 1 < *later))
          later = material.later - 1;
        material.later = static_cast<std::uint32_t>(i + 1);
      }
      if (later) {
        // The nearest later record of the code is never behind a later record
        // of the material that shares the code, so the pair shares the code
        // exactly when it is that record; no far record needs reading.
        const bool sameCode = later == laterOfCode;
        first = DuplicatePair{
            i, *later, sameCode ? DuplicatePair::Kind::ProductCode : DuplicatePair::Kind::Material};
      }
    }
  }
  return first;
}

// " <shape> <dimensions>", or " <dimensions>" without a shape text.
std::string Sized(std::string_view shape, const std::string& dimensions) {
  return shape.empty() ? " " + dimensions : " " + std::string(shape) + " " + dimensions;
}

}  // namespace

std::optional<DuplicatePair> FindFirstDuplicate(std::span<const MaterialRecord> records) {
  // Small slots for every master but a giant one: half the memory to fetch.
  if (records.size() <= PositionTable<std::uint32_t>::kMaxRecords)
    return FirstDuplicate<std::uint32_t>(records);
  return FirstDuplicate<std::uint64_t>(records);
}

std::string DuplicateMessage(const MaterialRecord& first, DuplicatePair::Kind kind) {
  if (kind == DuplicatePair::Kind::ProductCode)
    return "商品コード " + text::Cp932ToUtf8Lossy(first.productCode) + " が複数存在します。";

  const std::string grade = text::Cp932ToUtf8Lossy(first.grade);
  const std::string width = FormatTenths(first.width);
  const std::string both = FormatTenths(first.thickness) + "x" + width;
  std::string material;
  switch (first.shape) {
    case ShapeCode::SquareBar:
      material = Sized(ShapeName(ShapeCode::SquareBar), width);
      break;
    case ShapeCode::Plate:
      material = Sized(ShapeName(ShapeCode::Plate), both);
      break;
    case ShapeCode::RoundBar:
    case ShapeCode::RoundPipe:
    case ShapeCode::SquarePipe:  // both pipes read as round bars here
      material = Sized(ShapeName(ShapeCode::RoundBar), width);
      break;
    default:  // a shape without a name: both dimensions, as the list shows no shape text
      material = Sized({}, both);
  }
  return grade + material + " が複数存在します。";
}

}  // namespace vantrel
