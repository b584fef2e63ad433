#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "engine/EngineHost.h"

namespace vantrel::cli {

// The engine's words in CP932, the master's encoding, so that row texts come out
// in one encoding; nullopt if a word cannot be converted.
std::optional<EngineWords> Cp932EngineWords();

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
