#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "framework/DialogBase.h"

namespace vantrel::test {

// Shows a window and makes it the active one, so that focus and keys behave
// as for a user; offscreen windows activate at once.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Types a text key by key, as a user would; characters beyond ASCII come as
// key presses carrying their text (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// The control id of the focused widget of a dialog (kStaticId for none).
inline int FocusedId(const ui::CDialogBase& dialog) {
  for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    const int id = dialog.Controls().IdOf(widget);
    if (id != ui::kStaticId) return id;
  }
  return ui::kStaticId;
}

}  // namespace vantrel::test
