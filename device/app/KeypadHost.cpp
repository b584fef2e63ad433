/*
 * Keeps at most one numeric keypad for the owning dialog, created on first use and held until
 * Close, so moving between fields only changes its target.
 */
#include "device/app/KeypadHost.h"

#include "device/app/DeviceScreen.h"
#include "device/app/ScreenFrame.h"

namespace vantrel {

KeypadHost::~KeypadHost() { Close(); }

bool KeypadHost::ShowFor(QLineEdit* field, bool focusNewTarget) {
  if (keypad_) {
    // An open keypad is neither moved nor recreated, and focusNewTarget plays no part here.
    keypad_->SetTarget(field);
    return true;
  }
  auto keypad = std::make_unique<CNumericKeypadDlg>(owner_, owner_.Messages());
  ScreenFrame* frame = CDeviceScreen::FrameOf(keypad.get());
  // The member is assigned only after creation succeeds, so a failed call leaves it empty and the
  // next call tries again.
  if (!keypad->Create()) {
    if (field) field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QPoint at = owner_.Screen().ScreenPos(owner_) + kOffset;
  frame->MoveWindow(QRect(at, ScreenFrame::WindowSizeFor(keypad->size())));
  keypad->show();
  // Above its owner, whatever is shown or raised after it.
  if (ScreenFrame* ownerFrame = CDeviceScreen::FrameOf(&owner_)) ownerFrame->Own(*frame);
  keypad_ = std::move(keypad);
  keypad_->SetTarget(field);
  if (field && focusNewTarget) field->setFocus(Qt::OtherFocusReason);
  return true;
}

void KeypadHost::Close() {
  if (!keypad_) return;
  keypad_->hide();
  keypad_.reset();
}

}  // namespace vantrel
