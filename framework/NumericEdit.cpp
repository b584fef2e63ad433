#include "framework/NumericEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace vantrel::ui {
namespace {

bool IsDialogKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

// Ctrl with a letter or one of @ [ \ ] ^ _ types a control character (Ctrl+V
// is 0x16), and Ctrl+Backspace types DEL, whatever text the platform attaches
// to the key event.
bool TypesControlCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier)) return false;
  const int key = event.key();
  return (key >= Qt::Key_At && key <= Qt::Key_Underscore) || key == Qt::Key_Backspace;
}

}  // namespace

CNumericEdit::CNumericEdit(MessageService& messages, QWidget* parent)
    : QLineEdit(parent), messages_(messages) {
  // The old field took no dropped text; typed input is all it filters.
  setAcceptDrops(false);
}

bool CNumericEdit::Passes(QChar typed) {
  const char16_t code = typed.unicode();
  return code == u'\b' || code == u'-' || code == u'.' || (code >= u'0' && code <= u'9');
}

void CNumericEdit::keyPressEvent(QKeyEvent* event) {
  if (IsDialogKey(event->key())) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (TypesControlCharacter(*event)) {
    messages_.Beep();
    event->accept();
    return;
  }
  const QString text = event->text();
  // Keys that type nothing (arrows, Home, End, Delete, function keys) keep
  // their edit behaviour; Delete is no typed character on the old platform.
  if (text.isEmpty() || event->key() == Qt::Key_Delete || text.at(0).unicode() == 0x7f) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  for (const QChar typed : text) {
    if (!Passes(typed)) {
      messages_.Beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CNumericEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Text composed by an input method arrives here instead of as key presses.
  for (const QChar typed : event->commitString()) {
    if (!Passes(typed)) {
      messages_.Beep();
      QInputMethodEvent cleared;
      QLineEdit::inputMethodEvent(&cleared);
      event->accept();
      return;
    }
  }
  QLineEdit::inputMethodEvent(event);
}

}  // namespace vantrel::ui
