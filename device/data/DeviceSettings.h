#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"

namespace vantrel {
class MessageService;
namespace registry {
class Registry;
}
}  // namespace vantrel

namespace vantrel::device {

// The handheld's settings key under the machine-wide hive (the capital W is
// part of its name), and its three values, which the desktop's setup removes.
inline constexpr const char* kDeviceSettingsKey = "SoftWare\\Vantrel";
inline constexpr const char* kParamsValue = "Params";
inline constexpr const char* kDefaultsValue = "Defaults";
inline constexpr const char* kColumnInfoValue = "Column_Info";

// Pixel widths of the twelve result columns, in the handheld's column order.
using DeviceColumnWidths = std::array<std::int32_t, 12>;
inline constexpr DeviceColumnWidths kDefaultDeviceColumnWidths = {180, 200, 100, 45, 90, 70,
                                                                  70,  70,  150, 80, 80, 80};
inline constexpr std::size_t kEncodedColumnWidthsSize = 48;

// What the handheld's main dialog keeps in the registry.
struct DeviceSettings {
  AllocationParams params;
  InputDefaults inputDefaults;
  DeviceColumnWidths columnWidths = kDefaultDeviceColumnWidths;

  friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;
};

// "Column_Info": twelve 32-bit little-endian signed integers.
std::array<std::uint8_t, kEncodedColumnWidthsSize> EncodeColumnWidths(
    const DeviceColumnWidths& widths);
std::optional<DeviceColumnWidths> DecodeColumnWidths(std::span<const std::uint8_t> bytes);

// Read when the main dialog opens: each value that is missing, or not of its
// fixed size, and all three when the key is missing, take their defaults,
// silently.
DeviceSettings LoadDeviceSettings(registry::Registry& registry);

// Written when the main dialog is destroyed: the key is created when missing,
// then "Params", "Defaults" and "Column_Info" in this order. The first failure
// is reported in an error box and the values after it are not written.
void SaveDeviceSettings(registry::Registry& registry, const DeviceSettings& settings,
                        MessageService& messages);

}  // namespace vantrel::device
