/*
 * Translates between shape codes and their display texts through one table; the reverse lookup
 * scans the codes through the forward one, so both directions agree.
 */
#include "engine/ShapeNames.h"

#include <array>

#include "engine/MaterialRecord.h"

namespace vantrel {
namespace {

// Index = shape code - 1.
constexpr std::array<std::string_view, 5> kNames = {"丸", "角", "板", "丸パイプ", "角パイプ"};
static_assert(ShapeCode::RoundBar == 1 && ShapeCode::SquarePipe == 5);

}  // namespace

std::string_view ShapeName(std::int32_t shape) {
  if (shape < ShapeCode::RoundBar || shape > ShapeCode::SquarePipe) return {};
  // Shape 3 reads index 2, "板"; the range check above keeps the index inside the table.
  return kNames[static_cast<std::size_t>(shape - ShapeCode::RoundBar)];
}

std::optional<std::int32_t> ShapeOfName(std::string_view name) {
  for (std::int32_t shape = ShapeCode::RoundBar; shape <= ShapeCode::SquarePipe; ++shape) {
    if (ShapeName(shape) == name) return shape;
  }
  return std::nullopt;
}

}  // namespace vantrel
