#pragma once

#include <string_view>

#include "engine/EngineHost.h"
#include "platform/message/MessageService.h"

namespace vantrel {

// Shows the engine's messages in message boxes kept on top, owned by the
// window that runs the allocation: its warnings with the exclamation icon,
// its errors with the error icon.
class MessageBoxSink : public MessageSink {
 public:
  MessageBoxSink(MessageService& messages, const void* owner)
      : messages_(messages), owner_(owner) {}
  void Show(MessageIcon icon, std::string_view text) override;

 private:
  MessageService& messages_;
  const void* owner_;
};

}  // namespace vantrel
