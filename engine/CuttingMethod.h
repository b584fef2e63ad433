#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// The cutting methods, by their codes. A plan's base method is SingleCut,
// WidthDivision or ThicknessDivision; a width or a thickness two-cut that trims
// an oversize stock makes it the next or the one after.
enum class CuttingMethod : std::int32_t {
  SingleCut = 1,
  WidthTwoCut = 2,
  ThicknessTwoCut = 3,
  WidthDivision = 4,
  WidthDivisionWidthTwoCut = 5,
  WidthDivisionThicknessTwoCut = 6,
  ThicknessDivision = 7,
  ThicknessDivisionWidthTwoCut = 8,
  ThicknessDivisionThicknessTwoCut = 9,
};
inline constexpr std::size_t kCuttingMethodCount = 9;

// The code a row shows and stores, 1 to 9.
constexpr std::int32_t MethodCode(CuttingMethod method) {
  return static_cast<std::int32_t>(method);
}

constexpr CuttingMethod WithWidthTwoCut(CuttingMethod base) {
  return static_cast<CuttingMethod>(MethodCode(base) + 1);
}

constexpr CuttingMethod WithThicknessTwoCut(CuttingMethod base) {
  return static_cast<CuttingMethod>(MethodCode(base) + 2);
}

}  // namespace vantrel
