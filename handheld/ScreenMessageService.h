#pragma once

#include "platform/message/MessageService.h"

namespace vantrel::handheld {

class CDeviceScreen;

// The handheld's message boxes: drawn inside its screen as its dialogs are,
// centred in the work area, with a caption bar and no window buttons, so
// that no box can be minimised away from the program. The box is the one
// `boxes` would show (its icon, text, buttons and answers); a service of any
// other kind (a test's recorder) answers every call itself. The beep is
// `boxes`'s.
class ScreenMessageService : public MessageService {
 public:
  // Both must outlive the service.
  ScreenMessageService(CDeviceScreen& screen, MessageService& boxes)
      : screen_(screen), boxes_(boxes) {}

  MessageAnswer Show(const MessageBoxRequest& request) override;
  void Beep() override { boxes_.Beep(); }

 private:
  CDeviceScreen& screen_;
  MessageService& boxes_;
};

}  // namespace vantrel::handheld
