#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// The 25 values that describe the cutting machine, the material and the user's
// ranking priorities. Field order is the stored order of "Params".
struct AllocationParams {
  float thicknessMargin;
  float widthMargin;
  float widthRemnantMax;
  float thicknessRemnantMax;
  std::int32_t maxDivisions;
  std::int32_t widthDivision;
  std::int32_t thicknessDivision;
  std::int32_t rotateWidthLength;
  std::int32_t rotateThicknessLength;
  std::int32_t rotateThicknessWidth;
  std::int32_t errorPriority;
  std::int32_t remnantMassPriority;
  std::int32_t cutCountPriority;
  std::int32_t cutAreaPriority;
  float dimensionTolerance;
  float density;
  float kerf;
  float machineMaxMass;
  float clampLength;
  float machineMinLength;
  float machineMaxLength;
  float machineMinHeight;
  float machineMaxHeight;
  float machineMinWidth;
  float machineMaxWidth;

  AllocationParams() { ResetToDefaults(); }
  void ResetToDefaults();

  friend bool operator==(const AllocationParams&, const AllocationParams&) = default;
};

inline constexpr std::size_t kParamCount = 25;
inline constexpr std::size_t kEncodedParamsSize = 100;

enum class ParamType { Real, Integer };

// One row of the parameter table: the name used in code and on the command
// line, the dialog texts (UTF-8), the value's type, default and display format.
struct ParamInfo {
  std::string_view name;
  std::string_view label;
  std::string_view unit;
  ParamType type;
  double defaultValue;
  std::string_view format;
};

const std::array<ParamInfo, kParamCount>& ParamTable();

// Index of the parameter called `name` in the table, if there is one.
std::optional<std::size_t> FindParam(std::string_view name);

// Parameter `index` as a double (integers exactly), and set from a value of its type.
double ParamValue(const AllocationParams& params, std::size_t index);

// The parameter's text in its display format ("%6.1f", "%i", ...).
std::string FormatParam(const AllocationParams& params, std::size_t index);

// Reads a text into parameter `index`: reals as "%f" reads them, integers as
// "%i" does (leading 0 octal, 0x hexadecimal). Leading blanks are skipped and
// reading stops at the first character that does not belong to the number.
// Returns false, leaving the parameter unchanged, when the text does not start
// with a number.
bool ParseParam(AllocationParams& params, std::size_t index, std::string_view text);

std::array<std::uint8_t, kEncodedParamsSize> Encode(const AllocationParams& params);

// nullopt unless `bytes` is exactly 100 bytes long.
std::optional<AllocationParams> DecodeParams(std::span<const std::uint8_t> bytes);

}  // namespace vantrel
