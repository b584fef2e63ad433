#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel::text {

// The byte-order mark some programs write at the start of a UTF-8 file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Decodes the character at `pos` and moves `pos` past it. A byte that does not
// start a well-formed sequence yields U+FFFD and moves one byte on, so that a
// broken text still decodes to the end.
char32_t NextCodePoint(std::string_view bytes, std::size_t& pos);

}  // namespace vantrel::text
