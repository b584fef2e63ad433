/*
 * Stores and restores the input defaults as 12 bytes, and derives from the machine parameters the
 * entry limits, the product mass and the tolerance multiplier. The functions are independent of
 * each other and keep no state.
 */
#include "engine/CutRequest.h"

#include "base/LittleEndian.h"
#include "engine/AllocationParams.h"

namespace vantrel {

std::array<std::uint8_t, kEncodedDefaultsSize> Encode(const InputDefaults& defaults) {
  std::array<std::uint8_t, kEncodedDefaultsSize> bytes{};
  // The offsets 0, 4 and 8 are the stored layout and must match those in DecodeDefaults.
  le::PutFloat(&bytes[0], defaults.machiningAllowance);
  le::PutInt(&bytes[4], defaults.rotation);
  le::PutInt(&bytes[8], defaults.equalDivision);
  return bytes;
}

std::optional<InputDefaults> DecodeDefaults(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kEncodedDefaultsSize) return std::nullopt;
  InputDefaults defaults;
  defaults.machiningAllowance = le::GetFloat(&bytes[0]);
  defaults.rotation = le::GetInt(&bytes[4]);
  defaults.equalDivision = le::GetInt(&bytes[8]);
  return defaults;
}

DimensionBounds ComputeDimensionBounds(const AllocationParams& params) {
  // Takes the smallest of the three minima and the largest of the three maxima. The default
  // parameters give 10 (length) and 10000 (length).
  DimensionBounds bounds{params.machineMinHeight, params.machineMaxHeight};
  if (params.machineMinWidth < bounds.lower) bounds.lower = params.machineMinWidth;
  if (params.machineMinLength < bounds.lower) bounds.lower = params.machineMinLength;
  if (params.machineMaxWidth > bounds.upper) bounds.upper = params.machineMaxWidth;
  if (params.machineMaxLength > bounds.upper) bounds.upper = params.machineMaxLength;
  return bounds;
}

double ProductMass(const CutRequest& request, const AllocationParams& params) {
  // The product of the four is formed in single precision, the scale in double.
  const float product = params.density * request.width * request.thickness * request.productLength;
  // Turns g/cm³ times mm³ into kg: 7.84 x 100 x 100 x 1000 is 78,400,000, hence 78.4 kg.
  return product * 0.000001;
}

float ToleranceFactor(const AllocationParams& params) {
  // A tolerance of 1.5 gives 1.015, computed in double and rounded to float once.
  return static_cast<float>(1 + params.dimensionTolerance * 0.01);
}

}  // namespace vantrel
