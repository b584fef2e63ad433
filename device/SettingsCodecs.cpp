/*
 * Supplies the codecs that turn settings into registry bytes and back. Integer arrays are encoded
 * and decoded here, while the parameters and input defaults go through their own Encode and decode
 * functions. Each codec joins a fixed size, an encoder and a decoder, so a settings table can
 * handle the values alike. HoldsNonFiniteParams stands apart and looks at parameters already
 * decoded.
 */
#include "device/SettingsCodecs.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "base/LittleEndian.h"

namespace vantrel {
namespace {

template <std::size_t N>
registry::ValueBytes EncodeInt32s(const std::array<std::int32_t, N>& values) {
  registry::ValueBytes bytes(4 * N);
  for (std::size_t i = 0; i < N; ++i) le::PutInt(&bytes[4 * i], values[i]);
  return bytes;
}

template <std::size_t N>
std::optional<std::array<std::int32_t, N>> DecodeInt32s(std::span<const std::uint8_t> bytes) {
  // A wrong size refuses the whole value instead of filling part of the array: for twelve columns,
  // 48 bytes pass and 44 do not.
  if (bytes.size() != 4 * N) return std::nullopt;
  std::array<std::int32_t, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = le::GetInt(&bytes[4 * i]);
  return values;
}

}  // namespace

// The body is in this source file, so other files can link only to the counts instantiated below;
// a new count needs its own line there.
template <std::size_t N>
registry::ValueCodec<std::array<std::int32_t, N>> Int32ArrayCodec() {
  return {4 * N, &EncodeInt32s<N>, &DecodeInt32s<N>};
}

// The counts the programs store: a rectangle, the desktop list's five
// columns and the twelve result columns.
template registry::ValueCodec<std::array<std::int32_t, 4>> Int32ArrayCodec<4>();
template registry::ValueCodec<std::array<std::int32_t, 5>> Int32ArrayCodec<5>();
template registry::ValueCodec<std::array<std::int32_t, 12>> Int32ArrayCodec<12>();

const registry::ValueCodec<AllocationParams>& ParamsCodec() {
  static const registry::ValueCodec<AllocationParams> codec{
      kEncodedParamsSize,
      [](const AllocationParams& params) { return registry::ToValueBytes(Encode(params)); },
      &DecodeParams};
  return codec;
}

bool HoldsNonFiniteParams(const AllocationParams& params) {
  for (std::size_t i = 0; i < kParamCount; ++i) {
    if (ParamTable()[i].type != ParamType::Real) continue;
    const double value = ParamValue(params, i);
    // NaN compares false with the limit, so isfinite has to catch it; fabs makes the negative
    // limit count as well.
    if (!std::isfinite(value) || std::fabs(value) >= std::numeric_limits<float>::max()) return true;
  }
  return false;
}

const registry::ValueCodec<InputDefaults>& InputDefaultsCodec() {
  static const registry::ValueCodec<InputDefaults> codec{
      kEncodedDefaultsSize,
      [](const InputDefaults& defaults) { return registry::ToValueBytes(Encode(defaults)); },
      &DecodeDefaults};
  return codec;
}

}  // namespace vantrel
