#include "platform/link/DeviceRoot.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/file/FileIO.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DevicePath.h"
#include "platform/link/PlatformFiles.h"
#include "platform/link/RootFolder.h"
#include "platform/link/SystemInfoFile.h"

namespace vantrel::link {

namespace fs = std::filesystem;

fs::path DeviceSystemFile(const fs::path& root) { return root / kPlatformFolder / kSystemFileName; }

fs::path DeviceStoreFile(const fs::path& root) { return root / kPlatformFolder / kStoreFileName; }

fs::path DeviceRegistryFolder(const fs::path& root) {
  return root / kPlatformFolder / kRegistryFolderName;
}

std::optional<fs::path> DeviceRootFromEnvironment() {
  const char* value = std::getenv("VANTREL_DEVICE_ROOT");
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

namespace {

// Makes what a device root holds in the open folder `rootFd`, which `root`
// names: every folder is made or opened from the root's folder one name at a
// time, so a link among them is refused instead of followed.
bool Populate(int rootFd, const fs::path& root, std::uint16_t processorArchitecture,
              std::string& error) {
  PathProblem problem;
  auto fail = [&] {
    error = problem.message;
    return false;
  };
  // The device's desktop folder, where the setup puts its shortcut.
  const std::string windows = "Windows";
  const std::string desktop = reinterpret_cast<const char*>(u8"ﾃﾞｽｸﾄｯﾌﾟ");
  const UniqueFd windowsFd = OpenFolderAt(rootFd, windows, windows, true, problem);
  if (!windowsFd.valid() ||
      !OpenFolderAt(windowsFd.get(), desktop, windows + "/" + desktop, true, problem).valid())
    return fail();
  if (!CheckPlatformFiles(rootFd, problem)) return fail();
  const UniqueFd platform = OpenPlatformFolder(rootFd, true, problem);
  if (!platform.valid() ||
      !OpenFolderAt(platform.get(), kRegistryFolderName,
                    std::string(kPlatformFolder) + "/" + kRegistryFolderName, true, problem)
           .valid())
    return fail();
  if (!store::OpenObjectStore(DeviceStoreFile(root), {}, &error)) return false;
  // Last: the system information makes a root whole for a waiting link.
  return file::WriteFileAtomicallyAt(platform.get(), kSystemFileName,
                                     FormatSystemInfo(processorArchitecture),
                                     DeviceSystemFile(root), &error);
}

// A new root is made whole in a folder beside it and then given its name, so
// that a setup waiting for it never meets half a device. False with `error`
// set on failure; `taken` when the name was taken meanwhile.
bool BuildBeside(const fs::path& root, std::uint16_t processorArchitecture, bool& taken,
                 std::string& error) {
  static std::atomic<unsigned> counter{0};
  const fs::path parent = root.parent_path().empty() ? fs::path(".") : root.parent_path();
  const std::string name = root.filename().string();
  const UniqueFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parentFd.valid()) {
    error = ProblemFromErrno(errno, "cannot open the folder \"" + parent.string() + "\"").message;
    return false;
  }
  std::string partName;
  for (int attempt = 0;; ++attempt) {
    partName = "." + name + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (::mkdirat(parentFd.get(), partName.c_str(), 0777) == 0) break;
    if (errno != EEXIST || attempt == 100) {
      error = ProblemFromErrno(errno, "cannot create a folder beside \"" + root.string() + "\"")
                  .message;
      return false;
    }
  }
  const fs::path part = parent / partName;
  auto abandon = [&] {
    std::error_code ignored;
    fs::remove_all(part, ignored);
    return false;
  };
  {
    const UniqueFd partFd(::openat(parentFd.get(), partName.c_str(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!partFd.valid()) {
      error = ProblemFromErrno(errno, "cannot open \"" + part.string() + "\"").message;
      return abandon();
    }
    if (!Populate(partFd.get(), part, processorArchitecture, error)) return abandon();
  }
  int rc =
      ::renameat2(parentFd.get(), partName.c_str(), parentFd.get(), name.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot rename without replacing: look first.
    struct stat st {};
    if (::fstatat(parentFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      errno = EEXIST;
    else
      rc = ::renameat(parentFd.get(), partName.c_str(), parentFd.get(), name.c_str());
  }
  if (rc != 0) {
    taken = errno == EEXIST || errno == ENOTEMPTY;
    error =
        ProblemFromErrno(errno, "cannot create the device root \"" + root.string() + "\"").message;
    return abandon();
  }
  if (!file::SyncFolder(parentFd.get())) {
    error = ProblemFromErrno(errno, "cannot flush the folder of \"" + root.string() + "\"").message;
    return false;
  }
  return true;
}

}  // namespace

bool InitializeDeviceRoot(const fs::path& requested, std::uint16_t processorArchitecture,
                          std::string* error) {
  std::string message;
  auto fail = [&] {
    if (error) *error = message;
    return false;
  };
  // "dir/" names the folder "dir".
  const fs::path root = requested.has_filename() ? requested : requested.parent_path();
  std::error_code ec;
  if (!root.parent_path().empty()) fs::create_directories(root.parent_path(), ec);
  if (!fs::exists(fs::symlink_status(root, ec))) {
    bool taken = false;
    if (BuildBeside(root, processorArchitecture, taken, message)) return true;
    if (!taken) return fail();
  }
  // An existing root keeps what it holds; the root itself may be reached
  // through a link, nothing inside it may.
  const UniqueFd rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!rootFd.valid()) {
    message =
        ProblemFromErrno(errno, "cannot open the device root \"" + root.string() + "\"").message;
    return fail();
  }
  return Populate(rootFd.get(), root, processorArchitecture, message) || fail();
}

}  // namespace vantrel::link
