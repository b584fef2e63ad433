#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace vantrel::ui {
class CDialogBase;
}  // namespace vantrel::ui

namespace vantrel::handheld {

class ScreenFrame;

// The handheld's screen sizes: 640×240 by default; 800×480 and 320×240 as
// handhelds had them work as well. The taskbar takes the bottom 26 pixels.
inline constexpr QSize kDefaultScreenSize{640, 240};
inline constexpr int kTaskbarHeight = 26;

// "WIDTHxHEIGHT", e.g. "640x240"; nullopt for anything else or for a size
// outside 320×240 to 4096×4096, in which the work area would be too small
// for the dialogs' arithmetic or the window unreasonably large.
std::optional<QSize> ParseScreenSize(const QString& text);

// The handheld's screen: one top-level window of exactly the screen's size,
// with the taskbar along the bottom. The program's dialogs are framed windows
// inside it, which their own layout arithmetic places in screen coordinates
// (this widget's), so that it means what it meant on the device.
class CDeviceScreen : public QWidget {
  Q_OBJECT

 public:
  // `taskName` is the program's button on the taskbar.
  CDeviceScreen(QSize size, QString taskName, QWidget* parent = nullptr);
  ~CDeviceScreen() override;

  // The screen less the taskbar.
  QRect WorkArea() const;

  // Gives `dialog` a frame on this screen, with its template's caption and
  // close box. The dialog becomes a window inside the screen whose Tab order
  // stays within it; its frame shows and hides with it. While a modal
  // dialog is shown, everything below it takes no input, and when it hides
  // the focus returns to where it was. The frame lives as long as the dialog.
  ScreenFrame& Host(ui::CDialogBase& dialog, bool modal = true);

  // The frame of a hosted dialog, or nullptr.
  static ScreenFrame* FrameOf(const QWidget* dialog);

  // The dialog of the topmost shown modal frame, or nullptr.
  ui::CDialogBase* ActiveModal() const;

  // Keeps the taskbar above every window, as the device did.
  void RaiseTaskbar();

  // A widget's top-left corner in screen coordinates.
  QPoint ScreenPos(const QWidget& widget) const;

 private:
  void paintEvent(QPaintEvent* event) override;

  friend class ScreenFrame;
  void ModalShown(ScreenFrame& frame);
  void ModalHidden(ScreenFrame& frame);
  void Forget(ScreenFrame& frame);

  struct ModalRun {
    QPointer<ScreenFrame> frame;
    QPointer<QWidget> shield;       // takes the input meant for the windows below
    QPointer<QWidget> focusBefore;  // given the focus back when the run ends
  };
  std::vector<ModalRun> modal_;  // bottom first
  QWidget* taskbar_ = nullptr;
};

}  // namespace vantrel::handheld
