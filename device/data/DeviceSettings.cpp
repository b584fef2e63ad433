/*
 * Moves the main dialog's settings between memory and three binary registry values under one key.
 * Loading starts from the defaults and replaces each group on its own, so one unreadable value
 * does not cost the others. Both directions share the fixed encoded sizes, which must change
 * together with the layouts.
 */
#include "device/data/DeviceSettings.h"

#include <memory>

#include "engine/LittleEndian.h"
#include "platform/message/MessageService.h"
#include "platform/registry/Registry.h"

namespace vantrel::device {

std::array<std::uint8_t, kEncodedColumnWidthsSize> EncodeColumnWidths(
    const DeviceColumnWidths& widths) {
  std::array<std::uint8_t, kEncodedColumnWidthsSize> bytes{};
  // Column i fills bytes 4*i to 4*i+3, so column 2 starts at byte 8 and twelve columns fill the 48
  // bytes exactly. Another column needs a larger encoded size, or this loop writes past the array.
  for (std::size_t i = 0; i < widths.size(); ++i) le::PutInt(&bytes[4 * i], widths[i]);
  return bytes;
}

std::optional<DeviceColumnWidths> DecodeColumnWidths(std::span<const std::uint8_t> bytes) {
  // The loop below reads all 48 bytes unchecked, so a shorter span must be turned away first.
  if (bytes.size() != kEncodedColumnWidthsSize) return std::nullopt;
  DeviceColumnWidths widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = le::GetInt(&bytes[4 * i]);
  return widths;
}

DeviceSettings LoadDeviceSettings(registry::Registry& registry) {
  DeviceSettings settings;
  const std::unique_ptr<registry::RegistryKey> key =
      registry.OpenKey(registry::Hive::LocalMachine, kDeviceSettingsKey);
  if (!key) return settings;
  std::array<std::uint8_t, kEncodedParamsSize> params{};
  if (key->QueryBinary(kParamsValue, params)) settings.params = *DecodeParams(params);
  std::array<std::uint8_t, kEncodedDefaultsSize> defaults{};
  if (key->QueryBinary(kDefaultsValue, defaults))
    settings.inputDefaults = *DecodeDefaults(defaults);
  std::array<std::uint8_t, kEncodedColumnWidthsSize> widths{};
  // Decoding fails only on a wrong length, which this array's type rules out, so the result is
  // dereferenced untested.
  if (key->QueryBinary(kColumnInfoValue, widths))
    settings.columnWidths = *DecodeColumnWidths(widths);
  return settings;
}

void SaveDeviceSettings(registry::Registry& registry, const DeviceSettings& settings,
                        MessageService& messages) {
  const std::unique_ptr<registry::RegistryKey> key =
      registry.CreateKey(registry::Hive::LocalMachine, kDeviceSettingsKey);
  if (!key) {
    messages.Error("RegCreateKeyEx failed.");
    return;
  }
  // Values written before a failure stay in the registry, so new parameters can stand beside older
  // defaults and column widths.
  if (!key->SetBinary(kParamsValue, Encode(settings.params))) {
    messages.Error("RegSetValueEx(Params) failed.");
    return;
  }
  if (!key->SetBinary(kDefaultsValue, Encode(settings.inputDefaults))) {
    messages.Error("RegSetValueEx(Defaults) failed.");
    return;
  }
  if (!key->SetBinary(kColumnInfoValue, EncodeColumnWidths(settings.columnWidths)))
    messages.Error("RegSetValueEx(ucColumn) failed.");
}

}  // namespace vantrel::device
