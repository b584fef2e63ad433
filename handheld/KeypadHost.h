#pragma once

#include <QLineEdit>
#include <memory>

#include "handheld/NumericKeypadDlg.h"

namespace vantrel::handheld {

class CDeviceScreen;

// The keypad of one input dialog: made when first needed, aimed at the
// dialog's numeric field in use, destroyed by the dialog alone.
class KeypadHost {
 public:
  // Where the keypad stands: 200,0 in its own dialog units from the top left
  // of the work area, kept within the work area. In the screen's corner the
  // product input dialog then has it between its grade list and its
  // buttons, and the parameter and defaults dialogs beside their lists and
  // choices.
  static constexpr QPoint kPlace{200, 0};
  static QPoint KeypadPosition(const CDeviceScreen& screen, QSize window);
  // Where the keypad of an owner whose window is `owner` stands: beside it,
  // at its left or else its right, top edges level, where the work area
  // leaves room, so that it covers none of the owner's controls; below it
  // where only there is room; otherwise at KeypadPosition.
  static QPoint KeypadPositionBeside(const CDeviceScreen& screen, QSize window, const QRect& owner);

  explicit KeypadHost(CDeviceDialog& owner) : owner_(owner) {}
  ~KeypadHost();

  // Aims the keypad at `field` (nullptr: at none). Without a keypad, one is
  // made and shown first, and `field` then gets the focus unless
  // `focusNewTarget` is false. False when no keypad could be made: the field
  // (if any) gets the focus all the same, and no message is shown.
  bool ShowFor(QLineEdit* field, bool focusNewTarget = true);

  // Destroys the keypad, if there is one.
  void Close();

  CNumericKeypadDlg* Keypad() const { return keypad_.get(); }

 private:
  CDeviceDialog& owner_;
  std::unique_ptr<CNumericKeypadDlg> keypad_;
};

}  // namespace vantrel::handheld
