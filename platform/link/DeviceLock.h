#pragma once

#include <chrono>

#include "platform/link/DevicePath.h"

namespace vantrel::link {

// One link at a time per device: a connected link holds an exclusive lock on
// the device root's folder, so a second setup of the same root waits for the
// first to disconnect instead of writing into its run. The lock belongs to
// the link's open folder, so it ends with the link, or with its process
// however that ends, and it needs no file and no write access.
//
// Locks the root opened as `rootFd`, waiting until `deadline`; false with
// `problem` set (kSharingViolation) when the device stayed busy. Where the
// file system has no such locks the link goes on without one.
bool LockDevice(int rootFd, std::chrono::steady_clock::time_point deadline,
                std::chrono::milliseconds poll, PathProblem& problem);

}  // namespace vantrel::link
