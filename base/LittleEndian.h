/*
 * Packs 32-bit values into four bytes by shifting and reads them back; floats and signed integers
 * pass through the unsigned pair with their bits unchanged. Pointers need four accessible bytes
 * but no alignment.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Stored settings are little-endian 32-bit fields, whatever the host's order.
namespace vantrel::le {

inline void PutU32(std::uint8_t* out, std::uint32_t value) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t GetU32(const std::uint8_t* in) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return value;
}

inline void PutFloat(std::uint8_t* out, float value) {
  PutU32(out, std::bit_cast<std::uint32_t>(value));
}
inline float GetFloat(const std::uint8_t* in) { return std::bit_cast<float>(GetU32(in)); }

inline void PutInt(std::uint8_t* out, std::int32_t value) {
  PutU32(out, static_cast<std::uint32_t>(value));
}
inline std::int32_t GetInt(const std::uint8_t* in) { return static_cast<std::int32_t>(GetU32(in)); }

}  // namespace vantrel::le
