/*
 * Checks that the names the platform uses under a device root are plain entries of the expected
 * kind. One table lists the names, and the check walks it from an open root descriptor, treating
 * absent names as acceptable and stopping at the first refusal. The same descriptor-based opening
 * tells whether a root is already a whole device.
 */
#include "platform/link/PlatformFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/link/RootFolder.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::link {
namespace {

enum class Kind { Folder, File };

struct PlatformName {
  const char* folder;  // under the platform folder; empty: the platform folder itself
  const char* name;
  Kind kind;
};

// Every name the platform opens or creates under a root, in walking order.
constexpr PlatformName kNames[] = {
    {"", "", Kind::Folder},
    {"", kSystemFileName, Kind::File},
    {"", "store.db", Kind::File},
    {"", "store.db-wal", Kind::File},
    {"", "store.db-shm", Kind::File},
    {"", "store.db-journal", Kind::File},
    {"", kRegistryFolderName, Kind::Folder},
    {kRegistryFolderName, "HKEY_LOCAL_MACHINE.reg", Kind::File},
    {kRegistryFolderName, "HKEY_CURRENT_USER.reg", Kind::File},
};

// Builds the name for messages, leaving out empty parts: the first entry gives ".device", and a
// hive gives ".device/registry/HKEY_LOCAL_MACHINE.reg".
std::string Shown(const PlatformName& entry) {
  std::string shown(kPlatformFolder);
  if (*entry.folder) shown += std::string("/") + entry.folder;
  if (*entry.name) shown += std::string("/") + entry.name;
  return shown;
}

// Returns false in every case, so a check can return its result directly.
bool Refuse(PathProblem& problem, const std::string& shown, const std::string& why) {
  problem = {store::error::kAccessDenied, "the device's \"" + shown + "\" " + why +
                                              ": the device's own files must stay in its root"};
  return false;
}

// Checks one name in its folder: nothing there, or what its kind says.
bool CheckName(int folderFd, const PlatformName& entry, const char* name, PathProblem& problem) {
  struct stat st {};
  // Without AT_SYMLINK_NOFOLLOW this would describe the target of a link, and the link test below
  // could never be true.
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    problem = ProblemFromErrno(errno, "cannot look at the device's \"" + Shown(entry) + "\"");
    return false;
  }
  if (S_ISLNK(st.st_mode)) return Refuse(problem, Shown(entry), "is a symbolic link");
  if (entry.kind == Kind::Folder && !S_ISDIR(st.st_mode))
    return Refuse(problem, Shown(entry), "is not a folder");
  if (entry.kind == Kind::File && !S_ISREG(st.st_mode))
    return Refuse(problem, Shown(entry), "is not a plain file");
  // Only files are held to one name, since a folder's link count is commonly above one through its
  // own subfolders.
  if (entry.kind == Kind::File && st.st_nlink > 1)
    return Refuse(problem, Shown(entry), "has a second name (a hard link)");
  return true;
}

}  // namespace

file::UniqueFd OpenPlatformFolder(int rootFd, bool create, PathProblem& problem) {
  const std::string name(kPlatformFolder);
  return OpenFolderAt(rootFd, name, name, create, problem);
}

bool CheckPlatformFiles(int rootFd, PathProblem& problem) {
  // The first entry has an empty name, so the real folder name is passed separately; the loop
  // below skips that entry.
  if (!CheckName(rootFd, kNames[0], std::string(kPlatformFolder).c_str(), problem)) return false;
  // Takes the reasons for folders that do not open, which are not reported to the caller.
  PathProblem missing;
  const file::UniqueFd platform = OpenPlatformFolder(rootFd, false, missing);
  if (!platform.valid()) return true;  // checked above: it is not there
  // Relies on the table's order: the registry folder stands before its hives, so a link or a file
  // in its place is refused before anything is looked up inside it.
  for (const PlatformName& entry : kNames) {
    if (!*entry.name) continue;
    file::UniqueFd folder;
    int folderFd = platform.get();
    if (*entry.folder) {
      folder = OpenFolderAt(platform.get(), entry.folder, entry.folder, false, missing);
      if (!folder.valid()) continue;  // checked before its files: it is not there
      folderFd = folder.get();
    }
    if (!CheckName(folderFd, entry, entry.name, problem)) return false;
  }
  return true;
}

bool CheckPlatformFiles(const std::filesystem::path& root, std::string* error) {
  const file::UniqueFd rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  PathProblem problem;
  if (!rootFd.valid())
    problem = ProblemFromErrno(errno, "cannot open the device root \"" + root.string() + "\"");
  else if (CheckPlatformFiles(rootFd.get(), problem))
    return true;
  // The error pointer may be null when the caller wants only the answer.
  if (error) *error = problem.message;
  return false;
}

// Looks only for a plain file of that name and does not read it. A platform folder that cannot be
// opened counts as not whole, whatever the cause.
bool IsWholeDevice(int rootFd) {
  PathProblem ignored;
  const file::UniqueFd platform = OpenPlatformFolder(rootFd, false, ignored);
  struct stat st {};
  return platform.valid() &&
         ::fstatat(platform.get(), kSystemFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(st.st_mode);
}

}  // namespace vantrel::link
