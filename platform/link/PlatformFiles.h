#pragma once

#include <filesystem>
#include <string>

#include "platform/file/UniqueFd.h"
#include "platform/link/DevicePath.h"

namespace vantrel::link {

// What the platform keeps for a device in the root's folder ".device" (the
// system information, the store with the files SQLite keeps beside it, the
// registry folder with its hives) is reached from the root's folder one name
// at a time, as device paths are. A symbolic link among them, or a file with
// a second name, could lead outside the root, so either is refused.

inline constexpr const char* kSystemFileName = "system.txt";
inline constexpr const char* kStoreFileName = "store.db";
inline constexpr const char* kRegistryFolderName = "registry";

// Checks the platform's own names in an open root: each that exists must be
// a folder or a plain file with one name, as its role says; missing ones are
// no problem. False with `problem` naming the first that is refused.
bool CheckPlatformFiles(int rootFd, PathProblem& problem);

// The same for the root a path names (which may itself be reached through a
// link); false with `error` set, also when the root cannot be opened.
bool CheckPlatformFiles(const std::filesystem::path& root, std::string* error);

// Whether an open root is a whole device: its platform folder holds the
// system information. A root that is still being made is not.
bool IsWholeDevice(int rootFd);

// The platform folder of an open root, opened without following a link;
// with `create` it is made when missing.
file::UniqueFd OpenPlatformFolder(int rootFd, bool create, PathProblem& problem);

}  // namespace vantrel::link
