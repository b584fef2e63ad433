// The on-screen keypad, driven through the defaults dialog, whose keypad is
// aimed at the allowance field from the start.
#include <QRadioButton>

#include "ScreenFixture.h"
#include "handheld/DeviceDefaultsDlg.h"
#include "handheld/NumericKeypadDlg.h"

namespace vantrel::handheld {
namespace {

class KeypadTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    dialog_ = std::make_unique<CDeviceDefaultsDlg>(Screen(), messages_);
    dialog_->machiningAllowance = 0.0f;
    dialog_->rotation = 0;
    dialog_->equalDivision = 0;
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
    ASSERT_NE(Keypad(), nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    ScreenFixture::TearDown();
  }

  CNumericKeypadDlg* Keypad() { return dialog_->Keypad().Keypad(); }
  QLineEdit* Allowance() { return Field(*dialog_, CDeviceDefaultsDlg::kAllowance); }
  void Press(int id) { Click(*Keypad(), id); }
  void PressDigit(int digit) { Press(CNumericKeypadDlg::DigitId(digit)); }

  std::unique_ptr<CDeviceDefaultsDlg> dialog_;
};

TEST_F(KeypadTest, StandsBesideItsOwnerWithoutCloseBoxAndTakesNoFocus) {
  // 200,0 in its own dialog units (7 by 12 pixels per 4 by 8) from the
  // screen's top left: right of the allowance, above the choices, left of the
  // buttons.
  EXPECT_EQ(WindowOf(*Keypad()), QRect(350, 0, 153, 140));
  const QWidget& allowance = *Allowance();
  EXPECT_LT(Screen().ScreenPos(allowance).x() + allowance.width(), 350);
  EXPECT_GT(Screen().ScreenPos(*dialog_->Item(1013)).y(), 140);
  EXPECT_GT(Screen().ScreenPos(*dialog_->Item(ui::kIdOk)).x(), 350 + 153);
  EXPECT_EQ(Keypad()->windowTitle(), QStringLiteral("数値入力"));
  EXPECT_FALSE(Keypad()->Template().flags & ui::dialog::kCloseBox);
  // The owner's focus stays where it is while the keypad is tapped.
  EXPECT_EQ(FocusedId(*dialog_), ui::kIdOk);
  PressDigit(4);
  EXPECT_EQ(FocusedId(*dialog_), ui::kIdOk);
  // Enter and Esc in the keypad do not close it: only its owner does.
  Keypad()->Command(ui::kIdOk);
  Keypad()->Command(ui::kIdCancel);
  EXPECT_TRUE(Keypad()->isVisible());
  EXPECT_FALSE(Keypad()->Ended());
}

// On a screen too narrow for that place the keypad stays within the work area.
TEST_F(KeypadTest, StaysOnANarrowScreen) {
  dialog_.reset();
  MakeScreen({320, 240});
  CDeviceDefaultsDlg narrow(Screen(), messages_);
  ASSERT_TRUE(narrow.Create());
  narrow.show();
  ASSERT_NE(narrow.Keypad().Keypad(), nullptr);
  EXPECT_EQ(WindowOf(*narrow.Keypad().Keypad()), QRect(320 - 153, 0, 153, 140));
}

// Where the screen leaves room beside its owner, the keypad stands there, at
// its left, and covers none of the owner's window.
TEST_F(KeypadTest, StandsBesideItsOwnerWhereTheScreenLeavesRoom) {
  dialog_.reset();
  MakeScreen({800, 480});
  CDeviceDefaultsDlg wide(Screen(), messages_);
  ASSERT_TRUE(wide.Create());
  wide.show();
  ASSERT_NE(wide.Keypad().Keypad(), nullptr);
  const QRect owner = WindowOf(wide);
  EXPECT_EQ(owner, QRect(800 - 490, 0, 490, 203));
  EXPECT_EQ(WindowOf(*wide.Keypad().Keypad()), QRect(800 - 490 - 153, 0, 153, 140));
}

TEST_F(KeypadTest, DigitsPointAndMinusReplaceTheSelectionOfTheTarget) {
  Allowance()->setText(QStringLiteral("123"));
  Allowance()->setSelection(1, 1);
  Press(CNumericKeypadDlg::kMinus);
  EXPECT_EQ(Allowance()->text(), QStringLiteral("1-3"));
  Allowance()->setCursorPosition(3);
  Press(CNumericKeypadDlg::kPoint);
  for (int digit : {9, 0}) PressDigit(digit);
  EXPECT_EQ(Allowance()->text(), QStringLiteral("1-3.90"));
  // Typed by the keypad, the text passes no filter and no check yet.
  EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(KeypadTest, DeleteRemovesTheSelectionOrElseTheLastCharacter) {
  struct Case {
    const char* text;
    int start;
    int length;  // 0: only a caret at `start`
    const char* after;
  } cases[] = {
      {"123", 1, 0, "12"},  // the caret in the middle: still the last one goes
      {"123", 3, 0, "12"}, {"123", 0, 0, "12"}, {"123", 1, 1, "13"},  // the 2 selected
      {"123", 0, 3, ""},   {"", 0, 0, ""},
  };
  for (const Case& c : cases) {
    Allowance()->setText(QString::fromUtf8(c.text));
    if (c.length > 0) {
      Allowance()->setSelection(c.start, c.length);
    } else {
      Allowance()->setCursorPosition(c.start);
    }
    Press(CNumericKeypadDlg::kDelete);
    EXPECT_EQ(Allowance()->text(), QString::fromUtf8(c.after)) << c.text << " " << c.start;
  }
  EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(KeypadTest, ADigitGoesIntoTheTargetWhileARadioButtonHasTheFocus) {
  Allowance()->setText(QStringLiteral("1"));
  Allowance()->setCursorPosition(1);
  Click(*dialog_, 1013);  // "不可" of 回転
  ASSERT_EQ(FocusedId(*dialog_), 1013);
  PressDigit(5);
  EXPECT_EQ(Allowance()->text(), QStringLiteral("15"));
}

TEST_F(KeypadTest, ConfirmMovesTheOwnersFocusOnAndLeavesNoTarget) {
  Allowance()->setText(QStringLiteral("2"));
  Press(CNumericKeypadDlg::kConfirm);
  // The next tab stop after the allowance is the first radio button.
  EXPECT_EQ(FocusedId(*dialog_), CDeviceDefaultsDlg::kRotation);
  EXPECT_EQ(Keypad()->Target(), nullptr);
  for (int id : {CNumericKeypadDlg::DigitId(7), CNumericKeypadDlg::kDelete,
                 CNumericKeypadDlg::kConfirm, CNumericKeypadDlg::kPoint})
    Press(id);
  EXPECT_EQ(messages_.beeps, 4);
  EXPECT_EQ(Allowance()->text(), QStringLiteral("2"));
}

}  // namespace
}  // namespace vantrel::handheld
