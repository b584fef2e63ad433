#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message/MessageService.h"

namespace vantrel::test {

// Records every message box and beep, and answers questions from a script
// (OK, or the first button of the box, once the script is used up).
class ScriptedMessages : public MessageService {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    if (whileShown) whileShown(request);
    if (!answers.empty()) {
      const MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    switch (request.buttons) {
      case MessageBoxRequest::Buttons::YesNo:
      case MessageBoxRequest::Buttons::YesNoCancel:
        return MessageAnswer::Yes;
      default:
        return MessageAnswer::Ok;
    }
  }
  void Beep() override { ++beeps; }

  // The texts shown so far, oldest first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& request : shown) texts.push_back(request.text);
    return texts;
  }

  std::deque<MessageAnswer> answers;
  std::vector<MessageBoxRequest> shown;
  // Called while each box is up, to look at the windows behind it.
  std::function<void(const MessageBoxRequest&)> whileShown;
  int beeps = 0;
};

}  // namespace vantrel::test
