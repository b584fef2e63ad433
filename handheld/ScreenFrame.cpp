#include "handheld/ScreenFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "framework/DialogBase.h"
#include "framework/WindowPlacement.h"
#include "handheld/DeviceScreen.h"

namespace vantrel::handheld {
namespace {

// The caption bar's colours, as the device drew an active window's.
const QColor kCaptionColor(0, 0, 128);
const QColor kCaptionText(Qt::white);
const QColor kBorderColor(Qt::black);

constexpr int kCloseBoxSize = 15;

}  // namespace

ScreenFrame::ScreenFrame(CDeviceScreen& screen, ui::CDialogBase& dialog, bool modal)
    : QWidget(&screen), screen_(screen), dialog_(dialog), alive_(&dialog), modal_(modal) {
  setObjectName(QStringLiteral("frame%1").arg(dialog.Template().id));
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
  // A window inside the screen: Tab goes round its own controls only.
  dialog.setParent(this, Qt::SubWindow);
  dialog.setAutoFillBackground(true);
  dialog.move(kBorder, kClientTop);
  dialog.installEventFilter(this);
  // The frame goes with its dialog; a dialog that outlives its frame (the
  // screen went first) is handed back unharmed rather than deleted with it.
  connect(&dialog, &QObject::destroyed, this, &QObject::deleteLater);
  FitToDialog();
}

ScreenFrame::~ScreenFrame() {
  screen_.Forget(*this);
  if (alive_ && alive_->parent() == this) {
    alive_->removeEventFilter(this);
    alive_->setParent(nullptr);
  }
}

QSize ScreenFrame::WindowSizeFor(QSize client) {
  return {client.width() + 2 * kBorder, client.height() + kClientTop + kBorder};
}

void ScreenFrame::MoveWindow(const QRect& windowRect) {
  placed_ = true;
  const QSize client(std::max(0, windowRect.width() - 2 * kBorder),
                     std::max(0, windowRect.height() - kClientTop - kBorder));
  dialog_.setFixedSize(client);
  setGeometry(windowRect);
  BringToTop();
}

void ScreenFrame::Own(ScreenFrame& owned) {
  owned_.emplace_back(&owned);
  owned.raise();
}

void ScreenFrame::BringToTop() {
  raise();
  std::erase_if(owned_, [](const QPointer<ScreenFrame>& frame) { return frame.isNull(); });
  for (const QPointer<ScreenFrame>& frame : owned_) frame->raise();
  screen_.RaiseTaskbar();
}

void ScreenFrame::FitToDialog() { resize(WindowSizeFor(dialog_.size())); }

bool ScreenFrame::HasCloseBox() const {
  return (dialog_.Template().flags & ui::dialog::kCloseBox) != 0;
}

QRect ScreenFrame::CloseBox() const {
  return {width() - kBorder - 2 - kCloseBoxSize, kBorder + (kCaptionHeight - kCloseBoxSize) / 2,
          kCloseBoxSize, kCloseBoxSize};
}

bool ScreenFrame::eventFilter(QObject* watched, QEvent* event) {
  if (alive_ && watched == alive_) {
    switch (event->type()) {
      case QEvent::Resize:
        FitToDialog();
        break;
      // Shown or hidden by the program; the frame follows, so the dialog
      // becomes visible with it.
      case QEvent::ShowToParent:
        DialogShown();
        break;
      case QEvent::HideToParent:
        DialogHidden();
        break;
      case QEvent::WindowTitleChange:
        update();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScreenFrame::DialogShown() {
  FitToDialog();
  if (!placed_) {
    // Centred in the work area, as the platform placed a dialog it was not told where to put.
    // Kept inside the work area where it is larger, so its caption can be tapped.
    QRect window(QPoint(), size());
    window.moveCenter(screen_.WorkArea().center());
    move(ui::KeptInside(window, screen_.WorkArea()).topLeft());
  }
  show();
  BringToTop();
  if (modal_) screen_.ModalShown(*this);
}

void ScreenFrame::DialogHidden() {
  hide();
  if (modal_) screen_.ModalHidden(*this);
}

void ScreenFrame::paintEvent(QPaintEvent* /*event*/) {
  if (!alive_) return;
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(kBorderColor);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect caption(kBorder, kBorder, width() - 2 * kBorder, kCaptionHeight);
  p.fillRect(caption, kCaptionColor);

  QFont font = dialog_.font();
  font.setBold(true);
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(kCaptionText);
  QRect text = caption.adjusted(4, 0, HasCloseBox() ? -(kCloseBoxSize + 6) : -4, 0);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(dialog_.windowTitle(), Qt::ElideRight, text.width()));

  if (HasCloseBox()) {
    const QRect box = CloseBox();
    p.fillRect(box, palette().button());
    p.setPen(palette().buttonText().color());
    p.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect cross = box.adjusted(4, 4, -5, -5);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
  }
}

void ScreenFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (HasCloseBox() && CloseBox().contains(at)) {
    // The close box asks the dialog to close, as Esc does.
    dialog_.Command(ui::kIdCancel);
    return;
  }
  if (at.y() < kClientTop) {
    dragging_ = true;
    dragOffset_ = at;
    BringToTop();
  }
}

void ScreenFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint to = mapToParent(event->position().toPoint()) - dragOffset_;
  // The caption stays on the screen, so the window can always be dragged back.
  const QRect screen = parentWidget()->rect();
  move(std::clamp(to.x(), screen.left() - width() + 40, screen.right() - 40),
       std::clamp(to.y(), screen.top(), screen.bottom() - kClientTop));
}

void ScreenFrame::mouseReleaseEvent(QMouseEvent* /*event*/) { dragging_ = false; }

}  // namespace vantrel::handheld
