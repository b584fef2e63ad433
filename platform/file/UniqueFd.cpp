/*
 * Moving from an object, release and Close each leave -1 behind, so a descriptor is closed at most
 * once, even when close itself fails.
 */
#include "platform/file/UniqueFd.h"

#include <unistd.h>

#include <utility>

namespace vantrel::file {

UniqueFd::~UniqueFd() { Close(); }

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-move would close the descriptor it should keep.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int UniqueFd::release() { return std::exchange(fd_, -1); }

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  return ::close(std::exchange(fd_, -1));
}

}  // namespace vantrel::file
