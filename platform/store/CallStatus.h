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
    return false;
  }
  std::uint32_t code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  std::uint32_t code_ = error::kSuccess;
  std::string message_;
};

}  // namespace vantrel::store
