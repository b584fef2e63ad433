#pragma once

#include <array>
#include <optional>

#include "engine/CuttingMethod.h"
#include "engine/CuttingPlan.h"

namespace vantrel {

// The three axes of a stock bar.
enum class Axis { Thickness, Width, Length };

// Where a posture lays each padded product dimension.
struct AxisOfDimension {
  Axis thickness;  // where the product's padded thickness lies
  Axis width;
  Axis length;
};

inline constexpr std::array<AxisOfDimension, kPostureCount> kPostureAxes = {{
    {Axis::Thickness, Axis::Width, Axis::Length},
    {Axis::Thickness, Axis::Length, Axis::Width},
    {Axis::Length, Axis::Width, Axis::Thickness},
    {Axis::Width, Axis::Thickness, Axis::Length},
    {Axis::Length, Axis::Thickness, Axis::Width},
    {Axis::Width, Axis::Length, Axis::Thickness},
}};

// The axis a method's two-cut trims; none without a two-cut.
constexpr std::optional<Axis> TrimmedAxis(CuttingMethod method) {
  switch (method) {
    case CuttingMethod::WidthTwoCut:
    case CuttingMethod::WidthDivisionWidthTwoCut:
    case CuttingMethod::ThicknessDivisionWidthTwoCut:
      return Axis::Width;
    case CuttingMethod::ThicknessTwoCut:
    case CuttingMethod::WidthDivisionThicknessTwoCut:
    case CuttingMethod::ThicknessDivisionThicknessTwoCut:
      return Axis::Thickness;
    case CuttingMethod::SingleCut:
    case CuttingMethod::WidthDivision:
    case CuttingMethod::ThicknessDivision:
      break;
  }
  return std::nullopt;
}

// The axis a method's equal division divides; none without division.
constexpr std::optional<Axis> DividedAxis(CuttingMethod method) {
  switch (method) {
    case CuttingMethod::WidthDivision:
    case CuttingMethod::WidthDivisionWidthTwoCut:
    case CuttingMethod::WidthDivisionThicknessTwoCut:
      return Axis::Width;
    case CuttingMethod::ThicknessDivision:
    case CuttingMethod::ThicknessDivisionWidthTwoCut:
    case CuttingMethod::ThicknessDivisionThicknessTwoCut:
      return Axis::Thickness;
    case CuttingMethod::SingleCut:
    case CuttingMethod::WidthTwoCut:
    case CuttingMethod::ThicknessTwoCut:
      break;
  }
  return std::nullopt;
}

}  // namespace vantrel
