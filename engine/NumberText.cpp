/*
 * Reads a number from the front of a text: both functions skip blanks, walk the characters within
 * the view's bounds and return nothing when no digit is found. ReadReal only marks out the number
 * and leaves the conversion to strtof, while ReadInteger builds the value itself. `consumed`
 * counts from the start of the text, blanks included, and is not written on failure.
 */
#include "engine/NumberText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace vantrel::number {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<float> ReadReal(std::string_view text, std::size_t* consumed) {
  const std::size_t start = SkipBlanks(text);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  // An exponent counts only with a digit of its own: "1e5" is taken whole, "1e+" ends after the 1.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  if (consumed) *consumed = i;
  const std::string number(text.substr(start, i - start));
  return std::strtof(number.c_str(), nullptr);
}

std::optional<std::int32_t> ReadInteger(std::string_view text, std::size_t* consumed) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '0') {
    base = 8;
    // Without a hex digit after it the x is not part of the number: "0x" reads as octal 0 and
    // stops at the x.
    if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16) {
      base = 16;
      i += 2;
    }
  }
  const std::size_t firstDigit = i;
  std::int64_t magnitude = 0;
  constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  while (i < text.size() && DigitValue(text[i]) < base) {
    // Capping at 2^31 on every step keeps the 64-bit product from overflowing, yet still lets
    // -2147483648 through exactly.
    magnitude = std::min(magnitude * base + DigitValue(text[i]), kCap);
    ++i;
  }
  if (i == firstDigit) return std::nullopt;
  if (consumed) *consumed = i;
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vantrel::number
