#include "cli/DisplayWidth.h"

#include <array>
#include <utility>

#include "cli/Utf8.h"

namespace vantrel::cli {

namespace {

// The wide and full-width blocks of East Asian scripts.
constexpr std::array<std::pair<char32_t, char32_t>, 13> kWideRanges{{
    {0x1100, 0x115F},    // Hangul Jamo initials
    {0x2E80, 0x303E},    // CJK radicals, symbols and punctuation, ideographic space
    {0x3041, 0x33FF},    // kana, CJK compatibility
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFF60},    // full-width forms (half-width katakana start at U+FF61)
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x20000, 0x2FFFD},  // CJK extensions B and later
    {0x30000, 0x3FFFD},
}};

bool IsWide(char32_t cp) {
  for (const auto& [first, last] : kWideRanges) {
    if (cp >= first && cp <= last) return true;
  }
  return false;
}

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) width += IsWide(NextCodePoint(utf8, pos)) ? 2 : 1;
  return width;
}

std::string PadRight(std::string_view utf8, std::size_t columns) {
  const std::size_t width = DisplayWidth(utf8);
  std::string text(utf8);
  if (width < columns) text.append(columns - width, ' ');
  return text;
}

std::string PadLeft(std::string_view utf8, std::size_t columns) {
  const std::size_t width = DisplayWidth(utf8);
  std::string text;
  if (width < columns) text.assign(columns - width, ' ');
  text += utf8;
  return text;
}

}  // namespace vantrel::cli
