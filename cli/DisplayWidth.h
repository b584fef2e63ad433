#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Terminal columns of a UTF-8 text: East Asian wide and full-width characters
// (kanji, kana, full-width forms) take two, everything else one, half-width
// katakana included. Enough to line up result tables; not a full Unicode width table.
std::size_t DisplayWidth(std::string_view utf8);

// The text padded with spaces on the right (left) to `columns` display columns;
// a text already as wide or wider comes back unchanged.
std::string PadRight(std::string_view utf8, std::size_t columns);
std::string PadLeft(std::string_view utf8, std::size_t columns);

}  // namespace vantrel::cli
