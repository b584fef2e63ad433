#pragma once

#include <QCommandLineParser>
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

// The command line of the handheld program: "--device-root DIR" and
// "--screen WIDTHxHEIGHT" beside --help and --version. The device root is the
// option's, else $VANTREL_DEVICE_ROOT's, else the program's own folder when
// the program was copied onto a device root; it must be an existing folder.
// nullopt with `error` (a line for people) and `usage` (true when the command
// line itself was wrong, or help was asked).
struct DeviceOptionsResult {
  std::optional<DeviceOptions> options;
  std::string error;
  bool usage = false;
  bool help = false;
};

// Declares the handheld program's own options on `parser`.
void AddDeviceOptions(QCommandLineParser& parser);

// The options held by `parser` once it has read the command line.
DeviceOptionsResult DeviceOptionsFrom(const QCommandLineParser& parser,
                                      const std::filesystem::path& programFolder);

// Both steps over `arguments`, the command line without the program's name.
DeviceOptionsResult ParseDeviceOptions(const QStringList& arguments,
                                       const std::filesystem::path& programFolder);

}  // namespace vantrel::handheld
