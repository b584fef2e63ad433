/*
 * Makes, places and aims the single keypad of an input dialog. ShowFor builds and positions it on
 * first use and afterwards just changes its target; after Close, the next ShowFor starts afresh.
 */
#include "handheld/KeypadHost.h"

#include <algorithm>

#include "framework/DialogUnits.h"
#include "handheld/DeviceScreen.h"
#include "handheld/ScreenFrame.h"

namespace vantrel::handheld {

KeypadHost::~KeypadHost() { Close(); }

QPoint KeypadHost::KeypadPosition(const CDeviceScreen& screen, QSize window) {
  const ui::BaseUnits base = ui::BaseUnitsFor(CNumericKeypadDlg::Template().font);
  const QRect work = screen.WorkArea();
  const QPoint place = work.topLeft() + QPoint(ui::DialogToPixelsX(kPlace.x(), base),
                                               ui::DialogToPixelsY(kPlace.y(), base));
  // The inner max keeps clamp's bounds in order when the window is larger than the work area,
  // which then pins it to the top left.
  return {
      std::clamp(place.x(), work.left(), std::max(work.left(), work.right() + 1 - window.width())),
      std::clamp(place.y(), work.top(), std::max(work.top(), work.bottom() + 1 - window.height()))};
}

QPoint KeypadHost::KeypadPositionBeside(const CDeviceScreen& screen, QSize window,
                                        const QRect& owner) {
  const QRect work = screen.WorkArea();
  // With a 640×214 work area, an owner 300 wide at 0,0 and a 180×150 keypad, the left place starts
  // at -180 and fails; the right one, at 300, fits.
  for (const QPoint place :
       {QPoint(owner.left() - window.width(), owner.top()), QPoint(owner.right() + 1, owner.top()),
        QPoint(owner.left(), owner.bottom() + 1)}) {
    if (work.contains(QRect(place, window))) return place;
  }
  return KeypadPosition(screen, window);
}

bool KeypadHost::ShowFor(QLineEdit* field, bool focusNewTarget) {
  // An existing keypad neither moves nor changes the focus, whatever focusNewTarget says.
  if (keypad_) {
    keypad_->SetTarget(field);
    return true;
  }
  auto keypad = std::make_unique<CNumericKeypadDlg>(owner_, owner_.Messages());
  ScreenFrame* frame = CDeviceScreen::FrameOf(keypad.get());
  if (!keypad->Create()) {
    if (field) field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QSize window = ScreenFrame::WindowSizeFor(keypad->size());
  ScreenFrame* ownerFrame = CDeviceScreen::FrameOf(&owner_);
  const QPoint place = ownerFrame != nullptr
                           ? KeypadPositionBeside(owner_.Screen(), window, ownerFrame->geometry())
                           : KeypadPosition(owner_.Screen(), window);
  frame->MoveWindow(QRect(place, window));
  keypad->show();
  // Above its owner, whatever is shown or raised after it.
  if (ownerFrame != nullptr) ownerFrame->Own(*frame);
  // Stored before setFocus, whose focus handler may call ShowFor again and must find this keypad
  // instead of making a second.
  keypad_ = std::move(keypad);
  keypad_->SetTarget(field);
  if (field && focusNewTarget) field->setFocus(Qt::OtherFocusReason);
  return true;
}

// Does nothing without a keypad, so OnOK, OnDestroy and the destructor can each call it.
void KeypadHost::Close() {
  if (!keypad_) return;
  keypad_->hide();
  keypad_.reset();
}

}  // namespace vantrel::handheld
