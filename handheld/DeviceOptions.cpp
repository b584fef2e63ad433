/*
 * Turns the command line into a checked device root and screen size. ParseDeviceOptions declares
 * and reads the options, then leaves the judging to DeviceOptionsFrom, which also serves a parser
 * that has already read them. Help is looked at first, then stray arguments, the screen size, the
 * choice of root and the checks on that root; the first failure ends the work with `options`
 * unset.
 */
#include "handheld/DeviceOptions.h"

#include <QString>
#include <system_error>

#include "framework/ProgramCommandLine.h"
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
  // Given an error code, the test reports failure instead of throwing, so a folder that cannot be
  // looked at counts as no device root.
  std::error_code ignored;
  return std::filesystem::is_directory(link::DeviceStoreFile(folder).parent_path(), ignored);
}

}  // namespace

void AddDeviceOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "The handheld program of Vantrel: allocates stock on a handheld device set up\n"
      "by the desktop program, from the device's material databases."));
  parser.addOption({QStringLiteral("device-root"),
                    QStringLiteral("The device root (default: $VANTREL_DEVICE_ROOT, else the "
                                   "folder of the program when it was copied onto a device root)"),
                    QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("screen"),
                    QStringLiteral("The handheld's screen: 640x240 (default), 800x480, 320x240"),
                    QStringLiteral("WIDTHxHEIGHT")});
}

DeviceOptionsResult ParseDeviceOptions(const QStringList& arguments,
                                       const std::filesystem::path& programFolder) {
  QCommandLineParser parser;
  AddDeviceOptions(parser);
  // The parser takes the first entry for the program's name and skips it, so a name is put in
  // front; without it the first real argument would be lost.
  if (!ui::ReadCommandLine(parser, QStringList{QStringLiteral("VantrelCE")} + arguments)) {
    DeviceOptionsResult result;
    result.error = parser.errorText().toStdString();
    result.usage = true;
    return result;
  }
  return DeviceOptionsFrom(parser, programFolder);
}

DeviceOptionsResult DeviceOptionsFrom(const QCommandLineParser& parser,
                                      const std::filesystem::path& programFolder) {
  DeviceOptionsResult result;
  // For faults of the command line itself, hence `usage`; a root that is not given, missing or
  // unusable sets only `error`.
  auto refuse = [&](std::string error) {
    result.error = std::move(error);
    result.usage = true;
    return result;
  };
  // Comes before the other checks, so help is given even beside a malformed --screen; `error`
  // stays empty.
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    result.help = true;
    result.usage = true;
    return result;
  }
  if (!parser.positionalArguments().isEmpty())
    return refuse("unknown argument: " + parser.positionalArguments().first().toStdString());
  std::optional<QString> root, screen;
  if (parser.isSet(QStringLiteral("device-root")))
    root = parser.value(QStringLiteral("device-root"));
  if (parser.isSet(QStringLiteral("screen"))) screen = parser.value(QStringLiteral("screen"));

  DeviceOptions options;
  options.screen = kDefaultScreenSize;
  if (screen) {
    const std::optional<QSize> size = ParseScreenSize(*screen);
    if (!size)
      return refuse("--screen: " + screen->toStdString() +
                    " is not a screen size such as 640x240 (320x240 to 4096x4096)");
    options.screen = *size;
  }

  // The first source that gives a root decides: a --device-root naming a missing folder is refused
  // below and does not fall back to the environment.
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
  // `options` is filled only here, so a caller that finds it set knows the checks above have
  // passed.
  result.options = options;
  return result;
}

}  // namespace vantrel::handheld
