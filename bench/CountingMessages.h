#pragma once

#include "platform/message/MessageService.h"

namespace vantrel::bench {

// Counts the boxes a run would show; a benchmark that shows one has failed.
class CountingMessages : public MessageService {
 public:
  MessageAnswer Show(const MessageBoxRequest&) override {
    ++shown;
    return MessageAnswer::Ok;
  }
  void Beep() override {}
  int shown = 0;
};

}  // namespace vantrel::bench
