#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Numbers read from texts, in the two ways the system reads them.
//
// Leading numbers, as the C library's scanf and atof read them: leading white
// space skipped, reading stops at the first character that does not belong to
// the number. Used for stored parameters and the material master file.
//
// Whole texts, as the dialogs' fields and the command line accept them: the
// whole text, blanks around it aside, must be the number.
//
// Either way only decimal reals are numbers ("inf", "nan" and hexadecimal
// floats are not), nothing depends on the locale, and integers beyond 32 bits
// saturate instead of wrapping.
namespace vantrel::number {

// The real at the start of `text` (sign, digits, point, exponent); a value
// beyond the float range becomes an infinity. `consumed` tells how far it reached.
std::optional<float> ReadReal(std::string_view text, std::size_t* consumed = nullptr);

// The integer at the start of `text`. With base 0 it reads as "%i" does: a
// leading 0x is hexadecimal, a leading 0 octal, otherwise decimal; with base 10
// only decimal digits.
std::optional<std::int32_t> ReadInteger(std::string_view text, int base = 0,
                                        std::size_t* consumed = nullptr);

// A whole decimal number: optional sign, digits with an optional point ("20",
// "-2.5", ".5", "7."), no exponent. A value beyond the float range becomes an
// infinity, so that range checks refuse it.
std::optional<float> ParseDecimal(std::string_view text);

// A whole decimal integer: optional sign and digits.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);

// A whole integer as "%i" reads it (0x hexadecimal, leading-0 octal, decimal);
// nullopt unless every character belongs to it. Not saturated: a value outside
// the 32-bit range comes back outside it (at most one beyond), to be refused.
std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text);

}  // namespace vantrel::number
