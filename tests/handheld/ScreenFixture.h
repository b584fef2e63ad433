#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/DialogBase.h"
#include "handheld/DeviceScreen.h"
#include "handheld/ScreenFrame.h"
#include "support/ScriptedMessages.h"

namespace vantrel::test {}

// This program's test helpers; the shared ones (support/) are reached through
// the same name, so a test says test::TempDir as it says test::ScreenFixture.
namespace vantrel::handheld::test {

using namespace vantrel::test;

// A handheld screen of the given size, shown and active, with a scripted
// message service, for driving the program's dialogs as a user would.
class ScreenFixture : public testing::Test {
 protected:
  void MakeScreen(QSize size = kDefaultScreenSize) {
    screen_ = std::make_unique<CDeviceScreen>(size, QStringLiteral("VantrelCE"));
    screen_->show();
    screen_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
  }
  void SetUp() override { MakeScreen(); }
  void TearDown() override { screen_.reset(); }

  CDeviceScreen& Screen() { return *screen_; }

  // The window rectangle of a dialog in screen coordinates.
  QRect WindowOf(const QWidget& dialog) const {
    return CDeviceScreen::FrameOf(&dialog)->geometry();
  }
  // A control's rectangle in its dialog's client coordinates.
  static QRect ClientRect(const ui::CDialogBase& dialog, int id) {
    return dialog.Item(id)->geometry();
  }
  // The control id of the focused widget of `dialog`, or kStaticId.
  static int FocusedId(const ui::CDialogBase& dialog) {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
      const int id = dialog.Controls().IdOf(w);
      if (id != ui::kStaticId) return id;
    }
    return ui::kStaticId;
  }
  static void Click(const ui::CDialogBase& dialog, int id) {
    QWidget* control = dialog.Item(id);
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  }
  static QLineEdit* Field(const ui::CDialogBase& dialog, int id) {
    return dialog.Control<QLineEdit>(id);
  }

  // Runs `act` on the dialog once it runs modally on the screen; gives up
  // (and fails) after a few seconds, so that a test never hangs.
  template <typename Dialog>
  void WhenModal(std::function<void(Dialog&)> act) {
    Poll(screen_.get(), [act](ui::CDialogBase* shown) {
      auto* dialog = dynamic_cast<Dialog*>(shown);
      if (dialog) act(*dialog);
      return dialog != nullptr;
    });
  }

  // Calls `tryAct` with the modal dialog shown until it returns true.
  static void Poll(CDeviceScreen* screen, std::function<bool(ui::CDialogBase*)> tryAct,
                   int triesLeft = 500) {
    QTimer::singleShot(10, [screen, tryAct, triesLeft] {
      if (tryAct(screen->ActiveModal())) return;
      if (triesLeft > 0) return Poll(screen, tryAct, triesLeft - 1);
      ADD_FAILURE() << "no modal dialog of the expected kind appeared";
      if (ui::CDialogBase* other = screen->ActiveModal()) other->EndDialog(ui::kIdCancel);
    });
  }

  ScriptedMessages messages_;
  std::unique_ptr<CDeviceScreen> screen_;
};

}  // namespace vantrel::handheld::test
