#pragma once

namespace vantrel::file {

// An owned file descriptor, closed when it goes out of scope unless released.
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

  // Closes now and returns close's own result (0, or -1 with errno set):
  // some file systems report a write that did not reach the disk only there.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace vantrel::file
