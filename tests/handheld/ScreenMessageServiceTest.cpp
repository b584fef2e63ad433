// The handheld's message boxes, drawn inside its screen.
#include "handheld/ScreenMessageService.h"

#include <QMessageBox>
#include <QPushButton>

#include "ScreenFixture.h"
#include "framework/QtMessageService.h"

namespace vantrel::handheld {
namespace {

// Runs a message box to its answer. The service's Show returns only when the box is closed, so the
// code that inspects and answers it has to be scheduled beforehand.
class ScreenMessages : public test::ScreenFixture {
 protected:
  // Shows `request` and, once the box is up, lets `act` answer it.
  MessageAnswer Show(const MessageBoxRequest& request,
                     std::function<void(ui::CDialogBase&, QMessageBox&)> act) {
    // Armed before the service is called, since nothing after that call runs while the box is
    // open. The lambda may hold `act` by reference because this function is still waiting when it
    // runs.
    WhenModal<ui::CDialogBase>([&](ui::CDialogBase& dialog) {
      // The modal window on the screen is a dialog of the framework, and the Qt box sits somewhere
      // below it as a child widget.
      auto* box = dialog.findChild<QMessageBox*>();
      ASSERT_NE(box, nullptr);
      act(dialog, *box);
    });
    ScreenMessageService service(Screen(), real_);
    return service.Show(request);
  }

  ui::QtMessageService real_{QStringLiteral("VantrelCE")};
};

TEST_F(ScreenMessages, ABoxIsAWindowInsideTheScreenCentredWithoutWindowButtons) {
  for (const QSize screen : {QSize(640, 240), QSize(320, 240), QSize(800, 480)}) {
    // Replaces the screen that SetUp made, so each size starts with a fresh one.
    MakeScreen(screen);
    const MessageAnswer answer =
        Show({"鋼種を選択してください",
              MessageBoxRequest::Icon::Exclamation,
              MessageBoxRequest::Buttons::Ok,
              true,
              nullptr,
              {}},
             [&](ui::CDialogBase& dialog, QMessageBox& box) {
               EXPECT_EQ(box.text(), QStringLiteral("鋼種を選択してください"));
               // The box has to be embedded in the dialog; as a top-level window it would lie
               // outside the drawn screen.
               EXPECT_FALSE(box.isWindow());
               const QRect window = WindowOf(dialog);
               const QRect work = Screen().WorkArea();
               EXPECT_TRUE(work.contains(window)) << screen.width();
               // Centres are whole pixels, so one pixel of rounding is allowed. A span from 0 to
               // 639 has its centre at 319; a window 201 wide has it at 319 when it starts at 219
               // and at 320 when it starts at 220.
               EXPECT_LE(std::abs(window.center().x() - work.center().x()), 1) << screen.width();
               // The request carries no caption, so the title is the program's name.
               EXPECT_EQ(dialog.windowTitle(), QStringLiteral("VantrelCE"));
               EXPECT_FALSE(dialog.Template().flags & ui::dialog::kCloseBox);
               QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
             });
    EXPECT_EQ(answer, MessageAnswer::Ok);
  }
}

TEST_F(ScreenMessages, TheBoxAnswersWithTheButtonTappedAndEscAsTheBoxWould) {
  const MessageBoxRequest question{"中止しますか？",
                                   MessageBoxRequest::Icon::Information,
                                   MessageBoxRequest::Buttons::YesNo,
                                   true,
                                   nullptr,
                                   {}};
  EXPECT_EQ(Show(question,
                 [](ui::CDialogBase&, QMessageBox& box) {
                   QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
                 }),
            MessageAnswer::No);
  const MessageBoxRequest choice{"保存しますか？",
                                 MessageBoxRequest::Icon::Information,
                                 MessageBoxRequest::Buttons::YesNoCancel,
                                 true,
                                 nullptr,
                                 {}};
  // Esc goes to the surrounding dialog, not to the box inside it, and must still give the answer
  // of the box's Cancel button.
  EXPECT_EQ(Show(choice, [](ui::CDialogBase& dialog,
                            QMessageBox&) { QTest::keyClick(&dialog, Qt::Key_Escape); }),
            MessageAnswer::Cancel);
}

TEST_F(ScreenMessages, AnotherServiceAnswersItself) {
  ScreenMessageService service(Screen(), messages_);
  // The answer is queued before Show is called. No WhenModal is armed here: the scripted service
  // replies at once, without a box that someone would have to close.
  messages_.answers.push_back(MessageAnswer::Yes);
  EXPECT_EQ(service.Show({"q",
                          MessageBoxRequest::Icon::Information,
                          MessageBoxRequest::Buttons::YesNo,
                          true,
                          nullptr,
                          {}}),
            MessageAnswer::Yes);
  service.Beep();
  // The text and the beep recorded by the scripted service show that both calls were passed on to
  // it, once each.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"q"});
  EXPECT_EQ(messages_.beeps, 1);
}

}  // namespace
}  // namespace vantrel::handheld
