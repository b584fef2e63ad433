#pragma once

#include <charconv>
#include <cmath>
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
// Dimensions below a million millimetres, the usual ones by far, take a short
// way of integer digits; the result is the same.
inline void AppendTenths(std::string& out, float millimetres) {
  const double scaled = static_cast<double>(millimetres) * 10.0;  // exact
  constexpr double kShortWay = 1e7;
  if (!(scaled > -kShortWay && scaled < kShortWay)) {
    AppendFixed(out, millimetres, 3, 1);
    return;
  }
  // Adding and taking away 2^52 rounds to a whole number, to nearest with ties
  // to even as printf rounds, without a call into the maths library.
  constexpr double kWhole = 4503599627370496.0;
  const double magnitude = scaled < 0.0 ? -scaled : scaled;
  const auto tenths = static_cast<std::uint32_t>((magnitude + kWhole) - kWhole);
  char text[16];
  char* end = text + sizeof text;
  char* p = end;
  *--p = static_cast<char>('0' + tenths % 10);
  *--p = '.';
  std::uint32_t whole = tenths / 10;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (std::signbit(millimetres)) *--p = '-';  // printf keeps the sign of -0.04 and -0.0
  out.append(p, end);
}

inline std::string FormatTenths(float millimetres) { return Fixed(millimetres, 3, 1); }

// The whole tenths that FormatTenths shows: the float's exact value times 10,
// rounded to the nearest integer, ties to even (20.3 -> 203, 12.5 -> 125,
// 0.05 -> 1, 0.25 -> 2). Beyond the 32-bit range it saturates; not a number
// gives 0. The device's databases store dimensions in these tenths.
std::int32_t RoundedTenths(float millimetres);

}  // namespace vantrel
