#pragma once

#include <charconv>
#include <string>

namespace vantrel {

// Appends `value` as printf's "%<width>.<precision>f" writes it (digits rounded
// exactly, right-aligned in at least `width` characters), without printf's cost
// of parsing a format for every number of every row.
inline void AppendFixed(std::string& out, double value, int width, int precision) {
  char digits[400];  // the largest double in fixed notation has 309 digits
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  const auto length = static_cast<int>(result.ptr - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(digits, result.ptr);
}

inline std::string Fixed(double value, int width, int precision) {
  std::string text;
  AppendFixed(text, value, width, precision);
  return text;
}

}  // namespace vantrel
