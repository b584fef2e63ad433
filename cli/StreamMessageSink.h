#pragma once

#include <ostream>
#include <string_view>

#include "engine/EngineHost.h"

namespace vantrel::cli {

// Prints the engine's messages (the mass-limit refusal, a failed row append)
// as lines on a stream, normally stderr.
class StreamMessageSink : public MessageSink {
 public:
  explicit StreamMessageSink(std::ostream& out) : out_(out) {}
  void Show(MessageIcon icon, std::string_view text) override;

 private:
  std::ostream& out_;
};

}  // namespace vantrel::cli
