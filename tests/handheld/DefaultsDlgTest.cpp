// The defaults dialog of the handheld, driven through its widgets.
#include "handheld/DeviceDefaultsDlg.h"

#include <QFontMetrics>
#include <QRadioButton>

#include "ScreenFixture.h"
#include "handheld/NumericKeypadDlg.h"

namespace vantrel::handheld {
namespace {

using D = CDeviceDefaultsDlg;

class DefaultsDlgTest : public test::ScreenFixture {
 protected:
  // Runs the dialog as the main dialog does, with `act` as the user.
  InputDefaults Edit(InputDefaults defaults, std::function<void(D&)> act) {
    WhenModal<D>(act);
    EditDefaultsOnDevice(defaults, Screen(), messages_);
    return defaults;
  }
  static QLineEdit* Allowance(const D& dialog) { return Field(dialog, D::kAllowance); }
};

TEST_F(DefaultsDlgTest, OpensInTheCornerWithTheKeypadOnTheAllowance) {
  InputDefaults start;
  start.machiningAllowance = 2.5f;
  start.equalDivision = Choice::NotAllowed;
  Edit(start, [this](D& dialog) {
    // 217 by 91 dialog units, with its frame, in the top right corner.
    EXPECT_EQ(WindowOf(dialog), QRect(640 - 490, 0, 490, 203));
    EXPECT_EQ(Allowance(dialog)->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(dialog.Control<QRadioButton>(D::kRotation)->isChecked());
    EXPECT_TRUE(dialog.Control<QRadioButton>(1015)->isChecked());
    EXPECT_EQ(FocusedId(dialog), ui::kIdOk);
    ASSERT_NE(dialog.Keypad().Keypad(), nullptr);
    EXPECT_EQ(dialog.Keypad().Keypad()->Target(), Allowance(dialog));
    dialog.Command(ui::kIdCancel);
  });
}

// On a screen narrower than the dialog the window starts at the work area's
// left edge, so its caption and fields are on the screen.
TEST_F(DefaultsDlgTest, OnANarrowScreenOpensAtTheLeftEdge) {
  MakeScreen({320, 240});
  Edit({}, [this](D& dialog) {
    EXPECT_EQ(WindowOf(dialog), QRect(0, 0, 490, 203));
    dialog.Command(ui::kIdCancel);
  });
}

TEST_F(DefaultsDlgTest, RunTakesTheValuesAndBackKeepsThePrevious) {
  InputDefaults start;
  start.machiningAllowance = 1.0f;
  const InputDefaults changed = Edit(start, [](D& dialog) {
    CNumericKeypadDlg& keypad = *dialog.Keypad().Keypad();
    Click(keypad, CNumericKeypadDlg::kDelete);
    Click(keypad, CNumericKeypadDlg::kMinus);
    Click(keypad, CNumericKeypadDlg::DigitId(3));
    Click(dialog, 1013);
    Click(dialog, ui::kIdOk);
  });
  EXPECT_FLOAT_EQ(changed.machiningAllowance, -3.0f);
  EXPECT_EQ(changed.rotation, Choice::NotAllowed);
  EXPECT_EQ(changed.equalDivision, Choice::Allowed);

  const InputDefaults kept = Edit(start, [](D& dialog) {
    Allowance(dialog)->setText(QStringLiteral("7"));
    Click(dialog, 1015);
    Click(dialog, ui::kIdCancel);
  });
  EXPECT_EQ(kept, start);
}

// A choice is taken by a tap anywhere in its button's rectangle, also right
// of its text, where a pen easily lands.
TEST_F(DefaultsDlgTest, AChoiceIsTakenByATapAnywhereInItsRow) {
  const InputDefaults changed = Edit({}, [](D& dialog) {
    auto* notAllowed = dialog.Control<QRadioButton>(1013);
    const QFontMetrics metrics(notAllowed->font());
    const QPoint beside(notAllowed->width() - 2, notAllowed->height() / 2);
    ASSERT_GT(beside.x(), metrics.horizontalAdvance(notAllowed->text()) + 24);
    QTest::mouseClick(notAllowed, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_TRUE(notAllowed->isChecked());
    EXPECT_FALSE(dialog.Control<QRadioButton>(D::kRotation)->isChecked());
    Click(dialog, ui::kIdOk);
  });
  EXPECT_EQ(changed.rotation, Choice::NotAllowed);
}

TEST_F(DefaultsDlgTest, AnAllowanceOutOfRangeOrNoNumberKeepsTheDialogOpen) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"100", "-99.9 から 99.9 までの数値を入力してください。"},
      {"1-2", "数値を入力してください。"},
      {"", "数値を入力してください。"},
  };
  for (const Case& c : cases) {
    messages_.shown.clear();
    Edit({}, [&](D& dialog) {
      Allowance(dialog)->setText(QString::fromUtf8(c.text));
      Click(dialog, ui::kIdOk);
      EXPECT_FALSE(dialog.Ended()) << c.text;
      EXPECT_EQ(FocusedId(dialog), D::kAllowance) << c.text;
      EXPECT_NE(dialog.Keypad().Keypad(), nullptr) << c.text;
      dialog.Command(ui::kIdCancel);
    });
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message}) << c.text;
  }
}

// After "確定" has moved the focus on, a tap on the allowance field aims the
// keypad at it again, as the other input dialogs do.
TEST_F(DefaultsDlgTest, TheAllowanceTakesTheKeypadBackWhenItGetsTheFocus) {
  const InputDefaults changed = Edit({}, [this](D& dialog) {
    CNumericKeypadDlg& keypad = *dialog.Keypad().Keypad();
    Click(keypad, CNumericKeypadDlg::kConfirm);
    EXPECT_EQ(keypad.Target(), nullptr);
    EXPECT_EQ(FocusedId(dialog), D::kRotation);
    Click(keypad, CNumericKeypadDlg::DigitId(4));
    EXPECT_EQ(messages_.beeps, 1);

    Click(dialog, D::kAllowance);
    EXPECT_EQ(keypad.Target(), Allowance(dialog));
    Allowance(dialog)->selectAll();
    Click(keypad, CNumericKeypadDlg::DigitId(4));
    Click(dialog, ui::kIdOk);
  });
  EXPECT_FLOAT_EQ(changed.machiningAllowance, 4.0f);
}

}  // namespace
}  // namespace vantrel::handheld
