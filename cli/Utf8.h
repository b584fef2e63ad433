#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Decodes the character at `pos` and moves `pos` past it. A byte that does not
// start a well-formed sequence yields U+FFFD and moves one byte on, so that a
// broken text still decodes to the end.
char32_t NextCodePoint(std::string_view bytes, std::size_t& pos);

// The text with every byte that is not part of a well-formed sequence replaced
// by U+FFFD, for echoing user input in messages.
std::string ValidUtf8(std::string_view bytes);

}  // namespace vantrel::cli
