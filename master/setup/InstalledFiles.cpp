#include "master/setup/InstalledFiles.h"

#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"

namespace vantrel {
namespace {

constexpr std::string_view kHelpPage = "Vantrel.html";
constexpr std::string_view kDeviceRootFolder = "device";
constexpr std::array<std::string_view, 2> kHandheldBuilds = {"VantrelArm.exe", "VantrelMips.exe"};

bool IsFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool HoldsHandheldBuild(const std::filesystem::path& folder) {
  for (std::string_view build : kHandheldBuilds)
    if (IsFile(folder / build)) return true;
  return false;
}

}  // namespace

std::filesystem::path RunningProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path HelpFile(const std::filesystem::path& programDirectory) {
  const std::filesystem::path beside = programDirectory / kHelpPage;
  if (IsFile(beside)) return beside;
  return (programDirectory / VANTREL_DATA_FROM_BIN / kHelpPage).lexically_normal();
}

std::filesystem::path HandheldBuildFolder(const std::filesystem::path& startupDirectory,
                                          const std::filesystem::path& programDirectory) {
  std::array<std::filesystem::path, 3> folders = {startupDirectory, programDirectory, {}};
  if (!programDirectory.empty())
    folders[2] = (programDirectory / VANTREL_BUILDS_FROM_BIN).lexically_normal();
  for (const std::filesystem::path& folder : folders)
    if (!folder.empty() && HoldsHandheldBuild(folder)) return folder;
  return startupDirectory;
}

std::filesystem::path DefaultDeviceRoot(const std::filesystem::path& dataDirectory) {
  if (std::optional<std::filesystem::path> root = link::DeviceRootFromEnvironment()) return *root;
  return dataDirectory / kDeviceRootFolder;
}

}  // namespace vantrel
