#include "platform/text/Cp932Codes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/Cp932.h"

namespace vantrel::text {
namespace {

// Every code the converter accepts, read from the converter itself once, so
// that these functions agree with it exactly.
class CodeTable {
 public:
  CodeTable() : pairs_(1u << 16, 0) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const char single = static_cast<char>(byte);
      singles_[byte] = Cp932ToUtf8(std::string_view(&single, 1)).has_value();
    }
    asciiIsSingle_ = true;
    for (unsigned byte = 0; byte < 0x80; ++byte) asciiIsSingle_ = asciiIsSingle_ && singles_[byte];
    for (unsigned lead = 0; lead < 256; ++lead) {
      if (singles_[lead]) continue;  // a character alone never leads a pair
      for (unsigned trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::optional<std::string> utf8 = Cp932ToUtf8(std::string_view(pair, 2));
        if (!utf8) continue;
        leads_[lead] = true;
        const std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
        pairs_[code] = code;
        const std::optional<std::string> back = Utf8ToCp932(*utf8);
        if (back && back->size() == 2)
          pairs_[code] = static_cast<std::uint16_t>(static_cast<unsigned char>((*back)[0]) << 8 |
                                                    static_cast<unsigned char>((*back)[1]));
      }
    }
  }

  bool IsSingle(unsigned char byte) const { return singles_[byte]; }
  bool IsLead(unsigned char byte) const { return leads_[byte]; }
  bool AsciiIsSingle() const { return asciiIsSingle_; }

  // The canonical code of a valid pair, or 0 when the pair is no character.
  std::uint16_t Canonical(unsigned char lead, unsigned char trail) const {
    return pairs_[lead << 8 | trail];
  }

 private:
  std::array<bool, 256> singles_{};
  std::array<bool, 256> leads_{};
  bool asciiIsSingle_ = false;
  std::vector<std::uint16_t> pairs_;
};

const CodeTable& Table() {
  static const CodeTable table;
  return table;
}

// One character of a text: a single byte, a valid pair in its canonical code,
// or a byte that is neither, as it is.
struct Token {
  std::size_t length;
  std::uint16_t code;
};

Token TokenAt(const CodeTable& table, std::string_view text, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (table.IsLead(byte) && pos + 1 < text.size()) {
    if (const std::uint16_t code = table.Canonical(byte, static_cast<unsigned char>(text[pos + 1])))
      return {2, code};
  }
  return {1, byte};
}

// Whether the 8 bytes at `p` are all below 0x80.
bool AllAscii(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

// Whether the 64 bytes at `p` are all below 0x80.
bool AllAscii64(const char* p) {
#if defined(__SSE2__)
  __m128i any = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  for (int part = 1; part < 4; ++part)
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part)));
  return _mm_movemask_epi8(any) == 0;
#else
  std::uint64_t words[8];
  std::memcpy(words, p, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return (any & 0x8080808080808080u) == 0;
#endif
}

}  // namespace

bool IsValidCp932(std::string_view bytes) { return ValidCp932End(bytes, 0) == bytes.size(); }

std::size_t ValidCp932End(std::string_view bytes, std::size_t pos) {
  const CodeTable& table = Table();
  const std::size_t size = bytes.size();
  while (pos < size) {
    // Masters are mostly ASCII: step over it 64 bytes at a time, then eight.
    if (table.AsciiIsSingle()) {
      while (pos + 64 <= size && AllAscii64(bytes.data() + pos)) pos += 64;
      while (pos + 8 <= size && AllAscii(bytes.data() + pos)) pos += 8;
      if (pos == size) break;
    }
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (table.IsSingle(byte)) {
      ++pos;
    } else if (pos + 1 < size &&
               table.Canonical(byte, static_cast<unsigned char>(bytes[pos + 1]))) {
      pos += 2;
    } else {
      return pos;
    }
  }
  return size;
}

std::string CanonicalCp932(std::string_view cp932) {
  const CodeTable& table = Table();
  std::string canonical(cp932);
  for (std::size_t pos = 0; pos < cp932.size();) {
    const Token token = TokenAt(table, cp932, pos);
    if (token.length == 2) {
      canonical[pos] = static_cast<char>(token.code >> 8);
      canonical[pos + 1] = static_cast<char>(token.code & 0xFF);
    }
    pos += token.length;
  }
  return canonical;
}

bool SameCp932Text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;  // the canonical form keeps the length
  if (a == b) return true;
  const CodeTable& table = Table();
  for (std::size_t pos = 0; pos < a.size();) {
    const Token x = TokenAt(table, a, pos);
    const Token y = TokenAt(table, b, pos);
    if (x.length != y.length || x.code != y.code) return false;
    pos += x.length;
  }
  return true;
}

}  // namespace vantrel::text
