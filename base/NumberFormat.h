#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// Numbers written as texts, as printf writes them, without printf's cost of
// parsing a format for every number of every row.
namespace vantrel {

// Appends `value` as printf's "%<width>.<precision>f" writes it (digits rounded
// exactly, right-aligned in at least `width` characters).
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

// A dimension as every program shows and stores it in text, "%3.1f": the master
// file, the material list, the material texts of results and messages, and the
// limits in the product input's messages.
inline void AppendTenths(std::string& out, float millimetres) {
  AppendFixed(out, millimetres, 3, 1);
}

inline std::string FormatTenths(float millimetres) { return Fixed(millimetres, 3, 1); }

// The whole tenths that FormatTenths shows: the float's exact value times 10,
// rounded to the nearest integer, ties to even (20.3 -> 203, 12.5 -> 125,
// 0.05 -> 1, 0.25 -> 2). Beyond the 32-bit range it saturates; not a number
// gives 0. The device's databases store dimensions in these tenths.
std::int32_t RoundedTenths(float millimetres);

}  // namespace vantrel
