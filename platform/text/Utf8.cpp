/*
 * Walks UTF-8 text one sequence at a time. Validation and decoding share one decoder, which
 * reports a length of 0 for a malformed sequence: validation stops there, while decoding
 * substitutes kReplacement and steps a single byte, so a caller's loop still advances.
 */
#include "platform/text/Utf8.h"

namespace vantrel::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length and code point of a well-formed sequence at `pos`, or 0 when there is none.
std::size_t DecodeAt(std::string_view bytes, std::size_t pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // `pos` must be below the size, so the subtraction cannot wrap; a sequence cut off by the end is
  // refused before its missing bytes are read.
  if (bytes.size() - pos < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[pos + i]);
    if (!IsContinuation(byte)) return 0;
    cp = (cp << 6) | (byte & 0x3F);
  }
  // `min` catches overlong forms: C1 81 decodes to 0x41, below the 0x80 that two bytes must reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeAt(bytes, pos, cp);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

char32_t NextCodePoint(std::string_view bytes, std::size_t& pos) {
  char32_t cp = 0;
  const std::size_t length = DecodeAt(bytes, pos, cp);
  if (length == 0) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return cp;
}

}  // namespace vantrel::text
