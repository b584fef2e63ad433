#include "desktop/model/ConsistencyCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/NumberFormat.h"
#include "engine/ShapeNames.h"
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

// Grade, shape and the exact bits of both dimensions (with -0 as 0, since the
// two compare equal).
std::uint64_t MaterialHash(const MaterialRecord& record) {
  std::uint64_t hash = HashText(record.grade.view(), 2);
  hash = Combine(hash, static_cast<std::uint32_t>(record.shape));
  hash = Combine(hash, std::uint64_t{Bits(record.thickness)} << 32 | Bits(record.width));
  return Finish(hash);
}

bool SameMaterial(const MaterialRecord& a, const MaterialRecord& b) {
  return a.grade == b.grade && a.shape == b.shape && Bits(a.thickness) == Bits(b.thickness) &&
         Bits(a.width) == Bits(b.width);
}

// Record positions by hash, open addressing: a slot holds the upper half of a
// hash and a position, so the records themselves are read only when the
// halves agree.
class PositionTable {
 public:
  explicit PositionTable(std::size_t count)
      : mask_(std::bit_ceil(std::max<std::size_t>(2 * count, 16)) - 1), slots_(mask_ + 1) {}

  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

  // The position held under `hash` for which `same` holds, if any; then
  // `position` is held there instead.
  template <typename Same>
  std::optional<std::size_t> Exchange(std::uint64_t hash, std::size_t position, Same same) {
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.positionPlusOne == 0) {
        slot = {tag, static_cast<std::uint32_t>(position + 1)};
        return std::nullopt;
      }
      if (slot.tag == tag && same(slot.positionPlusOne - 1)) {
        const std::size_t held = slot.positionPlusOne - 1;
        slot.positionPlusOne = static_cast<std::uint32_t>(position + 1);
        return held;
      }
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t positionPlusOne = 0;  // 0: empty
  };
  std::size_t mask_;
  std::vector<Slot> slots_;
};

// " <shape> <dimensions>", or " <dimensions>" without a shape text.
std::string Sized(std::string_view shape, const std::string& dimensions) {
  return shape.empty() ? " " + dimensions : " " + std::string(shape) + " " + dimensions;
}

}  // namespace

std::optional<DuplicatePair> FindFirstDuplicate(std::span<const MaterialRecord> records) {
  // Walking backwards, each table holds the nearest later record of a code or a
  // material, so the last pair met has the smallest first index.
  PositionTable laterByCode(records.size());
  PositionTable laterByMaterial(records.size());
  std::optional<DuplicatePair> first;
  // The records go in blocks whose slots are fetched ahead, so that the
  // tables' cache misses overlap instead of following one another.
  constexpr std::size_t kBlock = 16;
  std::array<std::uint64_t, kBlock> codeHashes;
  std::array<std::uint64_t, kBlock> materialHashes;
  for (std::size_t blockEnd = records.size(); blockEnd > 0;) {
    const std::size_t blockStart = blockEnd > kBlock ? blockEnd - kBlock : 0;
    for (std::size_t i = blockEnd; i-- > blockStart;) {
      codeHashes[i - blockStart] = CodeHash(records[i]);
      materialHashes[i - blockStart] = MaterialHash(records[i]);
      laterByCode.Prefetch(codeHashes[i - blockStart]);
      laterByMaterial.Prefetch(materialHashes[i - blockStart]);
    }
    for (std::size_t i = blockEnd; i-- > blockStart;) {
      const MaterialRecord& record = records[i];
      if (record.productCode.empty()) continue;
      std::optional<std::size_t> later = laterByCode.Exchange(
          codeHashes[i - blockStart], i,
          [&](std::size_t j) { return records[j].productCode == record.productCode; });
      // A NaN dimension equals nothing, not even itself.
      if (record.thickness == record.thickness && record.width == record.width) {
        const std::optional<std::size_t> material = laterByMaterial.Exchange(
            materialHashes[i - blockStart], i,
            [&](std::size_t j) { return SameMaterial(records[j], record); });
        if (material && (!later || *material < *later)) later = material;
      }
      if (later) {
        const bool sameCode = records[*later].productCode == record.productCode;
        first = DuplicatePair{
            i, *later, sameCode ? DuplicatePair::Kind::ProductCode : DuplicatePair::Kind::Material};
      }
    }
    blockEnd = blockStart;
  }
  return first;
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
