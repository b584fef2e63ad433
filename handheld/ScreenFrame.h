#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace vantrel::ui {
class CDialogBase;
}  // namespace vantrel::ui

namespace vantrel::handheld {

class CDeviceScreen;

// The window frame of a dialog on the handheld's screen: a one-pixel border
// and a caption bar with the dialog's title and, where its template asks
// for one, the close box. The dialog is the frame's client area. Dragging the
// caption moves the window, as on the device.
class ScreenFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBorder = 1;
  // The caption bar's height: with the top border the client area starts 20
  // pixels below the window's top, the offset the dialogs' arithmetic
  // subtracts to turn screen coordinates back into client ones.
  static constexpr int kCaptionHeight = 19;
  static constexpr int kClientTop = kBorder + kCaptionHeight;

  ScreenFrame(CDeviceScreen& screen, ui::CDialogBase& dialog, bool modal);
  ~ScreenFrame() override;

  ui::CDialogBase& Dialog() const { return dialog_; }
  bool Modal() const { return modal_; }

  // Moves and sizes the window (frame included) in screen coordinates, as
  // the platform's MoveWindow did, and puts it on top of the others; the
  // dialog gets the client area that is left.
  void MoveWindow(const QRect& windowRect);
  // Whether the window has been placed since it was hosted; an unplaced
  // window is centred in the work area when it first shows.
  bool Placed() const { return placed_; }

  // Keeps `owned` (a modeless window of this dialog's, the keypad) above
  // this window whenever this one comes to the top.
  void Own(ScreenFrame& owned);

  // The window size a client area of `client` needs.
  static QSize WindowSizeFor(QSize client);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect CloseBox() const;
  void BringToTop();
  bool HasCloseBox() const;
  void FitToDialog();
  void DialogShown();
  void DialogHidden();

  CDeviceScreen& screen_;
  ui::CDialogBase& dialog_;
  // Held as a widget: while the dialog is destroyed its events still pass the
  // filter, and by then it is no CDialogBase any more.
  QPointer<QWidget> alive_;
  bool modal_;
  bool placed_ = false;
  std::vector<QPointer<ScreenFrame>> owned_;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace vantrel::handheld
