#include <cstdlib>
#include <system_error>

#include "platform/file/FileIO.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DevicePath.h"
#include "platform/link/SystemInfoFile.h"

namespace vantrel::link {

namespace fs = std::filesystem;

fs::path DeviceSystemFile(const fs::path& root) { return root / kPlatformFolder / "system.txt"; }

fs::path DeviceStoreFile(const fs::path& root) { return root / kPlatformFolder / "store.db"; }

fs::path DeviceRegistryFolder(const fs::path& root) { return root / kPlatformFolder / "registry"; }

std::optional<fs::path> DeviceRootFromEnvironment() {
  const char* value = std::getenv("VANTREL_DEVICE_ROOT");
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

bool InitializeDeviceRoot(const fs::path& root, std::uint16_t processorArchitecture,
                          std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  // The device's desktop folder, where the setup puts its shortcut.
  const fs::path desktop = root / "Windows" / fs::path(u8"ﾃﾞｽｸﾄｯﾌﾟ");
  for (const fs::path& folder : {desktop, DeviceRegistryFolder(root)}) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
      return fail("cannot create the folder \"" + folder.string() + "\": " + ec.message());
  }
  std::string message;
  if (!file::WriteFileAtomically(DeviceSystemFile(root), FormatSystemInfo(processorArchitecture),
                                 &message))
    return fail(message);
  if (!store::OpenObjectStore(DeviceStoreFile(root), {}, &message)) return fail(message);
  return true;
}

}  // namespace vantrel::link
