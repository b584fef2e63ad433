#pragma once

#include <QChar>
#include <QLineEdit>

#include "platform/message/MessageService.h"

namespace vantrel::ui {

// The numeric field of every dialog of both programs: a single-line edit that
// lets through only the typed characters backspace, "-", "." and the digits.
// Every other typed character, control characters such as the paste shortcut
// (Ctrl+V) included, is dropped with the beep. Keys that type nothing (arrows,
// Home, End, Delete) and the dialog keys (Enter, Esc, Tab) work as in any edit.
// Where "-" and "." stand is not examined: the owner's conversion refuses
// malformed numbers. Text set by the program (or an on-screen keypad through
// insert()) is not filtered.
class CNumericEdit : public QLineEdit {
  Q_OBJECT

 public:
  // `messages` gives the beep and must outlive the field.
  explicit CNumericEdit(MessageService& messages, QWidget* parent = nullptr);

  // Whether a typed character passes the filter.
  static bool Passes(QChar typed);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  MessageService& messages_;
};

}  // namespace vantrel::ui
