#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantrel {

// A text of at most N bytes held inline, so that a master of a million records
// is one contiguous array without a heap block per field. Bytes are opaque (CP932
// on the desktop); longer texts are cut after N bytes.
template <std::size_t N>
class FixedText {
 public:
  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design

  void assign(std::string_view text) {
    size_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    std::copy_n(text.data(), size_, bytes_);  // an empty view may hold no pointer at all
  }
  std::string_view view() const { return {bytes_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  static constexpr std::size_t capacity() { return N; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }

 private:
  static_assert(N < 256);
  char bytes_[N] = {};
  std::uint8_t size_ = 0;
};

// Cross-section shape codes. A record may carry any other integer (from a file
// or a paste); such a record is kept but never matches a shape.
namespace ShapeCode {
inline constexpr std::int32_t RoundBar = 1;
inline constexpr std::int32_t SquareBar = 2;
inline constexpr std::int32_t Plate = 3;
inline constexpr std::int32_t RoundPipe = 4;
inline constexpr std::int32_t SquarePipe = 5;
}  // namespace ShapeCode

// One stock material of the master.
struct MaterialRecord {
  static constexpr std::size_t kProductCodeBytes = 24;
  static constexpr std::size_t kGradeBytes = 18;

  FixedText<kProductCodeBytes> productCode;
  FixedText<kGradeBytes> grade;
  std::int32_t shape = 0;
  float width = 0.0f;      // width, or diameter of round sections
  float thickness = 0.0f;  // thickness, or height

  friend bool operator==(const MaterialRecord&, const MaterialRecord&) = default;
};

}  // namespace vantrel
