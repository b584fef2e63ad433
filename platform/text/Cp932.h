#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::text {

// CP932 (Shift-JIS as the Japanese code page has it) <-> UTF-8, through iconv.
// The strict forms fail on any byte sequence the other side cannot represent;
// nothing is dropped silently.
//
// CP932 -> UTF-8 -> CP932 gives back the same bytes, except for the vendor
// duplicates (0x8790-0x879C, 0xED40-0xEEFC, 0xFA4A-0xFA5B), which come back as
// the other code of the same character. Some characters have two Unicode
// spellings that share one code (U+301C and U+FF5E, U+2212 and U+FF0D); both
// are accepted, and the code reads back as the second.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// CP932 <-> UTF-16, for the device, whose texts are UTF-16.
std::optional<std::u16string> Cp932ToUtf16(std::string_view cp932);
std::optional<std::string> Utf16ToCp932(std::u16string_view utf16);

// For display only: invalid sequences become U+FFFD, so a broken byte shows as
// a visible mark instead of vanishing. Never use it for stored data.
std::string Cp932ToUtf8Lossy(std::string_view cp932);

// CP932 -> UTF-16 for writing to the device: what the strict form cannot
// convert becomes U+FFFD, as in Cp932ToUtf8Lossy, so a stored text is never
// dropped for one bad byte.
std::u16string Cp932ToUtf16Lossy(std::string_view cp932);

// UTF-8 <-> UTF-16, for the handheld, which holds UTF-8 inside the program and
// UTF-16 in its databases. A surrogate without its partner (only a damaged
// store holds one) becomes U+FFFD.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8Lossy(std::u16string_view utf16);

// Number of CP932 bytes the UTF-8 text takes, or nullopt if it has a character
// that CP932 lacks.
std::optional<std::size_t> Cp932Width(std::string_view utf8);

// The longest prefix of a CP932 text that fits in `maxBytes` without splitting
// a double-byte character.
std::string_view TruncateCp932(std::string_view cp932, std::size_t maxBytes);

}  // namespace vantrel::text
