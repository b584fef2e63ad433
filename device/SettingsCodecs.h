#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "platform/registry/SettingsTable.h"

// The stored values the desktop and the handheld keep alike: the allocation
// parameters ("Params"), the input defaults ("Defaults") and the widths of the
// twelve result columns, each with the same layout, default and failure text
// in both programs' settings tables.
namespace vantrel {

// Pixel widths of the twelve columns of an allocation result list, in column order.
using ResultColumnWidths = std::array<std::int32_t, 12>;
inline constexpr ResultColumnWidths kDefaultResultColumnWidths = {180, 200, 100, 45, 90, 70,
                                                                  70,  70,  150, 80, 80, 80};

// N signed 32-bit little-endian integers one after another (column widths,
// window rectangles).
template <std::size_t N>
registry::ValueCodec<std::array<std::int32_t, N>> Int32ArrayCodec();

// The 25 parameters in their 100-byte layout, and the input defaults in their 12 bytes.
const registry::ValueCodec<AllocationParams>& ParamsCodec();
const registry::ValueCodec<InputDefaults>& InputDefaultsCodec();

// The rows both programs' tables hold: "Params" (the built-in parameters by
// default), "Defaults" (allowance 0.0, both choices allowed) and a value of
// result column widths (the widths above).
template <class Settings>
registry::StoredValue<Settings> ParamsValue(AllocationParams Settings::*field) {
  return registry::Stored("Params", field, ParamsCodec(), AllocationParams(),
                          "RegSetValueEx(Params) failed.");
}

// Stored "Params" are used as they were stored, however hand-edited; one
// holding a real that is NaN, infinite or at the float's limit (where sums
// become infinite) is worth a word to the user, and this is it.
bool HoldsNonFiniteParams(const AllocationParams& params);
inline constexpr std::string_view kNonFiniteParamsNotice =
    "the stored parameters (\"Params\") hold values that are not finite numbers";

template <class Settings>
registry::StoredValue<Settings> InputDefaultsValue(InputDefaults Settings::*field) {
  return registry::Stored("Defaults", field, InputDefaultsCodec(), InputDefaults(),
                          "RegSetValueEx(Defaults) failed.");
}

template <class Settings>
registry::StoredValue<Settings> ResultColumnWidthsValue(std::string_view name,
                                                        ResultColumnWidths Settings::*field) {
  return registry::Stored(name, field, Int32ArrayCodec<12>(), kDefaultResultColumnWidths,
                          "RegSetValueEx(ucColumn) failed.");
}

}  // namespace vantrel
