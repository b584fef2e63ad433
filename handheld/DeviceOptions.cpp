#include "handheld/DeviceOptions.h"

#include <QString>
#include <system_error>

#include "handheld/DeviceScreen.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/PlatformFiles.h"

namespace vantrel::handheld {
namespace {

std::filesystem::path PathOf(const QString& text) {
  return std::filesystem::path(text.toLocal8Bit().toStdString());
}

// Whether a folder is a device root: it holds the platform's own folder.
bool IsDeviceRoot(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_directory(link::DeviceStoreFile(folder).parent_path(), ignored);
}

}  // namespace

std::string DeviceUsage() {
  return "usage: VantrelCE [--device-root DIR] [--screen WIDTHxHEIGHT]\n"
         "  --device-root DIR  the device root (default: $VANTREL_DEVICE_ROOT, else the\n"
         "                     folder of the program when it was copied onto a device root)\n"
         "  --screen WxH       the handheld's screen: 640x240 (default), 800x480, 320x240\n";
}

DeviceOptionsResult ParseDeviceOptions(const QStringList& arguments,
                                       const std::filesystem::path& programFolder) {
  DeviceOptionsResult result;
  auto refuse = [&](std::string error) {
    result.error = std::move(error);
    result.usage = true;
    return result;
  };
  std::optional<QString> root, screen;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      result.help = true;
      result.usage = true;
      return result;
    }
    std::optional<QString>* target = argument == QLatin1String("--device-root") ? &root
                                     : argument == QLatin1String("--screen")    ? &screen
                                                                                : nullptr;
    if (target == nullptr) return refuse("unknown argument: " + argument.toStdString());
    if (i + 1 >= arguments.size()) return refuse(argument.toStdString() + " needs a value");
    *target = arguments[++i];
  }

  DeviceOptions options;
  options.screen = kDefaultScreenSize;
  if (screen) {
    const std::optional<QSize> size = ParseScreenSize(*screen);
    if (!size)
      return refuse("--screen: " + screen->toStdString() +
                    " is not a screen size such as 640x240 (320x240 to 4096x4096)");
    options.screen = *size;
  }

  if (root) {
    options.deviceRoot = PathOf(*root);
  } else if (std::optional<std::filesystem::path> fromEnvironment =
                 link::DeviceRootFromEnvironment()) {
    options.deviceRoot = *fromEnvironment;
  } else if (IsDeviceRoot(programFolder)) {
    options.deviceRoot = programFolder;
  } else {
    result.error =
        "デバイスのルートフォルダを --device-root か VANTREL_DEVICE_ROOT で指定してください。";
    return result;
  }
  std::error_code ignored;
  if (!std::filesystem::is_directory(options.deviceRoot, ignored)) {
    result.error = "デバイスのルートフォルダがありません: " + options.deviceRoot.string();
    return result;
  }
  // The device's own files are read and written in its root, never through
  // a link that leads elsewhere.
  if (std::string error; !link::CheckPlatformFiles(options.deviceRoot, &error)) {
    result.error = "デバイスのルートフォルダが使えません: " + error;
    return result;
  }
  result.options = options;
  return result;
}

}  // namespace vantrel::handheld
