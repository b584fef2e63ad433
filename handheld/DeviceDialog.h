#pragma once

#include "framework/DialogBase.h"

namespace vantrel::handheld {

class CDeviceScreen;

// A dialog of the handheld program: a window on the handheld's screen with
// the handheld framework's field exchange and messages.
class CDeviceDialog : public ui::CDialogBase {
  Q_OBJECT

 public:
  // `modal` tells whether the windows below take no input while it shows.
  CDeviceDialog(const ui::DialogTemplate& dialogTemplate, CDeviceScreen& screen,
                MessageService& messages, bool modal = true);

  CDeviceScreen& Screen() const { return screen_; }
  // The client area's size.
  QSize ClientSize() const { return size(); }

 protected:
  // Every radio button reacts to a tap anywhere in its rectangle.
  bool OnInitDialog() override;

 private:
  CDeviceScreen& screen_;
};

}  // namespace vantrel::handheld
