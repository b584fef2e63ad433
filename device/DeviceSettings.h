#pragma once

#include "device/SettingsCodecs.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "platform/registry/SettingsTable.h"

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

// What the handheld's main dialog keeps in the registry.
struct DeviceSettings {
  AllocationParams params;
  InputDefaults inputDefaults;
  ResultColumnWidths columnWidths = kDefaultResultColumnWidths;

  friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;
};

// "Params", "Defaults" and "Column_Info" (the widths of the main dialog's
// twelve result columns), written in this order under one opening of the key.
const registry::SettingsTable<DeviceSettings>& DeviceSettingsTable();

// Read when the main dialog opens: each value that is missing, or not of its
// fixed size, and all three when the key is missing, take their defaults,
// silently.
DeviceSettings LoadDeviceSettings(registry::Registry& registry);

// Written when the main dialog is destroyed: the key is created when missing,
// then the three values in order. The first failure is reported in an error
// box and the values after it are not written.
void SaveDeviceSettings(registry::Registry& registry, const DeviceSettings& settings,
                        MessageService& messages);

}  // namespace vantrel::device
