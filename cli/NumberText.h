#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::cli {

// The number forms accepted on the command line and in batch files. The whole
// text must be the number; blanks around it are allowed, as in the desktop's
// numeric fields.

// A decimal number: optional sign, digits with an optional point ("20", "-2.5",
// ".5", "7."). No exponent, no hexadecimal, no inf or nan. Converted as the
// desktop converts its fields: to double, then to single precision. A value too
// large for a float becomes an infinity, so that range checks refuse it.
std::optional<float> ParseDecimal(std::string_view text);

// A decimal integer: optional sign and digits. A value beyond 32 bits is
// clamped to the nearest 32-bit limit, so that range checks refuse it.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);

// An integer as "%i" reads it: optional sign, then "0x"/"0X" and hexadecimal
// digits, a leading "0" and octal digits, or decimal digits. A value beyond 64
// bits is clamped to the nearest 64-bit limit.
std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text);

}  // namespace vantrel::cli
