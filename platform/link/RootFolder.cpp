/*
 * Opens device folders one name at a time, each relative to an already open descriptor, and turns
 * errno values into device problems. OpenParentFolder starts from a duplicate of the root
 * descriptor and hands it to OpenFolderAt for each component but the last, every new descriptor
 * replacing the one before. A failure comes back as an invalid UniqueFd, with `problem` filled in
 * by ProblemFromErrno.
 */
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
  // An errno without a case below keeps this code; the system's text in the message still tells
  // such errors apart.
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
  // The system's own text for ELOOP speaks of too many levels of links, while an open with
  // O_NOFOLLOW reports it for a single one.
  const std::string reason = err == ELOOP ? "it is a symbolic link" : std::strerror(err);
  return {code, what + ": " + reason};
}

UniqueFd OpenFolderAt(int parentFd, const std::string& name, const std::string& shown, bool create,
                      PathProblem& problem) {
  // EEXIST is no failure here: the name may be a folder already, and if it is a file or a link the
  // open below refuses it.
  if (create && ::mkdirat(parentFd, name.c_str(), 0777) != 0 && errno != EEXIST) {
    problem = ProblemFromErrno(errno, "cannot create the device folder \"" + shown + "\"");
    return {};
  }
  UniqueFd folder(
      ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) {
    // Kept in a local because fstatat below may overwrite errno.
    int err = errno;
    // A symbolic link to a folder reports ENOTDIR on some systems: say what
    // it really is.
    struct stat st {};
    if (err == ENOTDIR && ::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
      err = ELOOP;
    problem = ProblemFromErrno(err, "cannot open the device folder \"" + shown + "\"");
  }
  return folder;
}

UniqueFd OpenParentFolder(int rootFd, const DevicePath& path, PathProblem& problem) {
  // Works on a duplicate, so that closing the result leaves the caller's rootFd open. A path of
  // one component returns this duplicate itself.
  UniqueFd folder(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  if (!folder.valid()) {
    problem = ProblemFromErrno(errno, "cannot use the device root");
    return {};
  }
  // For components a, b, c this opens a, then b, and returns b. Writing `i + 1 < size` keeps an
  // empty path from wrapping, as `size - 1` would.
  for (std::size_t i = 0; i + 1 < path.components.size(); ++i) {
    folder = OpenFolderAt(folder.get(), path.components[i], path.components[i], false, problem);
    if (!folder.valid()) return {};
  }
  return folder;
}

}  // namespace vantrel::link
