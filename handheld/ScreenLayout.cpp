/*
 * Places dialogs and controls by plain arithmetic on the work area and the client size. The two
 * window functions look up the dialog's frame and do nothing for a dialog without one.
 */
#include "handheld/ScreenLayout.h"

#include <QWidget>

#include "framework/DialogBase.h"
#include "framework/WindowPlacement.h"
#include "handheld/DeviceScreen.h"
#include "handheld/ScreenFrame.h"

namespace vantrel::handheld::layout {
namespace {

// The right and bottom coordinates of a rectangle as the platform gave them:
// one past the last pixel.
int Right(const QRect& r) { return r.x() + r.width(); }
// QRect::bottom() gives one less: for y 0 and height 300 it is 299, here 300.
int Bottom(const QRect& r) { return r.y() + r.height(); }

}  // namespace

void FitToWorkArea(ui::CDialogBase& dialog, CDeviceScreen& screen) {
  const QRect work = screen.WorkArea();
  if (ScreenFrame* frame = CDeviceScreen::FrameOf(&dialog))
    frame->MoveWindow(QRect(work.left(), work.top(), Right(work), Bottom(work)));
}

void ToTopRightCorner(ui::CDialogBase& dialog, CDeviceScreen& screen) {
  const QRect work = screen.WorkArea();
  ScreenFrame* frame = CDeviceScreen::FrameOf(&dialog);
  if (frame == nullptr) return;
  // Worked out from the client size: 100 by 80 needs a window of 102 by 101.
  const QSize window = ScreenFrame::WindowSizeFor(dialog.size());
  frame->MoveWindow(
      ui::KeptInside(QRect(QPoint(Right(work) - window.width(), work.top()), window), work));
}

void AlignRight(QWidget& control, QSize client, CDeviceScreen& screen) {
  control.move(client.width() - control.width() - kMargin,
               screen.ScreenPos(control).y() - kCaptionOffset);
}

}  // namespace vantrel::handheld::layout
