#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte scans under the master reader: finding the bytes that split a
// master's text into lines and fields, a block of 64 bytes at a time.
namespace vantrel::master_scan {

// The number of line ends in `bytes`: every LF, every CRLF and every lone CR
// counts once, as the reader ends lines.
std::size_t CountLineEnds(std::string_view bytes);

// Walks the commas, CRs and LFs of a text in order. Each block of 64 bytes is
// compared once, its special bytes kept as bits, so that the many ordinary
// bytes of a line cost a fraction of an instruction each.
class SpecialBytes {
 public:
  explicit SpecialBytes(std::string_view bytes);

  // The next comma, CR or LF not yet returned, or the end of the text.
  const char* Next() {
    while (bits_ == 0) {
      if (end_ - block_ <= 64) return end_;
      block_ += 64;
      bits_ = Mask(block_);
    }
    const char* const found = block_ + std::countr_zero(bits_);
    bits_ &= bits_ - 1;
    return found;
  }

 private:
  // Bit i: block[i] is special; a block that reaches the end is looked at as
  // far as the end only.
  std::uint64_t Mask(const char* block) const;
  static std::uint64_t WholeBlockMask(const char* block);

  const char* block_;  // the block the bits describe
  const char* end_;
  std::uint64_t bits_;  // the block's special bytes not yet returned
};

}  // namespace vantrel::master_scan
