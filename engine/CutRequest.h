#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vantrel {

struct AllocationParams;

// Index of the chosen radio button of the rotation and equal-division choices.
namespace Choice {
inline constexpr std::int32_t Allowed = 0;     // "可"
inline constexpr std::int32_t NotAllowed = 1;  // "不可"
}  // namespace Choice

// The values a fresh product input starts with; stored as "Defaults".
struct InputDefaults {
  float machiningAllowance = 0.0f;
  std::int32_t rotation = Choice::Allowed;
  std::int32_t equalDivision = Choice::Allowed;

  void ResetToDefaults() { *this = InputDefaults{}; }
  friend bool operator==(const InputDefaults&, const InputDefaults&) = default;
};

inline constexpr std::size_t kEncodedDefaultsSize = 12;

std::array<std::uint8_t, kEncodedDefaultsSize> Encode(const InputDefaults& defaults);

// nullopt unless `bytes` is exactly 12 bytes long.
std::optional<InputDefaults> DecodeDefaults(std::span<const std::uint8_t> bytes);

// The piece to be made. `grade` is in the host's encoding (CP932 on the desktop).
struct CutRequest {
  std::string grade;
  float thickness = 0.0f;
  float width = 0.0f;
  float productLength = 0.0f;
  float machiningAllowance = 0.0f;
  std::int32_t quantity = 0;
  std::int32_t rotation = Choice::Allowed;
  std::int32_t equalDivision = Choice::Allowed;

  friend bool operator==(const CutRequest&, const CutRequest&) = default;
};

// Entry bounds of thickness, width and product length, both inclusive.
struct DimensionBounds {
  float lower;
  float upper;
};

DimensionBounds ComputeDimensionBounds(const AllocationParams& params);

// Product mass in kg for the machine check, from the unpadded dimensions.
double ProductMass(const CutRequest& request, const AllocationParams& params);

// 1 + dimensionTolerance percent, in single precision.
float ToleranceFactor(const AllocationParams& params);

}  // namespace vantrel
