#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file/UniqueFd.h"

// The programs' file toolkit: every read, write and replacement of a file goes
// through here, so descriptors are always closed, interrupted calls are
// retried and every failure comes back with its reason.
namespace vantrel::file {

// A regular file opened for reading piece by piece. Whatever else a name may
// stand for (a folder, a named pipe, a device, a socket) is refused, and the
// open never waits: a pipe without a writer would block it, and a device such
// as /dev/zero never ends. Every reader of files goes through here.
class InputFile {
 public:
  // Opens the file a path names, following symbolic links.
  explicit InputFile(const std::filesystem::path& path);
  // Opens `name` in an open folder without following a symbolic link (the
  // open fails with ELOOP).
  static InputFile OpenInFolder(int folderFd, const std::string& name);

  bool IsOpen() const { return fd_.valid(); }
  int Error() const { return error_; }           // the errno of a failed open, 0 for WrongKind()
  bool WrongKind() const { return wrongKind_; }  // it exists, but is no regular file
  std::string Reason() const;                    // why it is not open, in a few words
  std::uintmax_t LinkCount() const { return links_; }
  std::uintmax_t Size() const { return size_; }

  // Reads up to `buffer.size()` bytes: their count, 0 at the end, -1 on a
  // read error (errno set). A read interrupted by a signal is retried.
  std::ptrdiff_t Read(std::span<char> buffer);

 private:
  InputFile() = default;
  void Open(int folderFd, const char* name, int flags);

  UniqueFd fd_;
  int error_ = 0;
  bool wrongKind_ = false;
  std::uintmax_t links_ = 0;
  std::uintmax_t size_ = 0;
};

// The whole file as bytes, or nullopt with `error` set to a one-line reason;
// only a regular file is read (InputFile).
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

// The one-line reasons ReadFile gives, for readers that read a file their own
// way: `input` (of `path`) did not open, or a read failed with `errorNumber`.
std::string OpenFailure(const std::filesystem::path& path, const InputFile& input);
std::string ReadFailure(const std::filesystem::path& path, int errorNumber);

// Replaces the file with `bytes` atomically: a temporary file beside it is
// written, flushed to disk and renamed over the old one, so a failure at any
// step leaves the previous file as it was. Returns false with `error` set.
// (One exception: when only the final flush of the folder fails, the new file
// is in place but might not survive a power cut; that is reported as a
// failure too.) A symbolic link is kept and the file it names is replaced; the
// new file keeps the permissions of the old one.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The same for bytes made piece by piece while they are written, so that a
// large file never needs to be held whole: `next` gives the next piece, and
// an empty piece ends the file.
bool WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<std::string_view()>& next,
                         std::string* error = nullptr);

// The same for `name` in an open folder; what has that name is replaced, a
// symbolic link included, never followed. `shown` names the file in `error`.
bool WriteFileAtomicallyAt(int folderFd, const std::string& name, std::string_view bytes,
                           const std::filesystem::path& shown, std::string* error = nullptr);

// Gives `bytes` a new name, complete or not at all: they go to a temporary
// file beside it, are flushed, and take the name only while it is free, so
// nothing that has the name already is replaced or followed (a symbolic link
// counts as taken even when it points nowhere). Returns no error on success,
// std::errc::file_exists when the name is taken.
std::error_code CreateExclusive(const std::filesystem::path& path, std::string_view bytes);
std::error_code CreateExclusiveAt(int folderFd, const std::string& name, std::string_view bytes,
                                  mode_t mode = 0666);

// The file a path stands for: a symbolic link, or a chain of them, is
// followed to the file it names; any other path, a dangling link included,
// stands for itself.
std::filesystem::path ResolveLink(const std::filesystem::path& path);

// Removes the temporary files that saves of `name` left when their process
// ended before the rename (".~NAME.PID.N", the PID no longer running). Every
// atomic save does this first; the programs do it at start for their
// settings too. Failures are passed over: the files are only litter.
void RemoveStaleTemporaries(const std::filesystem::path& path);
void RemoveStaleTemporariesAt(int folderFd, std::string_view name);

// Writes all of `bytes` to an open file descriptor, going on after a signal
// interrupts a write; false (with errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Flushes a folder so that a new or renamed name in it survives a power cut.
// File systems that cannot flush a folder (EINVAL) count as flushed.
bool SyncFolder(int folderFd);

}  // namespace vantrel::file
