#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// The text of a shape code as every list, dialog and message shows it, in
// UTF-8: "丸", "角", "板", "丸パイプ", "角パイプ" for 1 to 5; empty for any
// other code.
std::string_view ShapeName(std::int32_t shape);

// The code a shape text names, or nullopt for any other text.
std::optional<std::int32_t> ShapeOfName(std::string_view name);

}  // namespace vantrel
