#pragma once

#include <string>

#include "platform/file/UniqueFd.h"
#include "platform/link/DevicePath.h"

namespace vantrel::link {

using file::UniqueFd;

// The device problem for an errno value, with `what` in its message.
PathProblem ProblemFromErrno(int err, const std::string& what);

// Opens the folder `name` of an open folder without following a symbolic
// link; with `create` it is made first when missing. `shown` names it in the
// problem (its path under the root).
UniqueFd OpenFolderAt(int parentFd, const std::string& name, const std::string& shown, bool create,
                      PathProblem& problem);

// Opens the folder that holds the path's last name, walking down from the
// root one name at a time and refusing every symbolic link on the way, so
// nothing but the root's own folders can be reached.
UniqueFd OpenParentFolder(int rootFd, const DevicePath& path, PathProblem& problem);

}  // namespace vantrel::link
