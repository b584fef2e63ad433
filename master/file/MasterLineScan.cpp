#include "master/file/MasterLineScan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel::master_scan {
namespace {

// Whether the line end at `p` (a CR or LF) counts: every one but the CR of a CRLF.
bool CountsAsEnd(const char* p, const char* end) {
  return *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'));
}

}  // namespace

std::size_t CountLineEnds(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  std::size_t count = 0;
#if defined(__SSE2__)
  // Sixteen bytes and the one after them at a time: each lane adds one for an
  // LF or a CR not followed by an LF. A lane holds at most 255, so the lanes
  // are summed into `count` every 255 steps.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (end - p > 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int step = 0; step < 255 && end - p > 16; ++step, p += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i ends =
          _mm_or_si128(_mm_cmpeq_epi8(here, lf),
                       _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr)));
      lanes = _mm_sub_epi8(lanes, ends);  // a match is -1
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; p < end; ++p) {
    if ((*p == '\n' || *p == '\r') && CountsAsEnd(p, end)) ++count;
  }
  return count;
}

SpecialBytes::SpecialBytes(std::string_view bytes)
    : block_(bytes.data()), end_(bytes.data() + bytes.size()), bits_(0) {
  if (!bytes.empty()) bits_ = Mask(block_);
}

std::uint64_t SpecialBytes::Mask(const char* block) const {
  if (end_ - block < 64) {
    // The last, short block: looked at through a copy padded with bytes that
    // are not special, so nothing past the text is read.
    char padded[64] = {};
    std::memcpy(padded, block, static_cast<std::size_t>(end_ - block));
    return WholeBlockMask(padded);
  }
  return WholeBlockMask(block);
}

std::uint64_t SpecialBytes::WholeBlockMask(const char* block) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, lf)),
                     _mm_cmpeq_epi8(bytes, cr));
    mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(special)))
            << (16 * part);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) {
    const char c = block[i];
    mask |= std::uint64_t{c == ',' || c == '\n' || c == '\r'} << i;
  }
  return mask;
#endif
}

}  // namespace vantrel::master_scan
