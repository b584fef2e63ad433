/*
 * Polls a non-blocking flock until it succeeds or the deadline passes. The lock is tried before
 * the clock is read, so even a deadline already past gets one attempt.
 */
#include "platform/link/DeviceLock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/store/ObjectStore.h"

namespace vantrel::link {

bool LockDevice(int rootFd, std::chrono::steady_clock::time_point deadline,
                std::chrono::milliseconds poll, PathProblem& problem) {
  for (;;) {
    if (::flock(rootFd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;  // no locks here (ENOLCK, EINVAL)
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      problem = {store::error::kSharingViolation,
                 "the device is busy: another setup is connected to it"};
      return false;
    }
    // Raising poll to 1 ms keeps a zero interval from spinning; with 30 ms left, a poll of 100
    // sleeps only 30.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        std::max(poll, std::chrono::milliseconds(1)), deadline - now));
  }
}

}  // namespace vantrel::link
