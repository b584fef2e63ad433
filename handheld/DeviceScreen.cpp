/*
 * Draws the handheld's desktop and taskbar as one widget of fixed size and tracks the modal
 * dialogs shown inside it. Host wraps a dialog in a ScreenFrame; ModalShown puts a shield over the
 * windows below that frame and notes the focus, and ModalHidden or Forget undoes it. These work on
 * modal_, a stack in showing order, from which ActiveModal reads the dialog in charge.
 */
#include "handheld/DeviceScreen.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "framework/DialogBase.h"
#include "handheld/ScreenFrame.h"

namespace vantrel::handheld {
namespace {

constexpr QSize kSmallestScreen{320, 240};
constexpr QSize kLargestScreen{4096, 4096};

// The strip along the bottom of the screen, with the running program's button.
class Taskbar : public QWidget {
 public:
  Taskbar(QString taskName, QWidget* parent) : QWidget(parent), taskName_(std::move(taskName)) {
    setObjectName(QStringLiteral("taskbar"));
    QFont small = font();
    small.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    small.setPixelSize(12);
    setFont(small);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().light().color());
    p.drawLine(0, 0, width(), 0);
    const QRect button(4, 3, std::min(140, width() - 8), height() - 6);
    p.setPen(palette().dark().color());
    // One pixel less each way, because drawRect's outline extends a pixel past the rectangle's
    // width and height.
    p.drawRect(button.adjusted(0, 0, -1, -1));
    p.setPen(palette().buttonText().color());
    p.drawText(button.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, taskName_);
  }

 private:
  QString taskName_;
};

// Lies over the windows below a modal dialog and takes the clicks meant for
// them, as the platform disabled a modal dialog's owner.
QWidget* MakeShield(QWidget& screen) {
  auto* shield = new QWidget(&screen);
  shield->setObjectName(QStringLiteral("modalShield"));
  // The shield paints nothing, so the covered windows stay visible. Its geometry is set once,
  // which is enough because the screen's size is fixed.
  shield->setAttribute(Qt::WA_NoSystemBackground);
  shield->setGeometry(screen.rect());
  shield->show();
  return shield;
}

}  // namespace

std::optional<QSize> ParseScreenSize(const QString& text) {
  static const QRegularExpression kPattern(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"));
  const QRegularExpressionMatch match = kPattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  // The pattern admits 100 to 9999, so the range still has to be checked: "320x200" fails on its
  // height, while "4096x4096" passes, both limits being inclusive.
  if (size.width() < kSmallestScreen.width() || size.height() < kSmallestScreen.height() ||
      size.width() > kLargestScreen.width() || size.height() > kLargestScreen.height())
    return std::nullopt;
  return size;
}

CDeviceScreen::CDeviceScreen(QSize size, QString taskName, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("screen"));
  setWindowTitle(taskName);
  setFixedSize(size);
  // paintEvent must go on filling the whole rectangle, since Qt no longer erases it beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // taskName is moved from here, so the window title has to be set first.
  taskbar_ = new Taskbar(std::move(taskName), this);
  taskbar_->setGeometry(0, size.height() - kTaskbarHeight, size.width(), kTaskbarHeight);
}

// The device's desktop colour behind the windows.
void CDeviceScreen::paintEvent(QPaintEvent* /*event*/) {
  QPainter(this).fillRect(rect(), QColor(0, 128, 128));
}

// The frames go first, while the list of modal runs they leave still exists.
CDeviceScreen::~CDeviceScreen() {
  qDeleteAll(findChildren<ScreenFrame*>(Qt::FindDirectChildrenOnly));
}

QRect CDeviceScreen::WorkArea() const { return {0, 0, width(), height() - kTaskbarHeight}; }

ScreenFrame& CDeviceScreen::Host(ui::CDialogBase& dialog, bool modal) {
  return *new ScreenFrame(*this, dialog, modal);
}

ScreenFrame* CDeviceScreen::FrameOf(const QWidget* dialog) {
  return dialog ? qobject_cast<ScreenFrame*>(dialog->parentWidget()) : nullptr;
}

// Searches from the top down and passes over entries whose frame is gone or hidden.
ui::CDialogBase* CDeviceScreen::ActiveModal() const {
  for (auto run = modal_.rbegin(); run != modal_.rend(); ++run)
    if (run->frame && run->frame->isVisible()) return &run->frame->Dialog();
  return nullptr;
}

void CDeviceScreen::RaiseTaskbar() { taskbar_->raise(); }

QPoint CDeviceScreen::ScreenPos(const QWidget& widget) const {
  return widget.mapTo(this, QPoint(0, 0));
}

// A frame already on the stack is left alone; a second entry would add another shield. Focus
// outside this screen is not remembered.
void CDeviceScreen::ModalShown(ScreenFrame& frame) {
  for (const ModalRun& run : modal_)
    if (run.frame == &frame) return;
  QWidget* focused = QApplication::focusWidget();
  ModalRun run{&frame, MakeShield(*this), isAncestorOf(focused) ? focused : nullptr};
  // A new child lies above its siblings, so without this the shield would also cover the dialog it
  // serves.
  run.shield->stackUnder(&frame);
  modal_.push_back(run);
}

void CDeviceScreen::ModalHidden(ScreenFrame& frame) {
  const auto found = std::find_if(modal_.begin(), modal_.end(),
                                  [&](const ModalRun& run) { return run.frame == &frame; });
  if (found == modal_.end()) return;
  // Copied because erase invalidates the iterator. The entry is gone before setFocus, so focus
  // handlers already see the shortened stack.
  const ModalRun run = *found;
  modal_.erase(found);
  delete run.shield;
  QWidget* back = run.focusBefore;
  if (back && back->isVisible() && back->isEnabled()) back->setFocus(Qt::ActiveWindowFocusReason);
}

// Drops the frame's entry and shield without giving the focus back, unlike ModalHidden. Entries
// are marked first and erased after the loop, which keeps the iteration valid.
void CDeviceScreen::Forget(ScreenFrame& frame) {
  for (ModalRun& run : modal_) {
    if (run.frame != &frame) continue;
    delete run.shield;
    run.frame = nullptr;
  }
  std::erase_if(modal_, [](const ModalRun& run) { return run.frame == nullptr; });
}

}  // namespace vantrel::handheld
