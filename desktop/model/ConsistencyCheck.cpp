#include "desktop/model/ConsistencyCheck.h"

#include <bit>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "base/NumberFormat.h"
#include "engine/ShapeNames.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

// Grade, shape and the exact bits of both dimensions (with -0 as 0, since the
// two compare equal).
struct MaterialKey {
  std::string_view grade;
  std::int32_t shape;
  std::uint32_t thickness;
  std::uint32_t width;
  friend bool operator==(const MaterialKey&, const MaterialKey&) = default;
};

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
}

struct MaterialKeyHash {
  std::size_t operator()(const MaterialKey& key) const {
    std::size_t hash = std::hash<std::string_view>()(key.grade);
    for (std::uint64_t part : {std::uint64_t(std::uint32_t(key.shape)),
                               std::uint64_t(key.thickness), std::uint64_t(key.width)})
      hash = hash * 1099511628211ULL ^ part;
    return hash;
  }
};

// " <shape> <dimensions>", or " <dimensions>" without a shape text.
std::string Sized(std::string_view shape, const std::string& dimensions) {
  return shape.empty() ? " " + dimensions : " " + std::string(shape) + " " + dimensions;
}

}  // namespace

std::optional<DuplicatePair> FindFirstDuplicate(std::span<const MaterialRecord> records) {
  // Walking backwards, each map holds the nearest later record of a code or a
  // material, so the last pair met has the smallest first index.
  std::unordered_map<std::string_view, std::size_t> laterByCode;
  std::unordered_map<MaterialKey, std::size_t, MaterialKeyHash> laterByMaterial;
  laterByCode.reserve(records.size());
  laterByMaterial.reserve(records.size());
  std::optional<DuplicatePair> first;
  for (std::size_t i = records.size(); i-- > 0;) {
    const MaterialRecord& record = records[i];
    if (record.productCode.empty()) continue;
    // A NaN dimension equals nothing, not even itself.
    const bool comparable = record.thickness == record.thickness && record.width == record.width;
    const MaterialKey key{record.grade.view(), record.shape, Bits(record.thickness),
                          Bits(record.width)};

    std::optional<std::size_t> later;
    if (auto code = laterByCode.find(record.productCode.view()); code != laterByCode.end())
      later = code->second;
    if (comparable)
      if (auto material = laterByMaterial.find(key); material != laterByMaterial.end())
        if (!later || material->second < *later) later = material->second;
    if (later) {
      const bool sameCode = records[*later].productCode == record.productCode;
      first = DuplicatePair{
          i, *later, sameCode ? DuplicatePair::Kind::ProductCode : DuplicatePair::Kind::Material};
    }
    laterByCode[record.productCode.view()] = i;
    if (comparable) laterByMaterial[key] = i;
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
