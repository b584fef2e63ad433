#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The CP932 code table as the converter has it, for work on whole texts where
// converting every character would cost too much: checking a file, comparing
// codes in a search.
namespace vantrel::text {

// Whether the bytes are CP932 text: true exactly when Cp932ToUtf8 succeeds,
// without converting anything.
bool IsValidCp932(std::string_view bytes);

// Checks the bytes from `pos`, which starts a character, a character at a
// time, and returns where it stopped: the end of the bytes when they are all
// valid, else the first byte that does not start a valid character, which may
// be a lead byte that is the last byte. So a text read piece by piece can be
// checked piece by piece, resuming where the last check stopped; it is valid
// exactly when the check of the whole reaches its end.
std::size_t ValidCp932End(std::string_view bytes, std::size_t pos);

// Some characters have two CP932 codes: the NEC row 13 symbols that row 2 has
// too (0x8790 and 0x81E0 are both "≒"), and the IBM extensions that NEC
// selected again (0xED40 and 0xFA5C are both "纊"). Converting to Unicode and
// back gives one of the two, so a text typed or pasted can come back in the
// other code than the one stored. The canonical form spells every such
// character in the code that conversion gives. It has the same length as the
// text; bytes that are no character stay as they are. (So in a broken text a
// replaced pair can pair up anew with a stray lead byte before it: only for
// valid text is the canonical form of the canonical form the same.)
std::string CanonicalCp932(std::string_view cp932);

// Whether two CP932 texts are the same characters, each in its canonical code;
// bytes that are no character must match as they are.
bool SameCp932Text(std::string_view a, std::string_view b);

}  // namespace vantrel::text
