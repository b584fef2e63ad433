#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::link {

// A device is a directory, the device root. The device's own files appear
// under it by their device paths ("\VantrelCE.exe" is ROOT/VantrelCE.exe);
// what the platform keeps for the device lives in ROOT/.device/, which device
// paths cannot reach:
//   ROOT/.device/system.txt                      system information
//   ROOT/.device/store.db                        the object store (SQLite)
//   ROOT/.device/registry/HKEY_LOCAL_MACHINE.reg the device registry
std::filesystem::path DeviceSystemFile(const std::filesystem::path& root);
std::filesystem::path DeviceStoreFile(const std::filesystem::path& root);
std::filesystem::path DeviceRegistryFolder(const std::filesystem::path& root);

// The root named by $VANTREL_DEVICE_ROOT, if set and not empty.
std::optional<std::filesystem::path> DeviceRootFromEnvironment();

// Creates a device root: the folder, "\Windows\ﾃﾞｽｸﾄｯﾌﾟ", the system
// information with `processorArchitecture`, and an empty store. A new root is
// made whole beside its name and then renamed into place, so it appears
// complete. In an existing root what exists is kept, except the system
// information, which is rewritten; a link among the folders and files it
// makes is refused. False with `error` set on failure.
bool InitializeDeviceRoot(const std::filesystem::path& root, std::uint16_t processorArchitecture,
                          std::string* error = nullptr);

}  // namespace vantrel::link
