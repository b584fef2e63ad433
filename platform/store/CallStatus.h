#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/store/ObjectStore.h"

namespace vantrel::store {

// The result of a component's most recent call: the device error code (0
// after a success) and a one-line description of the failure for people.
class CallStatus {
 public:
  bool Succeed() {
    code_ = error::kSuccess;
    message_.clear();
    return true;
  }
  bool Fail(std::uint32_t code, std::string message) {
    code_ = code;
    message_ = std::move(message);
    failure_ = message_.empty() ? "error " + std::to_string(code) : message_;
    return false;
  }
  std::uint32_t Code() const { return code_; }
  const std::string& Message() const { return message_; }

  // The latest failure's description, kept through later successes until
  // forgotten.
  const std::string& Failure() const { return failure_; }
  void ForgetFailure() { failure_.clear(); }

 private:
  std::uint32_t code_ = error::kSuccess;
  std::string message_;
  std::string failure_;
};

}  // namespace vantrel::store
