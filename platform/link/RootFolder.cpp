#include "platform/link/RootFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/ObjectStore.h"

namespace vantrel::link {

PathProblem ProblemFromErrno(int err, const std::string& what) {
  using namespace store::error;
  std::uint32_t code = kGeneralFailure;
  switch (err) {
    case ENOENT:
      code = kPathNotFound;
      break;
    case ENOTDIR:
      code = kPathNotFound;
      break;
    case EEXIST:
      code = kFileExists;
      break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EROFS:
    case ENXIO:
      code = kAccessDenied;
      break;
    case ENOSPC:
    case EDQUOT:
      code = kDiskFull;
      break;
    case ENAMETOOLONG:
      code = kFilenameTooLong;
      break;
    case ENOMEM:
      code = kNotEnoughMemory;
      break;
    case EIO:
      code = kWriteFault;
      break;
    default:
      break;
  }
  const std::string reason = err == ELOOP ? "it is a symbolic link" : std::strerror(err);
  return {code, what + ": " + reason};
}

UniqueFd OpenParentFolder(int rootFd, const DevicePath& path, PathProblem& problem) {
  UniqueFd folder(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  if (!folder.valid()) {
    problem = ProblemFromErrno(errno, "cannot use the device root");
    return {};
  }
  for (std::size_t i = 0; i + 1 < path.components.size(); ++i) {
    const std::string& name = path.components[i];
    UniqueFd next(
        ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      int err = errno;
      // A symbolic link to a folder reports ENOTDIR on some systems: say what
      // it really is.
      struct stat st {};
      if (err == ENOTDIR && ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(st.st_mode))
        err = ELOOP;
      problem = ProblemFromErrno(err, "cannot open the device folder \"" + name + "\"");
      return {};
    }
    folder = std::move(next);
  }
  return folder;
}

}  // namespace vantrel::link
