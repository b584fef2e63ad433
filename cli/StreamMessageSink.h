#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/EngineHost.h"

namespace vantrel::cli {

// Prints the engine's messages (the mass-limit refusal, a failed row append)
// as lines on a stream, normally stderr, each after the program's name or,
// while a batch runs an order, after the order's place ("FILE:LINE").
class StreamMessageSink : public MessageSink {
 public:
  explicit StreamMessageSink(std::ostream& out) : out_(out) {}
  void Show(MessageIcon icon, std::string_view text) override;

  // The place the next messages come from; empty for the program's name.
  void SetOrigin(std::string origin) { origin_ = std::move(origin); }

 private:
  std::ostream& out_;
  std::string origin_;
};

}  // namespace vantrel::cli
