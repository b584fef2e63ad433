#include "platform/file/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace vantrel::file {

namespace {

// The path as it may appear inside a one-line message: control characters
// (a newline in a file name, say) become '?'.
std::string Printable(const std::filesystem::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path,
          int errorNumber) {
  if (error) {
    *error = std::string(what) + " \"" + Printable(path) +
             "\": " + std::system_category().message(errorNumber);
  }
  return false;
}

// Closes the descriptor when the scope ends unless it was released.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int get() const { return fd_; }
  // Closes now and reports close's own error, which some file systems use to
  // tell of a write that did not reach the disk.
  int Close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// A name beside the target that no other writer of this or another process
// picks at the same time; O_EXCL makes the final decision.
std::filesystem::path TempPathFor(const std::filesystem::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = target;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          std::to_string(attempt);
  return temp;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(error, "cannot open", path, errno);
    return std::nullopt;
  }
  FdGuard guard(fd);

  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  // Read to the end instead of trusting the size: the file may grow or shrink
  // while it is read.
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, "cannot read", path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes,
                         std::string* error) {
  namespace fs = std::filesystem;

  // Replacing a symbolic link would cut it off from the file it names; write
  // that file instead.
  fs::path path = requested;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(requested, ec))) {
    fs::path resolved = fs::canonical(requested, ec);
    if (!ec) path = std::move(resolved);
  }

  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  struct stat old {};
  const bool hadOld = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  fs::path temp;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = TempPathFor(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return Fail(error, "cannot create a temporary file for", path, errno);
  FdGuard guard(fd);

  auto abandon = [&](std::string_view what, int errorNumber) {
    guard.Close();
    ::unlink(temp.c_str());
    return Fail(error, what, path, errorNumber);
  };

  // The new file keeps the permissions of the one it replaces.
  if (hadOld && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon("cannot save", errno);
  if (!WriteAll(fd, bytes)) return abandon("cannot write", errno);
  if (::fsync(fd) != 0) return abandon("cannot flush", errno);
  if (guard.Close() != 0) return abandon("cannot write", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", errno);

  // Make the rename itself durable. File systems that cannot sync a folder
  // say so with EINVAL; the file is in place either way.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    FdGuard folderGuard(folderFd);
    if (::fsync(folderFd) != 0 && errno != EINVAL) {
      return Fail(error, "saved but could not flush the folder of", path, errno);
    }
  }
  return true;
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

}  // namespace vantrel::file
