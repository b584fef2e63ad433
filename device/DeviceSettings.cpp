/*
 * Binds the handheld's stored values to the members of DeviceSettings in one table that loading
 * and saving share, so both use the same names, layouts and defaults.
 */
#include "device/DeviceSettings.h"

namespace vantrel::device {

const registry::SettingsTable<DeviceSettings>& DeviceSettingsTable() {
  // Built on the first call; later calls get the same table.
  static const registry::SettingsTable<DeviceSettings> table{
      kDeviceSettingsKey,
      {{"RegCreateKeyEx failed.",
        {ParamsValue(&DeviceSettings::params), InputDefaultsValue(&DeviceSettings::inputDefaults),
         ResultColumnWidthsValue(kColumnInfoValue, &DeviceSettings::columnWidths)}}}};
  return table;
}

DeviceSettings LoadDeviceSettings(registry::Registry& registry) {
  return registry::ReadSettings(registry, DeviceSettingsTable());
}

void SaveDeviceSettings(registry::Registry& registry, const DeviceSettings& settings,
                        MessageService& messages) {
  registry::WriteSettings(registry, DeviceSettingsTable(), settings, messages);
}

}  // namespace vantrel::device
