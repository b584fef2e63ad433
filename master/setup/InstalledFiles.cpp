/*
 * Locates the programs' files by probing the disk in a fixed order of preference. UserDataFolder
 * and ChooseGradeFile also change the disk: one moves an earlier folder's content, the other
 * copies the sample. For a shared data folder UserDataFolder must come first, since a sample
 * copied in beforehand would keep the earlier folder's own grade file from moving over.
 */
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
constexpr std::string_view kGradeFile = "jis_koushu.dat";
constexpr std::string_view kDataFolder = "Vantrel";
constexpr std::string_view kEarlierDataFolder = "Ormelda";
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
  // The path is folded by text alone, so it can be named even when nothing exists there.
  return (programDirectory / VANTREL_DATA_FROM_BIN / kHelpPage).lexically_normal();
}

std::filesystem::path HandheldBuildFolder(const std::filesystem::path& startupDirectory,
                                          const std::filesystem::path& programDirectory) {
  std::array<std::filesystem::path, 3> folders = {startupDirectory, programDirectory, {}};
  // The third folder stays empty when the program's folder is unknown, and the loop skips it.
  if (!programDirectory.empty())
    folders[2] = (programDirectory / VANTREL_BUILDS_FROM_BIN).lexically_normal();
  // One build is enough: a start-up directory with only VantrelArm.exe wins over a later folder
  // that holds both.
  for (const std::filesystem::path& folder : folders)
    if (!folder.empty() && HoldsHandheldBuild(folder)) return folder;
  return startupDirectory;
}

std::filesystem::path DefaultDeviceRoot(const std::filesystem::path& dataDirectory) {
  if (std::optional<std::filesystem::path> root = link::DeviceRootFromEnvironment()) return *root;
  return dataDirectory / kDeviceRootFolder;
}

std::filesystem::path UserDataFolder(const std::filesystem::path& dataHome) {
  const std::filesystem::path folder = dataHome / kDataFolder;
  const std::filesystem::path earlier = dataHome / kEarlierDataFolder;
  std::error_code error;
  if (!std::filesystem::is_directory(earlier, error)) return folder;
  if (!std::filesystem::is_directory(folder, error)) {
    // With no new folder in the way, one rename moves everything; if it fails, the earlier folder
    // stays as it was.
    std::filesystem::rename(earlier, folder, error);
    return folder;
  }
  // Both exist: the earlier folder's entries that the new one lacks move over;
  // an entry held by both stays where it is.
  for (const auto& entry : std::filesystem::directory_iterator(earlier, error)) {
    const std::filesystem::path target = folder / entry.path().filename();
    std::error_code ignored;
    // The status of the entry itself is tested, without following links, because rename would
    // replace even a dangling link.
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, ignored)))
      std::filesystem::rename(entry.path(), target, ignored);
  }
  std::filesystem::remove(earlier, error);  // only when it is empty now
  return folder;
}

std::filesystem::path SampleGradeFile(const std::filesystem::path& programDirectory) {
  return (programDirectory / VANTREL_DATA_FROM_BIN / "samples" / kGradeFile).lexically_normal();
}

GradeFileChoice ChooseGradeFile(const std::filesystem::path& startupDirectory,
                                const std::filesystem::path& dataFolder,
                                const std::filesystem::path& sample) {
  std::error_code error;
  if (std::filesystem::exists(
          std::filesystem::symlink_status(startupDirectory / kGradeFile, error)))
    return {kGradeFile, false, {}};
  GradeFileChoice choice{dataFolder / kGradeFile, false, {}};
  // Whatever holds this name, even a dangling link, prevents the copy.
  if (std::filesystem::exists(std::filesystem::symlink_status(choice.file, error))) return choice;
  // Tested before the data folder is made, so a missing sample leaves no empty folder behind.
  if (!IsFile(sample)) {
    choice.problem = "the sample grade file " + sample.string() + " is missing";
    return choice;
  }
  std::filesystem::create_directories(dataFolder, error);
  // Skipped after a failed create_directories, so that its error reaches the message. Without
  // options copy_file refuses an existing target, so a file that appeared meanwhile is kept.
  if (!error) std::filesystem::copy_file(sample, choice.file, error);
  if (error) {
    choice.problem =
        "cannot copy " + sample.string() + " to " + choice.file.string() + ": " + error.message();
    return choice;
  }
  choice.created = true;
  return choice;
}

}  // namespace vantrel
