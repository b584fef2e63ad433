/*
 * Puts an event filter on the radio buttons below a dialog. The filter turns a left press that
 * lies in a button's rectangle, but outside the area the style accepts, into a click.
 */
#include "handheld/WholeRadioTaps.h"

#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace vantrel::handheld {
namespace {

// Where the style lets the button itself take a click.
QRect OwnClickArea(const QRadioButton& button) {
  // initFrom copies only general widget state, so text and icon are added by hand; the style
  // measures the click area from them.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  return button.style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, &button);
}

// Takes the taps that fall beside a button's own click area.
class WholeTap : public QObject {
 public:
  explicit WholeTap(QRadioButton& button) : QObject(&button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // A press in the style's own area passes through, so the button handles it itself and is not
    // clicked twice.
    if (mouse->button() != Qt::LeftButton || !button_.rect().contains(at) ||
        OwnClickArea(button_).contains(at) || !button_.isEnabled())
      return false;
    button_.setFocus(Qt::MouseFocusReason);
    button_.click();
    return true;
  }

 private:
  QRadioButton& button_;
};

}  // namespace

// Each filter is its button's child and goes with it. Buttons added later get none.
void MakeRadioButtonsTappableWhole(QWidget& dialog) {
  for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
    button->installEventFilter(new WholeTap(*button));
}

}  // namespace vantrel::handheld
