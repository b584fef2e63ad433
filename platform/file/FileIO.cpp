#include "platform/file/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "platform/memory/LargeBuffers.h"

namespace vantrel::file {

namespace fs = std::filesystem;

namespace {

// The path as it may appear inside a one-line message: control characters
// (a newline in a file name, say) become '?'.
std::string Printable(const fs::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

bool Fail(std::string* error, std::string_view what, const fs::path& path,
          const std::string& reason) {
  if (error) *error = std::string(what) + " \"" + Printable(path) + "\": " + reason;
  return false;
}

bool Fail(std::string* error, std::string_view what, const fs::path& path, int errorNumber) {
  return Fail(error, what, path, std::system_category().message(errorNumber));
}

int OpenRetrying(int folderFd, const char* name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(folderFd, name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The folder that holds the path's last name.
UniqueFd OpenFolderOf(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return UniqueFd(OpenRetrying(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY));
}

// A new, empty file beside `name` that no other writer of this or another
// process picks at the same time; O_EXCL makes the final decision. Its name
// is returned in `tempName`; on failure errno says why.
UniqueFd CreateTemporaryAt(int folderFd, const std::string& name, mode_t mode,
                           std::string& tempName) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = ".~" + name + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    UniqueFd fd(
        OpenRetrying(folderFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return {};
}

// The pid in a temporary's name ".~NAME.PID.N" of `name`, or 0 for any other name.
pid_t TemporaryWriter(std::string_view entry, std::string_view name) {
  const std::string prefix = ".~" + std::string(name) + ".";
  if (!entry.starts_with(prefix)) return 0;
  entry.remove_prefix(prefix.size());
  const std::size_t dot = entry.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == entry.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pid = entry.substr(0, dot);
  if (!digits(pid) || !digits(entry.substr(dot + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

void RemoveStaleTemporariesAt(int folderFd, std::string_view name) {
  // A folder stream of its own, so the caller's descriptor keeps its place.
  const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* folder = ::fdopendir(listed);
  if (!folder) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t writer = TemporaryWriter(entry->d_name, name);
    // A writer that still runs (or that this process may not signal) is left
    // to finish; only a file is removed, never what a link names.
    if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
      ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(folder);
}

void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path file = ResolveLink(path);
  const UniqueFd folder = OpenFolderOf(file);
  if (folder.valid()) RemoveStaleTemporariesAt(folder.get(), file.filename().string());
}

InputFile::InputFile(const fs::path& path) { Open(AT_FDCWD, path.c_str(), 0); }

InputFile InputFile::OpenInFolder(int folderFd, const std::string& name) {
  InputFile file;
  file.Open(folderFd, name.c_str(), O_NOFOLLOW);
  return file;
}

void InputFile::Open(int folderFd, const char* name, int flags) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever.
  UniqueFd fd(OpenRetrying(folderFd, name, O_RDONLY | O_NOCTTY | O_NONBLOCK | flags));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
    error_ = errno;
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    wrongKind_ = true;
    return;
  }
  // Back to plain blocking reads, now that the file is known to be a file.
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
    error_ = errno;
    return;
  }
  fd_ = std::move(fd);
  links_ = info.st_nlink;
  size_ = info.st_size > 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

std::string InputFile::Reason() const {
  if (wrongKind_) return "not a regular file";
  return std::system_category().message(error_);
}

std::ptrdiff_t InputFile::Read(std::span<char> buffer) {
  ssize_t got;
  do {
    got = ::read(fd_.get(), buffer.data(), buffer.size());
  } while (got < 0 && errno == EINTR);
  return got;
}

std::string OpenFailure(const fs::path& path, const InputFile& input) {
  std::string error;
  Fail(&error, "cannot open", path, input.Reason());
  return error;
}

std::string ReadFailure(const fs::path& path, int errorNumber) {
  std::string error;
  Fail(&error, "cannot read", path, errorNumber);
  return error;
}

std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
  InputFile input(path);
  if (!input.IsOpen()) {
    if (error) *error = OpenFailure(path, input);
    return std::nullopt;
  }
  constexpr std::size_t kPieceBytes = 256 * 1024;
  std::string bytes;
  bytes.reserve(input.Size() + 1);  // the read that finds the end needs room too
  memory::AdviseHugePages(bytes);   // a large master's fresh pages cost more than its read
  // Read to the end instead of trusting the size: the file may grow or shrink
  // while it is read. Each piece is read straight into the string, so its
  // bytes are written to memory once.
  for (;;) {
    const std::size_t had = bytes.size();
    const std::size_t room = bytes.capacity() > had ? bytes.capacity() - had : 0;
    bytes.resize(had + std::clamp<std::size_t>(room, 1, kPieceBytes));
    const std::ptrdiff_t got = input.Read(std::span<char>(bytes.data() + had, bytes.size() - had));
    if (got < 0) {
      if (error) *error = ReadFailure(path, errno);
      return std::nullopt;
    }
    bytes.resize(had + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  return bytes;
}

namespace {

// `bytes` as the one piece of a piece-by-piece write.
std::function<std::string_view()> OnePiece(std::string_view bytes) {
  return [bytes, given = false]() mutable {
    return std::exchange(given, true) ? std::string_view() : bytes;
  };
}

// Writes the pieces `next` gives to a temporary file beside `name` in an open
// folder and renames it over `name`.
bool ReplaceAt(int folderFd, const std::string& name, const std::function<std::string_view()>& next,
               const fs::path& shown, std::string* error) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return Fail(error, "cannot save", shown, EINVAL);
  // Only a file is replaced: a pipe, a socket or a device node under that
  // name is left alone (a link only ever names itself here).
  struct stat old {};
  const bool exists = ::fstatat(folderFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
    return Fail(error, "cannot save", shown,
                S_ISDIR(old.st_mode) ? std::system_category().message(EISDIR)
                                     : std::string("not a regular file"));
  }
  const bool hadOld = exists && S_ISREG(old.st_mode);

  RemoveStaleTemporariesAt(folderFd, name);
  std::string tempName;
  UniqueFd temp = CreateTemporaryAt(folderFd, name, 0666, tempName);
  if (!temp.valid()) return Fail(error, "cannot create a temporary file for", shown, errno);
  auto abandon = [&](std::string_view what, int errorNumber) {
    temp.Close();
    ::unlinkat(folderFd, tempName.c_str(), 0);
    return Fail(error, what, shown, errorNumber);
  };

  // The new file keeps the permissions of the one it replaces.
  if (hadOld && ::fchmod(temp.get(), old.st_mode & 07777) != 0)
    return abandon("cannot save", errno);
  for (std::string_view piece = next(); !piece.empty(); piece = next())
    if (!WriteAll(temp.get(), piece)) return abandon("cannot write", errno);
  if (::fsync(temp.get()) != 0) return abandon("cannot flush", errno);
  if (temp.Close() != 0) return abandon("cannot write", errno);
  if (::renameat(folderFd, tempName.c_str(), folderFd, name.c_str()) != 0)
    return abandon("cannot replace", errno);

  // Make the rename itself durable.
  if (!SyncFolder(folderFd))
    return Fail(error, "saved but could not flush the folder of", shown, errno);
  return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(path, OnePiece(bytes), error);
}

bool WriteFileAtomically(const fs::path& requested, const std::function<std::string_view()>& next,
                         std::string* error) {
  // Replacing a symbolic link would cut it off from the file it names; write
  // that file instead.
  const fs::path path = ResolveLink(requested);
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return Fail(error, "cannot save", path, EISDIR);
  const UniqueFd folder = OpenFolderOf(path);
  if (!folder.valid()) return Fail(error, "cannot create a temporary file for", path, errno);
  return ReplaceAt(folder.get(), name, next, path, error);
}

bool WriteFileAtomicallyAt(int folderFd, const std::string& name, std::string_view bytes,
                           const fs::path& shown, std::string* error) {
  return ReplaceAt(folderFd, name, OnePiece(bytes), shown, error);
}

std::error_code CreateExclusive(const fs::path& path, std::string_view bytes) {
  const UniqueFd folder = OpenFolderOf(path);
  if (!folder.valid()) return {errno, std::system_category()};
  return CreateExclusiveAt(folder.get(), path.filename().string(), bytes);
}

std::error_code CreateExclusiveAt(int folderFd, const std::string& name, std::string_view bytes,
                                  mode_t mode) {
  auto failure = [](int errorNumber) {
    return std::error_code(errorNumber, std::system_category());
  };
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return failure(EINVAL);

  std::string tempName;
  UniqueFd temp = CreateTemporaryAt(folderFd, name, mode, tempName);
  if (!temp.valid()) return failure(errno);
  auto abandon = [&](int errorNumber) {
    temp.Close();
    ::unlinkat(folderFd, tempName.c_str(), 0);
    return failure(errorNumber);
  };
  if (!WriteAll(temp.get(), bytes) || ::fsync(temp.get()) != 0) return abandon(errno);
  if (temp.Close() != 0) return abandon(errno);

  // Renamed into place without replacing, so that a crash never leaves half a
  // file and nothing by that name is ever overwritten.
  int rc = ::renameat2(folderFd, tempName.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE);
  int renameError = errno;
  if (rc != 0 && (renameError == EINVAL || renameError == ENOSYS)) {
    // The file system cannot rename without replacing: a hard link fails just
    // the same when the name is taken.
    rc = ::linkat(folderFd, tempName.c_str(), folderFd, name.c_str(), 0);
    renameError = errno;
    ::unlinkat(folderFd, tempName.c_str(), 0);
  } else if (rc != 0) {
    ::unlinkat(folderFd, tempName.c_str(), 0);
  }
  if (rc != 0) return failure(renameError);
  if (!SyncFolder(folderFd)) return failure(errno);
  return {};
}

fs::path ResolveLink(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  fs::path resolved = fs::canonical(path, ec);
  return ec ? path : resolved;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncFolder(int folderFd) { return ::fsync(folderFd) == 0 || errno == EINVAL; }

}  // namespace vantrel::file
