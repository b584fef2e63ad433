#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace vantrel::test {

// What a name the programs read may stand for besides a regular file. A reader
// that opens a named pipe without care waits for a writer for ever, and one
// that reads a device such as /dev/zero never ends: each kind must be refused.
enum class OddKind { NamedPipe, Folder, Device, Socket };

inline constexpr OddKind kOddKinds[] = {OddKind::NamedPipe, OddKind::Folder, OddKind::Device,
                                        OddKind::Socket};

inline const char* OddKindName(OddKind kind) {
  switch (kind) {
    case OddKind::NamedPipe:
      return "NamedPipe";
    case OddKind::Folder:
      return "Folder";
    case OddKind::Device:
      return "Device";
    case OddKind::Socket:
      return "Socket";
  }
  return "Odd";
}

inline void PrintTo(OddKind kind, std::ostream* out) { *out << OddKindName(kind); }

// Puts a `kind` at `path`, which must not exist yet: a named pipe nobody
// writes to, an empty folder, a device, or a local socket (no longer
// listening; the name stays a socket). The device is the null device, so that
// a reader which wrongly reads it gets nothing instead of filling memory as it
// would from /dev/zero: a node of its own where the test may make one (as
// root), else a symbolic link to /dev/null, which is followed to the device.
inline void MakeOddFile(const std::filesystem::path& path, OddKind kind) {
  switch (kind) {
    case OddKind::NamedPipe:
      if (::mkfifo(path.c_str(), 0644) != 0) std::abort();
      return;
    case OddKind::Folder:
      std::filesystem::create_directory(path);
      return;
    case OddKind::Device:
      if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        std::filesystem::create_symlink("/dev/null", path);
      return;
    case OddKind::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string name = path.string();
      if (name.size() >= sizeof address.sun_path) std::abort();
      std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        std::abort();
      ::close(fd);
      return;
    }
  }
}

// Removes what MakeOddFile put there, so that a test can go on with a file.
inline void RemoveOddFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace vantrel::test
