#include "platform/link/ShortcutFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/file/FileIO.h"
#include "platform/link/RootFolder.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::link {
namespace {

// A shortcut file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxShortcutBytes = 4096;

// A new temporary file beside the shortcut; its name is returned in `tempName`.
UniqueFd CreateTemporary(int folderFd, const std::string& name, std::string& tempName) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = ".~" + name + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    UniqueFd fd(::openat(folderFd, tempName.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return {};
}

}  // namespace

bool WriteShortcut(int folderFd, const std::string& name, std::u16string_view target,
                   PathProblem& problem) {
  for (char16_t c : target) {
    if (c == u'\0' || c == u'\r' || c == u'\n' || c == u'"') {
      problem = {store::error::kInvalidParameter,
                 "a shortcut target may not hold NUL, line breaks or '\"'"};
      return false;
    }
  }
  const std::string contents = "\"" + text::Utf16ToUtf8Lossy(target) + "\"";

  // Written beside it and renamed into place without replacing, so a crash
  // never leaves half a shortcut and an existing one is never overwritten.
  std::string tempName;
  UniqueFd temp = CreateTemporary(folderFd, name, tempName);
  if (!temp.valid()) {
    problem = ProblemFromErrno(errno, "cannot create the shortcut \"" + name + "\"");
    return false;
  }
  if (!file::WriteAll(temp.get(), contents) || ::fsync(temp.get()) != 0) {
    problem = ProblemFromErrno(errno, "cannot write the shortcut \"" + name + "\"");
    ::unlinkat(folderFd, tempName.c_str(), 0);
    return false;
  }
  temp = UniqueFd();
  int rc = ::renameat2(folderFd, tempName.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot rename without replacing: a hard link fails just
    // the same when the name exists.
    rc = ::linkat(folderFd, tempName.c_str(), folderFd, name.c_str(), 0);
  }
  const int err = errno;
  ::unlinkat(folderFd, tempName.c_str(), 0);
  if (rc != 0) {
    problem = ProblemFromErrno(err, "cannot create the shortcut \"" + name + "\"");
    return false;
  }
  SyncFolder(folderFd);
  return true;
}

std::optional<std::u16string> ReadShortcut(int folderFd, const std::string& name,
                                           std::size_t bufferChars, PathProblem& problem) {
  const std::string what = "cannot read the shortcut \"" + name + "\"";
  UniqueFd fd(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    const int err = errno;
    problem = ProblemFromErrno(err, what);
    if (err == ENOENT) problem.code = store::error::kFileNotFound;
    return std::nullopt;
  }
  struct stat st {};
  // A second name (a hard link) could show a file from outside the root.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
    problem = {store::error::kAccessDenied, what + ": not a plain file of the device"};
    return std::nullopt;
  }
  std::string bytes(kMaxShortcutBytes + 1, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = ProblemFromErrno(errno, what);
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kMaxShortcutBytes) {
    problem = {store::error::kInsufficientBuffer, what + ": too large for a shortcut"};
    return std::nullopt;
  }
  bytes.resize(size);
  // A hand-edited shortcut may end in a line break.
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  std::optional<std::u16string> target = text::Utf8ToUtf16(bytes);
  if (!target) {
    problem = {store::error::kFileCorrupt, what + ": not UTF-8 text"};
    return std::nullopt;
  }
  if (target->size() >= bufferChars) {
    problem = {store::error::kInsufficientBuffer, what + ": the target needs more than " +
                                                      std::to_string(bufferChars) + " characters"};
    return std::nullopt;
  }
  return target;
}

}  // namespace vantrel::link
