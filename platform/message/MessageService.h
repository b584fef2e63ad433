#pragma once

#include <string>

namespace vantrel {

// What a message box shows and asks. Texts are UTF-8; an empty caption means the
// application's title.
struct MessageBoxRequest {
  enum class Icon { None, Error, Exclamation, Information, Question };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

  std::string text;
  Icon icon = Icon::Error;
  Buttons buttons = Buttons::Ok;
  bool topmost = true;          // kept on top of all windows
  const void* owner = nullptr;  // the owning window, opaque below the windows
  std::string caption;
};

enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every modal message box and the beep go through this service: the programs
// install one on real message boxes, tests a recorder that answers from a script.
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
  virtual void Beep() = 0;

  // An error box kept on top, with the OK button: the most common kind.
  void Error(const std::string& text, const void* owner = nullptr) {
    Show({text, MessageBoxRequest::Icon::Error, MessageBoxRequest::Buttons::Ok, true, owner, {}});
  }
};

}  // namespace vantrel
