/*
 * Works in the allocation parameter dialog and the default value dialog as a user would, with
 * clicks and keys, and checks what reaches the document's settings. Each fixture has an `Edit`
 * method that registers the work for the modal dialog, triggers the command and then presses OK or
 * Cancel. Values travel from the edit field to the list or control, from there to the settings on
 * OK, and to storage, which `Restart` proves by reading them back. Refused input has to leave the
 * settings as they were and put the user back in the field.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/DefaultValuesDlg.h"
#include "desktop/ParameterDlg.h"
#include "framework/ReportList.h"

namespace vantrel::desktop {
namespace {

namespace C = CommandId;

// Row numbers in the parameter list. They depend on the order of the parameters there and must
// follow any change of it.
constexpr int kThicknessMargin = 0;
constexpr int kMaxDivisions = 4;
constexpr int kTolerance = 14;
constexpr int kDensity = 15;
constexpr int kKerf = 16;

// Clicks a row of a report list, as the mouse would.
void ClickRow(ui::CReportList& list, int row) {
  // The rectangle is in viewport coordinates, so the click has to be sent to the viewport and not
  // to the list itself.
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}

// Replaces a field's text by typing, key by key.
void Retype(QLineEdit* field, const QString& text) {
  // Typing sends real key events, so the field's filter and length limit apply as they do for a
  // user; setting the text from code could pass them by.
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  test::TypeInto(field, text);
}

class ParameterCommand : public test::ShellFixture {
 protected:
  void SetUp() override { Start(); }

  // Runs the parameter dialog: `act` works in it, then "OK" or "ｷｬﾝｾﾙ" ends it.
  void Edit(std::function<void(CParameterDlg&)> act, bool confirm = true) {
    // Capturing by reference works because the trigger below does not return before the dialog has
    // ended, so `act` and `confirm` are still alive when the handler runs.
    test::WhenModal<CParameterDlg>([&](CParameterDlg& dialog) {
      act(dialog);
      // Pressed even if `act` returned early from a failed ASSERT, so the dialog does not stay
      // open.
      QTest::mouseClick(dialog.Control<QPushButton>(confirm ? ui::kIdOk : ui::kIdCancel),
                        Qt::LeftButton);
    });
    Frame().Action(C::AllocateParams)->trigger();
  }

  // Clicks a parameter's row, types a value and presses "設定".
  static void Set(CParameterDlg& dialog, int row, const QString& typed) {
    // The click decides which parameter the set button will write, so it must come before the
    // typing; it also refills the field.
    ClickRow(*dialog.List(), row);
    Retype(dialog.Control<QLineEdit>(CParameterDlg::kValueEdit), typed);
    QTest::mouseClick(dialog.Control<QPushButton>(CParameterDlg::kSet), Qt::LeftButton);
  }

  static QString Shown(CParameterDlg& dialog, int row) {
    // Reads the list cell, which may differ from the document until OK is pressed.
    return dialog.List()->ItemText(row, CParameterDlg::kValueColumn);
  }
};

TEST_F(ParameterCommand, ShowsEveryParameterInItsFormatAndAClickFillsTheEditArea) {
  Edit([](CParameterDlg& dialog) {
    ui::CReportList& list = *dialog.List();
    ASSERT_EQ(list.RowCount(), 25);
    ASSERT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.Column(0).header, QStringLiteral("パラメータ名"));
    EXPECT_EQ(list.Column(1).alignment, Qt::AlignRight);
    EXPECT_EQ((std::vector<int>{list.ColumnWidth(0), list.ColumnWidth(1), list.ColumnWidth(2)}),
              (std::vector<int>{175, 65, 60}));
    EXPECT_EQ(list.ItemText(kDensity, 0), QStringLiteral("密度"));
    EXPECT_EQ(list.ItemText(kDensity, 2), QStringLiteral("g/㎝3"));
    EXPECT_EQ(list.ItemText(kTolerance, 2), QStringLiteral("%"));
    EXPECT_EQ(list.ItemText(10, 2), QString());
    // The list pads some numbers to six characters, as in "  7.84", while others such as "1.5" and
    // "3" stand unpadded.
    EXPECT_EQ(Shown(dialog, kDensity), QStringLiteral("  7.84"));
    EXPECT_EQ(Shown(dialog, kTolerance), QStringLiteral("1.5"));
    EXPECT_EQ(Shown(dialog, kMaxDivisions), QStringLiteral("3"));
    EXPECT_EQ(Shown(dialog, 20), QStringLiteral("10000.0"));
    EXPECT_EQ(dialog.Control<QLabel>(CParameterDlg::kNameText)->text(), QString());

    ClickRow(list, kDensity);
    auto* value = dialog.Control<QLineEdit>(CParameterDlg::kValueEdit);
    EXPECT_EQ(dialog.Control<QLabel>(CParameterDlg::kNameText)->text(), QStringLiteral("密度"));
    // The edit field gets the same number without the padding.
    EXPECT_EQ(value->text(), QStringLiteral("7.84"));
    EXPECT_EQ(dialog.focusWidget(), value);
    // The whole text is selected, so typing at once replaces the old value.
    EXPECT_EQ(value->selectedText(), QStringLiteral("7.84"));
    EXPECT_TRUE(list.FullRowSelect());

    // A click that leaves no row selected empties the edit area.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualRect(list.model()->index(kDensity, 0)).center());
    EXPECT_EQ(list.FirstSelectedRow(), -1);
    EXPECT_EQ(value->text(), QString());
    EXPECT_EQ(dialog.Control<QLabel>(CParameterDlg::kNameText)->text(), QString());
  });
  // OK without a set value writes nothing, so the settings still equal the built-in defaults.
  EXPECT_EQ(Doc().Settings().params, AllocationParams());
}

TEST_F(ParameterCommand, ASetTextShowsAsTypedUntilOkAndInItsFormatNextTime) {
  Edit([](CParameterDlg& dialog) {
    Set(dialog, kThicknessMargin, "5");
    // The list shows the typed "5" and not "   5.0"; formatting waits until the dialog is opened
    // again.
    EXPECT_EQ(Shown(dialog, kThicknessMargin), QStringLiteral("5"));
    Set(dialog, kKerf, "2.25");
    Set(dialog, kMaxDivisions, "12");
  });
  EXPECT_EQ(Doc().Settings().params.thicknessMargin, 5.0f);
  // 2.25 is stored in full although the list will show 2.2, so the shown text must not be read
  // back as the value.
  EXPECT_EQ(Doc().Settings().params.kerf, 2.25f);
  EXPECT_EQ(Doc().Settings().params.maxDivisions, 12);
  // Opened just to look, and cancelled, so this visit cannot change the values checked after the
  // restart.
  Edit(
      [](CParameterDlg& dialog) {
        EXPECT_EQ(Shown(dialog, kThicknessMargin), QStringLiteral("   5.0"));
        EXPECT_EQ(Shown(dialog, kKerf), QStringLiteral("   2.2"));  // the format rounds to even
      },
      false);
  // Stored at the end, and read at the next start.
  Restart();
  EXPECT_EQ(Doc().Settings().params.kerf, 2.25f);
  EXPECT_EQ(Doc().Settings().params.maxDivisions, 12);
}

// A typed text that would be read as another number than it shows, or as
// none, is refused where it was typed, with the field's message.
TEST_F(ParameterCommand, RefusesTextsThatWouldBeReadAsAnotherNumber) {
  struct Case {
    int row;
    const char* typed;
    const char* message;  // nullptr: accepted
  };
  // Refused cases come first: until a value is accepted the settings must equal the defaults,
  // which the check at the end of the loop relies on. Both dialogs' worth of rules meet here
  // through the row, an integer for `kMaxDivisions` and a decimal number for `kKerf`.
  const Case cases[] = {
      {kMaxDivisions, "010", "整数を入力してください。"},  // octal 8
      {kMaxDivisions, "08", "整数を入力してください。"},   // octal, stops at 8: 0
      {kMaxDivisions, "-010", "整数を入力してください。"},
      {kMaxDivisions, "1.5", "整数を入力してください。"},
      {kMaxDivisions, "-", "整数を入力してください。"},
      {kMaxDivisions, "", "整数を入力してください。"},
      {kKerf, "1.2.3", "数字を入力してください。"},
      {kKerf, "-", "数字を入力してください。"},
      {kKerf, ".", "数字を入力してください。"},
      {kKerf, "", "数字を入力してください。"},
      {kKerf, "2-", "数字を入力してください。"},
      {kMaxDivisions, "0", nullptr},
      {kMaxDivisions, "-2", nullptr},
      {kKerf, ".5", nullptr},
      {kKerf, "-0.5", nullptr},
      {kKerf, "7.", nullptr},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one message, so those of the case before must go.
    messages.shown.clear();
    Edit([&](CParameterDlg& dialog) {
      // The row's text before the attempt, to prove that a refusal leaves it alone.
      const QString before = Shown(dialog, c.row);
      Set(dialog, c.row, QString::fromLatin1(c.typed));
      auto* value = dialog.Control<QLineEdit>(CParameterDlg::kValueEdit);
      if (c.message == nullptr) {
        EXPECT_TRUE(messages.shown.empty()) << c.typed;
        EXPECT_EQ(Shown(dialog, c.row), QString::fromLatin1(c.typed));
        // Leaves just this lambda; `Edit` still presses OK, which carries the accepted value into
        // the settings.
        return;
      }
      ASSERT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.typed;
      EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Exclamation);
      // The box belongs to the dialog and not to the main window, so it appears over the field
      // being corrected.
      EXPECT_EQ(messages.shown[0].owner, ui::OwnerHandle(&dialog));
      EXPECT_EQ(Shown(dialog, c.row), before) << c.typed;
      EXPECT_EQ(dialog.focusWidget(), value);
      // The refused text stays in the field, fully selected and ready to be overtyped.
      EXPECT_EQ(value->selectedText(), value->text());
    });
    if (c.message != nullptr) {
      EXPECT_EQ(Doc().Settings().params, AllocationParams()) << c.typed;
    }
  }
  // The accepted ones were read as they show.
  EXPECT_EQ(Doc().Settings().params.maxDivisions, -2);
  EXPECT_EQ(Doc().Settings().params.kerf, 7.0f);
}

TEST_F(ParameterCommand, SetWithoutARowAndCancelChangeNothing) {
  // A value other than the default 7.84, so that falling back to the defaults would be noticed.
  Doc().Settings().params.density = 7.8f;
  const AllocationParams before = Doc().Settings().params;
  Edit([](CParameterDlg& dialog) {
    // No row has been clicked, so the set button has no parameter to write the "9" to.
    Retype(dialog.Control<QLineEdit>(CParameterDlg::kValueEdit), "9");
    QTest::mouseClick(dialog.Control<QPushButton>(CParameterDlg::kSet), Qt::LeftButton);
    for (int row = 0; row < 25; ++row) EXPECT_NE(Shown(dialog, row), QStringLiteral("9"));
  });
  EXPECT_EQ(Doc().Settings().params, before);

  // The value is set in the list and then dropped by Cancel, which shows that setting alone does
  // not touch the document.
  Edit([](CParameterDlg& dialog) { Set(dialog, kDensity, "1"); }, false);
  EXPECT_EQ(Doc().Settings().params, before);
  EXPECT_TRUE(messages.shown.empty());
}

// The edit area follows the selection however it moves, so "設定" writes the
// parameter whose name it shows and no other.
TEST_F(ParameterCommand, ARowChosenWithTheKeyboardFillsTheEditAreaAsAClickDoes) {
  const AllocationParams before = Doc().Settings().params;
  Edit([](CParameterDlg& dialog) {
    ui::CReportList& list = *dialog.List();
    auto* value = dialog.Control<QLineEdit>(CParameterDlg::kValueEdit);
    auto* name = dialog.Control<QLabel>(CParameterDlg::kNameText);
    const QString kerf = Shown(dialog, kKerf);
    // Begins with a click on row 16, so the edit area holds a parameter that the later steps must
    // leave untouched.
    ClickRow(list, kKerf);
    ASSERT_EQ(name->text(), QStringLiteral("切りしろ"));
    ASSERT_EQ(dialog.focusWidget(), value);
    // Shift+Tab leads from the field back to the list.
    QTest::keyClick(value, Qt::Key_Backtab);
    ASSERT_EQ(dialog.focusWidget(), &list);
    // Up moves from row 16 to row 15 without a click, and the edit area has to change with it.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.FirstSelectedRow(), kDensity);
    EXPECT_EQ(name->text(), QStringLiteral("密度"));
    EXPECT_EQ(value->text(), QStringLiteral("7.84"));
    // The focus stays in the list while the keyboard walks it.
    EXPECT_EQ(dialog.focusWidget(), &list);
    Retype(value, "2.5");
    QTest::mouseClick(dialog.Control<QPushButton>(CParameterDlg::kSet), Qt::LeftButton);
    EXPECT_EQ(Shown(dialog, kDensity), QStringLiteral("2.5"));
    // If the edit area still pointed at the clicked row, the 2.5 would land here.
    EXPECT_EQ(Shown(dialog, kKerf), kerf);
  });
  // Compares the whole set, so a change to any other parameter fails too.
  AllocationParams expected = before;
  expected.density = 2.5f;
  EXPECT_EQ(Doc().Settings().params, expected);
}

TEST_F(ParameterCommand, TheValueFieldTakesSevenCharactersOfDigitsPointAndMinus) {
  Edit([this](CParameterDlg& dialog) {
    ClickRow(*dialog.List(), kDensity);
    auto* value = dialog.Control<QLineEdit>(CParameterDlg::kValueEdit);
    // The letter is refused and the rest stops after seven characters: 12, then 34567, while 8 and
    // 9 no longer fit.
    Retype(value, "12a3456789");
    EXPECT_EQ(value->text(), QStringLiteral("1234567"));
    EXPECT_GE(messages.beeps, 1);
  });
}

class DefaultsCommand : public test::ShellFixture {
 protected:
  void SetUp() override { Start(); }

  // Runs the default-value dialog: `act` works in it, then "OK" or "ｷｬﾝｾﾙ".
  void Edit(std::function<void(CDefaultValuesDlg&)> act, bool confirm = true) {
    test::WhenModal<CDefaultValuesDlg>([&](CDefaultValuesDlg& dialog) {
      act(dialog);
      // A test may have pressed OK already. After a refusal this is a second attempt and may bring
      // a further message, so messages are compared inside `act`.
      QTest::mouseClick(dialog.Control<QPushButton>(confirm ? ui::kIdOk : ui::kIdCancel),
                        Qt::LeftButton);
      // A refused "OK" leaves the dialog open: end it.
      if (!dialog.Ended()) dialog.Command(ui::kIdCancel);
    });
    Frame().Action(C::AllocateDefaults)->trigger();
  }
};

TEST_F(DefaultsCommand, OpensWithTheDocumentsValuesAndOkTakesTheNewOnes) {
  // Both choices are the opposite of what the test will pick, so each click has to make a real
  // change.
  Doc().Settings().inputDefaults = {1.5f, Choice::NotAllowed, Choice::Allowed};
  Edit([](CDefaultValuesDlg& dialog) {
    auto* allowance = dialog.Control<QLineEdit>(CDefaultValuesDlg::kAllowanceEdit);
    EXPECT_EQ(allowance->text(), QStringLiteral("1.5"));
    // The button for "not allowed" has the id that follows the one for "allowed".
    EXPECT_TRUE(dialog.Control<QRadioButton>(CDefaultValuesDlg::kRotationAllowed + 1)->isChecked());
    EXPECT_TRUE(dialog.Control<QRadioButton>(CDefaultValuesDlg::kDivisionAllowed)->isChecked());
    Retype(allowance, "-2.5");
    // Clicks near the left edge, where the mark is, because the widget may be wider than the part
    // that reacts to the mouse.
    QTest::mouseClick(dialog.Control<QRadioButton>(CDefaultValuesDlg::kRotationAllowed),
                      Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(dialog.Control<QRadioButton>(CDefaultValuesDlg::kDivisionAllowed + 1),
                      Qt::LeftButton, {}, QPoint(4, 4));
  });
  EXPECT_EQ(Doc().Settings().inputDefaults,
            (InputDefaults{-2.5f, Choice::Allowed, Choice::NotAllowed}));

  Edit(
      [](CDefaultValuesDlg& dialog) {
        // Typed and then cancelled; the -2.5 from before has to remain.
        Retype(dialog.Control<QLineEdit>(CDefaultValuesDlg::kAllowanceEdit), "3");
      },
      false);
  EXPECT_EQ(Doc().Settings().inputDefaults.machiningAllowance, -2.5f);
  Restart();
  EXPECT_EQ(Doc().Settings().inputDefaults,
            (InputDefaults{-2.5f, Choice::Allowed, Choice::NotAllowed}));
}

TEST_F(DefaultsCommand, RefusesAnAllowanceThatIsNoNumberOrOutOfRange) {
  struct Case {
    const char* typed;
    const char* message;  // nullptr: accepted
  };
  // Both limits belong to the range. As a float, 99.9 is about 99.9000015, a little above the
  // double 99.9, so the accepted limits also guard against comparing the two types carelessly.
  const Case cases[] = {
      {"", "数字を入力してください。"},
      {"-", "数字を入力してください。"},
      {"1.2.3", "数字を入力してください。"},
      {"100", "-99.9 から 99.9 までの数字を入力してください。"},
      {"-99.95", "-99.9 から 99.9 までの数字を入力してください。"},
      {"-99.9", nullptr},
      {"99.9", nullptr},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    // Back to the defaults, so a value accepted in one case cannot pass for the result of the
    // next.
    Doc().Settings().inputDefaults = {};
    Edit([&](CDefaultValuesDlg& dialog) {
      Retype(dialog.Control<QLineEdit>(CDefaultValuesDlg::kAllowanceEdit),
             QString::fromLatin1(c.typed));
      // Pressed here rather than left to `Edit`, so the lambda can see whether the dialog ended or
      // stayed open.
      QTest::mouseClick(dialog.Control<QPushButton>(ui::kIdOk), Qt::LeftButton);
      if (c.message == nullptr) {
        EXPECT_TRUE(dialog.Ended()) << c.typed;
        return;
      }
      EXPECT_FALSE(dialog.Ended()) << c.typed;
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.typed;
      EXPECT_EQ(dialog.focusWidget(), dialog.Control<QLineEdit>(CDefaultValuesDlg::kAllowanceEdit));
    });
    // A refused text leaves the default 0.0. For an accepted one, `std::stof` yields the nearest
    // float to the typed number, so an exact comparison is sound.
    const float expected = c.message ? 0.0f : std::stof(c.typed);
    EXPECT_EQ(Doc().Settings().inputDefaults.machiningAllowance, expected) << c.typed;
  }
}

}  // namespace
}  // namespace vantrel::desktop
