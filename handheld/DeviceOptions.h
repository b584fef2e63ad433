#pragma once

#include <QSize>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::handheld {

// How the handheld program was asked to run.
struct DeviceOptions {
  std::filesystem::path deviceRoot;
  QSize screen;
};

// The command line of the handheld program ("--device-root DIR", "--screen
// WIDTHxHEIGHT", "--help"), `arguments` without the program's name. The
// device root is the option's, else $VANTREL_DEVICE_ROOT's, else the
// program's own folder when the program was copied onto a device root; it
// must be an existing folder. nullopt with `error` (a line for people) and
// `usage` (true when the command line itself was wrong, or help was asked).
struct DeviceOptionsResult {
  std::optional<DeviceOptions> options;
  std::string error;
  bool usage = false;
  bool help = false;
};
DeviceOptionsResult ParseDeviceOptions(const QStringList& arguments,
                                       const std::filesystem::path& programFolder);

// The text of "--help".
std::string DeviceUsage();

}  // namespace vantrel::handheld
