#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/link/DevicePath.h"

namespace vantrel::link {

// A device shortcut is a small file holding its target enclosed in double
// quotation marks, UTF-8, e.g. "\VantrelCE.exe" (with the quotes), which is
// the text the device reports as the shortcut's target.

// Creates the shortcut `name` in the folder, complete or not at all; fails
// with kFileExists when a file of that name exists. The target may not hold
// NUL, line breaks or '"'.
bool WriteShortcut(int folderFd, const std::string& name, std::u16string_view target,
                   PathProblem& problem);

// The shortcut's text (its target in quotes); nullopt when it cannot be read,
// is not a shortcut, or needs `bufferChars` characters or more.
std::optional<std::u16string> ReadShortcut(int folderFd, const std::string& name,
                                           std::size_t bufferChars, PathProblem& problem);

}  // namespace vantrel::link
