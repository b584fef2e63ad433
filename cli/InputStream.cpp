/*
 * Reads a whole input that cannot be reopened or sized beforehand: standard input, named "-", or a
 * named pipe.
 */
#include "cli/InputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel::cli {

namespace {

constexpr std::string_view kStandardInput = "-";

}  // namespace

bool IsStreamInput(const std::string& path) {
  if (path == kStandardInput) return true;
  struct stat status {};
  // A path that cannot be examined counts as no stream, so its error is left to whoever opens it.
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

std::optional<std::string> ReadStreamInput(const std::string& path, std::string* error) {
  const bool standardInput = path == kStandardInput;
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const auto fail = [&](int errorNumber) -> std::optional<std::string> {
    if (error) *error = "cannot read " + InputName(path) + ": " + std::strerror(errorNumber);
    return std::nullopt;
  };
  if (fd < 0) return fail(errno);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt a read before data arrives; that is no failure, so the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, since close may overwrite errno.
      const int errorNumber = errno;
      if (!standardInput) ::close(fd);
      return fail(errorNumber);
    }
    // Zero bytes means the end; an input that was empty gives an empty string, not nullopt.
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (!standardInput) ::close(fd);
  return bytes;
}

std::string InputName(const std::string& path) {
  return path == kStandardInput ? "standard input" : path;
}

}  // namespace vantrel::cli
