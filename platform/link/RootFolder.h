#pragma once

#include <string>

#include "platform/file/UniqueFd.h"
#include "platform/link/DevicePath.h"

namespace vantrel::link {

using file::UniqueFd;

// The device problem for an errno value, with `what` in its message.
PathProblem ProblemFromErrno(int err, const std::string& what);

// Opens the folder that holds the path's last name, walking down from the
// root one name at a time and refusing every symbolic link on the way, so
// nothing but the root's own folders can be reached.
UniqueFd OpenParentFolder(int rootFd, const DevicePath& path, PathProblem& problem);

}  // namespace vantrel::link
