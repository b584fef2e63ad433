#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

#include "framework/DialogBase.h"
#include "handheld/DeviceScreen.h"
#include "handheld/ScreenFrame.h"
#include "support/ModalDialogs.h"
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

  // Runs `act` on the dialog once it runs modally on the screen, as
  // test::WhenModal does for the application's modal window.
  template <typename Dialog>
  void WhenModal(std::function<void(Dialog&)> act,
                 std::chrono::milliseconds deadline = kModalDeadline) {
    const QPointer<CDeviceScreen> screen = screen_.get();
    test::WhenModal<Dialog>(std::move(act), deadline, [screen]() -> QWidget* {
      return screen ? screen->ActiveModal() : nullptr;
    });
  }

  ScriptedMessages messages_;
  std::unique_ptr<CDeviceScreen> screen_;
};

}  // namespace vantrel::handheld::test
