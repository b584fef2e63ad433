#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Reading numbers from texts the way the C library's scanf reads "%f" and "%i":
// leading blanks skipped, reading stops at the first character that does not
// belong to the number. Only decimal reals are taken ("inf", "nan" and hex
// floats are not numbers here), and integers saturate instead of overflowing.
namespace vantrel::number {

// The real at the start of `text`; `consumed` tells how far it reached.
std::optional<float> ReadReal(std::string_view text, std::size_t* consumed = nullptr);

// The integer at the start of `text`: leading 0x is hexadecimal, a leading 0
// octal, otherwise decimal.
std::optional<std::int32_t> ReadInteger(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace vantrel::number
