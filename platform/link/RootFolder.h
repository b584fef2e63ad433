#pragma once

#include <string>

#include "platform/link/DevicePath.h"

namespace vantrel::link {

// An owned file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept;
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// The device problem for an errno value, with `what` in its message.
PathProblem ProblemFromErrno(int err, const std::string& what);

// Opens the folder that holds the path's last name, walking down from the
// root one name at a time and refusing every symbolic link on the way, so
// nothing but the root's own folders can be reached.
UniqueFd OpenParentFolder(int rootFd, const DevicePath& path, PathProblem& problem);

// Flushes a folder so that a rename or a new name in it survives a crash.
bool SyncFolder(int folderFd);

}  // namespace vantrel::link
