/*
 * Carries out the device link on a local directory: device paths become names in folders opened
 * beneath the root, and device files become descriptors kept in a table under numeric handles.
 * Connect must succeed first, because it stores the open, locked root folder that the other calls
 * work from. Calls that take a path go through Resolve, which yields an open parent folder and a
 * last name, so the file work is done relative to a descriptor. The registry and store are made on
 * first use and kept until Disconnect. Outcomes are recorded through Succeed and Fail, and the
 * store wrapper is given the same status object.
 */
#include "platform/link/DirectoryLink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/link/DeviceLock.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/LinkedStore.h"
#include "platform/link/PlatformFiles.h"
#include "platform/link/ShortcutFile.h"
#include "platform/link/SystemInfoFile.h"
#include "platform/registry/FileRegistry.h"

namespace vantrel::link {

namespace err = store::error;

DirectoryLink::DirectoryLink(LinkOptions options) : options_(std::move(options)) {}

// Disconnect is virtual, but called from a destructor it runs this class's own version, while the
// members it releases still exist.
DirectoryLink::~DirectoryLink() { Disconnect(); }

bool DirectoryLink::RequireConnection() {
  return IsConnected() || Fail(err::kDeviceNotConnected, "the device is not connected");
}

// Polls until the root is whole, then takes the lock. Incomplete or missing roots are tried again,
// whereas a refused platform file or a failed lock ends the call at once. Only success moves the
// descriptor into root_, so a failed attempt leaves the link unconnected.
bool DirectoryLink::Connect() {
  if (IsConnected()) return Succeed();
  if (options_.root.empty()) return Fail(err::kPathNotFound, "no device root is set");
  using Clock = std::chrono::steady_clock;
  // One deadline covers both waits: if the root takes 3 s of a 5 s timeout to appear, 2 s remain
  // for the lock.
  const auto deadline = Clock::now() + options_.connectTimeout;
  // At least 1 ms, so that a zero or negative interval can't turn the wait into a busy loop.
  const auto poll = std::max(options_.pollInterval, std::chrono::milliseconds(1));
  for (;;) {
    // A root counts once it is whole: a device still being made (its folder
    // there, its system information not yet) would be taken for a device of
    // unknown kind.
    UniqueFd fd(::open(options_.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Saved at once, since later calls may change errno before the timeout message needs it.
    const int reason = fd.valid() ? 0 : errno;
    if (fd.valid()) {
      PathProblem problem;
      if (!CheckPlatformFiles(fd.get(), problem)) return Fail(problem);
      if (IsWholeDevice(fd.get())) {
        // Connected once no other link holds the device, within the same wait.
        if (!LockDevice(fd.get(), deadline, poll, problem)) return Fail(problem);
        root_ = std::move(fd);
        return Succeed();
      }
    }
    const auto now = Clock::now();
    // Tested after the attempt, so even a zero timeout looks at the root once.
    if (now >= deadline) {
      const std::string state =
          fd.valid() ? "has no system information (" + std::string(kPlatformFolder) + "/" +
                           kSystemFileName + "): it is no device root, or not a whole one"
          : reason == ENOTDIR ? "is not a folder"
                              : "does not exist or cannot be opened";
      return Fail(err::kTimeout, "no device: the device root \"" + options_.root.string() + "\" " +
                                     state + " (waited " +
                                     std::to_string(options_.connectTimeout.count()) + " ms)");
    }
    // Sleeps no longer than the time left, rounded up to a whole millisecond: with 0.4 ms to go it
    // sleeps 1 ms and the next round is the last, instead of spinning on tiny sleeps.
    std::this_thread::sleep_for(std::min<Clock::duration>(
        poll, std::chrono::ceil<std::chrono::milliseconds>(deadline - now)));
  }
}

// Repeats Connect's check on the open root, because the folder's contents may have changed since.
// Callers test the connection first, as root_ must be open here.
bool DirectoryLink::CheckRoot() {
  PathProblem problem;
  return CheckPlatformFiles(root_.get(), problem) || Fail(problem);
}

void DirectoryLink::Disconnect() {
  files_.clear();  // closes them; what was written stays
  store_.reset();  // commits what is pending
  registry_.reset();
  root_ = UniqueFd();  // last, ending the lock: the next link finds everything written
}

bool DirectoryLink::GetSystemInfo(SystemInfo& info) {
  // Set before any check, so every failing return leaves the unknown code in `info`.
  info.processorArchitecture = kProcessorUnknown;
  if (!RequireConnection() || !CheckRoot()) return false;
  const std::filesystem::path file = DeviceSystemFile(options_.root);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return Fail(err::kFileNotFound, "the device has no system information (" + file.string() + ")");
  std::string error;
  const std::optional<std::uint16_t> code = ReadSystemInfo(file, error);
  if (!code)
    return Fail(err::kFileCorrupt, "the device's system information is unusable: " + error);
  info.processorArchitecture = *code;
  return Succeed();
}

// For "\Windows\x.lnk" this gives the open Windows folder and "x.lnk". The caller owns the
// descriptor and must keep it while it uses the name. On failure the reason is already recorded,
// so callers just return; on success the status is left for them to set.
std::optional<std::pair<UniqueFd, std::string>> DirectoryLink::Resolve(
    std::u16string_view devicePath) {
  if (!RequireConnection()) return std::nullopt;
  PathProblem problem;
  const std::optional<DevicePath> path = ParseDevicePath(devicePath, problem);
  if (!path) {
    Fail(problem);
    return std::nullopt;
  }
  UniqueFd folder = OpenParentFolder(root_.get(), *path, problem);
  if (!folder.valid()) {
    Fail(problem);
    return std::nullopt;
  }
  return std::make_pair(std::move(folder), path->components.back());
}

namespace {

// The device runs the files named "*.exe".
bool IsProgramName(const std::string& name) {
  constexpr std::string_view kProgram = ".exe";
  // The suffix is compared from the end with the name's letters lowered, so "Setup.EXE" matches; a
  // bare ".exe" does not, as something must precede it.
  return name.size() > kProgram.size() &&
         std::equal(kProgram.rbegin(), kProgram.rend(), name.rbegin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

FileHandle DirectoryLink::CreateFile(std::u16string_view devicePath) {
  auto resolved = Resolve(devicePath);
  if (!resolved) return kInvalidFile;
  const auto& [folder, name] = *resolved;
  const std::string what = "cannot create the device file \"" + name + "\"";

  // An existing name is opened without following a link and without
  // blocking on a pipe, and must be a plain file with no second name (a hard
  // link could reach a file outside the root); only then is it emptied.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The plain open comes first and creation only follows ENOENT. O_EXCL makes a name that
    // appears between the two fail with EEXIST, and the second round then puts it through the same
    // checks as any existing file.
    UniqueFd fd(::openat(folder.get(), name.c_str(),
                         O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid() && errno == ENOENT)
      fd = UniqueFd(::openat(folder.get(), name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;  // it appeared meanwhile: look again
      Fail(ProblemFromErrno(errno, what));
      return kInvalidFile;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
      Fail(ProblemFromErrno(errno, what));
      return kInvalidFile;
    }
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1) {
      Fail(err::kAccessDenied, what + ": not a plain file of the device");
      return kInvalidFile;
    }
    // A program of the device runs where it is: whoever may read it may run it.
    const mode_t runnable = st.st_mode | ((st.st_mode & 0444) >> 2);
    // Each read bit is copied to its execute bit: 0644 becomes 0755, and 0640 becomes 0750. fchmod
    // is skipped when nothing would change.
    if (IsProgramName(name) && (st.st_mode & 07777) != (runnable & 07777) &&
        ::fchmod(fd.get(), runnable & 07777) != 0) {
      Fail(ProblemFromErrno(errno, what));
      return kInvalidFile;
    }
    // Device and inode identify the file itself, whatever path led to it. The comparison must
    // precede the truncation, or a second create would empty a file still being written through
    // another handle.
    const std::pair<dev_t, ino_t> identity{st.st_dev, st.st_ino};
    for (const auto& [handle, open] : files_) {
      if (open.identity == identity) {
        Fail(err::kSharingViolation, what + ": it is open (handle " + std::to_string(handle) + ")");
        return kInvalidFile;
      }
    }
    if (st.st_size != 0 && ::ftruncate(fd.get(), 0) != 0) {
      Fail(ProblemFromErrno(errno, what));
      return kInvalidFile;
    }
    ::fcntl(fd.get(), F_SETFL, 0);  // clear O_NONBLOCK: plain blocking writes
    while (files_.count(nextFile_) || nextFile_ <= 0)
      nextFile_ = nextFile_ == std::numeric_limits<FileHandle>::max() ? 1 : nextFile_ + 1;
    const FileHandle handle = nextFile_++;
    files_.emplace(handle, OpenFile{std::move(fd), identity});
    Succeed();
    return handle;
  }
  Fail(err::kSharingViolation, what + ": it keeps changing");
  return kInvalidFile;
}

// Continues after short writes: if 4 of 10 bytes are taken, the next write starts at offset 4 with
// 6 left. On failure `written` still tells how many bytes went in before it. An empty span
// succeeds without a write.
bool DirectoryLink::WriteFile(FileHandle file, std::span<const std::uint8_t> bytes,
                              std::uint32_t* written) {
  if (written) *written = 0;
  if (!RequireConnection()) return false;
  const auto it = files_.find(file);
  if (it == files_.end()) return Fail(err::kInvalidHandle, "no device file has that handle");
  // The count is reported in 32 bits, so a larger span is refused before anything is written.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
    return Fail(err::kInvalidParameter, "more bytes than one write can take");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(it->second.fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes remain here, so a result of 0 means no progress; it is reported as EIO rather than
    // retried forever.
    if (n <= 0) {
      if (written) *written = static_cast<std::uint32_t>(done);
      return Fail(ProblemFromErrno(n < 0 ? errno : EIO, "cannot write the device file"));
    }
    done += static_cast<std::size_t>(n);
  }
  if (written) *written = static_cast<std::uint32_t>(done);
  return Succeed();
}

bool DirectoryLink::CloseFile(FileHandle file) {
  if (!RequireConnection()) return false;
  const auto it = files_.find(file);
  if (it == files_.end()) return Fail(err::kInvalidHandle, "no device file has that handle");
  // The entry leaves the table before the flush, so the handle is gone even when closing fails and
  // cannot be closed twice.
  UniqueFd fd = std::move(it->second.fd);
  files_.erase(it);
  const bool synced = ::fsync(fd.get()) == 0;
  // Kept because the close that follows may overwrite errno; a failed flush is reported ahead of a
  // failed close.
  const int syncError = errno;
  const bool closed = fd.Close() == 0;
  if (!synced) return Fail(ProblemFromErrno(syncError, "cannot store the device file"));
  if (!closed) return Fail(ProblemFromErrno(errno, "cannot close the device file"));
  return Succeed();
}

bool DirectoryLink::CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target) {
  auto resolved = Resolve(shortcutPath);
  if (!resolved) return false;
  PathProblem problem;
  if (!WriteShortcut(resolved->first.get(), resolved->second, target, problem))
    return Fail(problem);
  return Succeed();
}

std::optional<std::u16string> DirectoryLink::ShortcutTarget(std::u16string_view shortcutPath,
                                                            std::size_t bufferChars) {
  auto resolved = Resolve(shortcutPath);
  if (!resolved) return std::nullopt;
  PathProblem problem;
  auto target = ReadShortcut(resolved->first.get(), resolved->second, bufferChars, problem);
  if (!target) {
    Fail(problem);
    return std::nullopt;
  }
  Succeed();
  return target;
}

// The platform files are checked only before the registry is first made; later calls return the
// same object. The link owns it, so the pointer ends with Disconnect.
registry::Registry* DirectoryLink::Registry() {
  if (!RequireConnection()) return nullptr;
  if (!registry_ && !CheckRoot()) return nullptr;
  if (!registry_)
    registry_ = std::make_unique<registry::FileRegistry>(DeviceRegistryFolder(options_.root));
  Succeed();
  return registry_.get();
}

// Opened once and then reused, with the pointer valid until Disconnect. A failed opening leaves
// store_ empty, so the next call tries again.
store::ObjectStore* DirectoryLink::Store() {
  if (!RequireConnection()) return nullptr;
  if (!store_) {
    if (!CheckRoot()) return nullptr;
    PathProblem problem;
    // Makes the platform folder if it is missing, since the store file lives in it. The descriptor
    // is closed straight away: the store is opened by path.
    if (!OpenPlatformFolder(root_.get(), true, problem).valid()) {
      Fail(problem);
      return nullptr;
    }
    std::string error;
    auto inner = store::OpenObjectStore(DeviceStoreFile(options_.root), options_.store, &error);
    if (!inner) {
      Fail(err::kFileCorrupt, "cannot open the device's store: " + error);
      return nullptr;
    }
    store_ = std::make_unique<LinkedStore>(std::move(inner), status_);
  }
  Succeed();
  return store_.get();
}

std::unique_ptr<DeviceLink> MakeDirectoryLink(LinkOptions options) {
  return std::make_unique<DirectoryLink>(std::move(options));
}

}  // namespace vantrel::link
