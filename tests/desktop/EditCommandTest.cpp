/*
 * Drives the edit commands of the desktop window as a user would: choose a menu action, fill in
 * the material dialog, use the clipboard, undo. Each test starts the shell on a master file
 * written for it, runs commands through Run, and checks the document's records, the view's
 * selection and the recorded messages and beeps. A command that opens the dialog does not return
 * until the dialog closes, so the test hands its steps to WhenModal before calling Run. A second
 * fixture repeats adding and pasting in a list too long for its window.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/MaterialDlg.h"

namespace vantrel::desktop {
namespace {

using test::Row;
using test::TypeInto;
namespace C = CommandId;

// Everything is selected first because del() removes only one character when nothing is selected.
// The new text is then typed into an empty edit.
void Replace(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  edit->del();
  TypeInto(edit, text);
}

void Click(CMaterialDlg& dialog, int id) {
  QTest::mouseClick(dialog.Control<QPushButton>(id), Qt::LeftButton);
}

QLineEdit* Edit(CMaterialDlg& dialog, int id) { return dialog.Control<QLineEdit>(id); }

// Rows 0 to 5.
class EditCommand : public test::ShellFixture {
 protected:
  // A, B, D and E are plates, C is a round bar whose thickness equals its width, and F has shape
  // 4, which the dialog's shape list does not offer. The tests address the rows by these
  // positions.
  void SetUp() override {
    const auto master =
        WriteMaster("m.csv", {Row("A", "SS400", 3, 1, 10), Row("B", "SS400", 3, 2, 20),
                              Row("C", "S45C", 1, 30, 30), Row("D", "SS400", 3, 4, 40),
                              Row("E", "SS400", 3, 5, 50), Row("F", "SUS304", 4, 0, 60)});
    Start({QString::fromStdString(master.string())});
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // with a shell that did not start.
    ASSERT_TRUE(started);
    // The clipboard belongs to the whole application, so text copied by an earlier test would
    // otherwise still be there.
    QGuiApplication::clipboard()->clear();
  }
  // The actions are refreshed first because trigger() does nothing on a disabled action. A command
  // that the current state greys out is thus not run, just as in the menu.
  void Run(int id) {
    Frame().UpdateCommandUI();
    Frame().Action(id)->trigger();
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const MaterialRecord& r : Doc().Records()) codes.emplace_back(test::Utf8(r.productCode));
    return codes;
  }
};

// Continuous add stores a record and leaves the dialog open with its fields filled. Only the code
// is retyped for N2 and N3, so they take grade, shape and thickness from N1. Each record is a
// separate undo step, whether it was added by continuous add or by the closing button.
TEST_F(EditCommand, AddDialogAndContinuousAddNeedOneUndoPerRecord) {
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("商品ｺｰﾄﾞの追加"));
    EXPECT_EQ(dialog.Control<QPushButton>(ui::kIdOk)->text(), QStringLiteral("追加"));
    EXPECT_EQ(dialog.Control<QComboBox>(CMaterialDlg::kShapeList)->currentText(),
              QStringLiteral("板"));
    EXPECT_EQ(Edit(dialog, CMaterialDlg::kWidthEdit)->text(), QString());  // zero shows empty
    TypeInto(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N1"));
    TypeInto(dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->lineEdit(),
             QStringLiteral("sus316"));
    // The grade was typed in lower case; the field turns it into capitals while typing.
    EXPECT_EQ(dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->currentText(),
              QStringLiteral("SUS316"));
    TypeInto(Edit(dialog, CMaterialDlg::kThicknessEdit), QStringLiteral("6"));
    Click(dialog, CMaterialDlg::kContinuousAdd);
    Replace(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N2"));
    Click(dialog, CMaterialDlg::kContinuousAdd);
    EXPECT_FALSE(dialog.Ended());
    // A grade not known before is offered in the open dialog's list as soon as its first record
    // has been added.
    EXPECT_GE(dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->findText("SUS316"), 0);
    Replace(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N3"));
    Click(dialog, ui::kIdOk);
  });
  Run(C::InsertProductCode);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "N1", "N2", "N3"}));
  // The width was never filled in: an empty number field is stored as 0.
  EXPECT_EQ(Doc().Record(8), Row("N3", "SUS316", 3, 6, 0));
  EXPECT_TRUE(Doc().GradeList().Contains("SUS316"));
  EXPECT_TRUE(View().IsRowVisible(8));
  for (const char* last : {"N2", "N1", "F"}) {
    Run(C::EditUndo);
    EXPECT_EQ(Codes().back(), last);
  }
  EXPECT_FALSE(Doc().Modified());  // back to the file as opened
}

// The checks run in a fixed order, code, then grade, then the numbers, and stop at the first that
// fails. The first click finds everything empty but warns about the code alone.
TEST_F(EditCommand, ConfirmingWarnsInOrderAndKeepsTheDialogOpen) {
  std::vector<std::string> warned;
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    Click(dialog, ui::kIdOk);
    TypeInto(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N"));
    Click(dialog, ui::kIdOk);
    // Above the upper limit of 999.9, so with the code and the grade now given the third click
    // fails on the number.
    TypeInto(Edit(dialog, CMaterialDlg::kWidthEdit), QStringLiteral("1000"));
    TypeInto(dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->lineEdit(),
             QStringLiteral("SS400"));
    Click(dialog, ui::kIdOk);
    EXPECT_FALSE(dialog.Ended());
    // The thickness was left empty; the refused confirmation has filled in the 0 it stands for.
    EXPECT_EQ(Edit(dialog, CMaterialDlg::kThicknessEdit)->text(), QStringLiteral("0"));
    Click(dialog, ui::kIdCancel);
  });
  Run(C::InsertProductCode);
  // ASSERT, because the lines below index the three messages.
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, "商品コードを指定してください");
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Exclamation);
  EXPECT_EQ(messages.shown[1].text, "鋼種を選択してください");
  EXPECT_EQ(messages.shown[2].text, "-1 から 999.9 までの数字を入力してください。");
  EXPECT_EQ(Doc().RecordCount(), 6u);
}

// Rows 0, 1 and 3 share grade and shape but differ in code, thickness and width. The dialog closes
// the code and the thickness, and confirming writes the new grade to all three rows while each
// keeps its own other values.
TEST_F(EditCommand, ModifyOfThreeRowsSetsTheCommonFieldsAndUndoRestoresThem) {
  View().SelectRows({0, 1, 3});
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("商品ｺｰﾄﾞの修正"));
    EXPECT_EQ(dialog.Control<QPushButton>(ui::kIdOk)->text(), QStringLiteral("修正"));
    EXPECT_FALSE(dialog.Item(CMaterialDlg::kContinuousAdd)->isEnabled());
    EXPECT_FALSE(dialog.Item(CMaterialDlg::kCodeEdit)->isEnabled());
    EXPECT_FALSE(dialog.Item(CMaterialDlg::kThicknessEdit)->isEnabled());
    EXPECT_TRUE(dialog.Item(CMaterialDlg::kShapeList)->isEnabled());
    auto* grade = dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->lineEdit();
    EXPECT_EQ(grade->text(), QStringLiteral("SS400"));
    Replace(grade, QStringLiteral("SM490"));
    Click(dialog, ui::kIdOk);
  });
  Run(C::EditModify);
  for (const std::size_t row : {0u, 1u, 3u})
    EXPECT_EQ(test::Utf8(Doc().Record(row).grade), "SM490");
  // Comparing the whole record shows that code, thickness 2 and width 20 were not overwritten by
  // those of another selected row.
  EXPECT_EQ(Doc().Record(1), Row("B", "SM490", 3, 2, 20));
  EXPECT_FALSE(Doc().GradeList().Contains("SM490"));  // a modify adds no grade
  // Cleared so that the selection checked below can come only from the undo, which selects the
  // rows it restored.
  View().ClearRowSelection();
  Run(C::EditUndo);
  EXPECT_EQ(Doc().Record(3), Row("D", "SS400", 3, 4, 40));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 1, 3}));
}

// For a round bar the diameter is entered as the width, and the thickness is closed to typing. The
// record must keep both equal: 45 typed as width gives 45 and 45.
TEST_F(EditCommand, RoundBarDiameterIsCopiedIntoTheThickness) {
  View().SelectRows({2});
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    EXPECT_FALSE(dialog.Item(CMaterialDlg::kThicknessEdit)->isEnabled());
    auto* width = Edit(dialog, CMaterialDlg::kWidthEdit);
    Replace(width, QStringLiteral("45"));
    // The copy is made when the width edit loses the focus. Sending the event directly makes the
    // test independent of whether the window is active and holds the focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(width, &leaving);
    EXPECT_EQ(Edit(dialog, CMaterialDlg::kThicknessEdit)->text(), QStringLiteral("45"));
    Click(dialog, ui::kIdOk);
  });
  Run(C::EditModify);
  EXPECT_EQ(Doc().Record(2), Row("C", "S45C", 1, 45, 45));
}

TEST_F(EditCommand, PipeRecordNeedsAShapeChosenAndPlateEnablesTheThickness) {
  View().SelectRows({5});
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    auto* shape = dialog.Control<QComboBox>(CMaterialDlg::kShapeList);
    // Shape 4 has no entry in the list, so nothing is chosen, and confirming is refused until the
    // user picks a shape.
    EXPECT_EQ(shape->currentIndex(), -1);
    Click(dialog, ui::kIdOk);
    EXPECT_FALSE(dialog.Ended());
    shape->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the signal that updates the thickness field is emitted by hand.
    emit shape->activated(1);  // the drop-down closes on "角"
    EXPECT_FALSE(dialog.Item(CMaterialDlg::kThicknessEdit)->isEnabled());
    shape->setCurrentIndex(2);
    emit shape->activated(2);  // "板"
    EXPECT_TRUE(dialog.Item(CMaterialDlg::kThicknessEdit)->isEnabled());
    EXPECT_TRUE(dialog.Item(CMaterialDlg::kThicknessLabel)->isEnabled());
    Click(dialog, ui::kIdOk);
  });
  Run(C::EditModify);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"形状を選択してください"});
  // List position 2 was chosen, but what is stored is the shape code, which is one higher: 角 at
  // position 1 is shape 2, and 板 at position 2 is shape 3.
  EXPECT_EQ(Doc().Record(5).shape, ShapeCode::Plate);
}

// The two rows are not adjacent, so undo has to put each back in its own place. The clipboard gets
// one line per row, with fields parted by tabs, numbers with one decimal, and CR LF after the last
// line too.
TEST_F(EditCommand, CutOfRowsTwoAndFiveAndItsUndo) {
  View().SelectRows({2, 5});
  Run(C::EditCut);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "D", "E"}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("C\tS45C\t1\t30.0\t30.0\r\nF\tSUS304\t4\t0.0\t60.0\r\n"));
  EXPECT_TRUE(View().SelectedRows().empty());
  Run(C::EditUndo);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{2, 5}));
}

// A paste goes before the selected rows, and they stay selected, moving from 0 and 1 to 2 and 3.
// With no selection the block goes to the end: 8 rows become 10. Each paste is one undo step,
// however many rows it brought.
TEST_F(EditCommand, CopyThenPasteAppendsOrInsertsBeforeTheSelection) {
  View().SelectRows({0, 1});
  Run(C::EditCopy);
  Run(C::EditPaste);  // before row 0, which ends selected after the block
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{2, 3}));
  View().ClearRowSelection();
  Run(C::EditPaste);
  EXPECT_EQ(Codes().size(), 10u);
  EXPECT_EQ(Codes().back(), "B");
  EXPECT_TRUE(View().IsRowVisible(9));
  Run(C::EditUndo);
  Run(C::EditUndo);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
}

// Missing numbers become 0, and a line with an empty code is passed over while the others are
// still taken. A code of 25 characters, or one outside the code page, refuses the whole paste: in
// the fourth case the valid line before it is not added either.
TEST_F(EditCommand, PasteOfForeignText) {
  const struct {
    QString text;
    std::vector<MaterialRecord> added;  // empty: refused with the beep
  } cases[] = {
      {QStringLiteral("X\tSS400\n"), {Row("X", "SS400", 0, 0, 0)}},
      {QStringLiteral("\tSS400\t3\r\nY\tS45C\t1\t5\t5"), {Row("Y", "S45C", 1, 5, 5)}},
      {QStringLiteral("鋼材\t材質\t3\t1\t2\r\n"), {Row("鋼材", "材質", 3, 1, 2)}},
      {QStringLiteral("OK\tG\r\n") + QString(25, u'C') + QStringLiteral("\tG\r\n"), {}},
      {QStringLiteral("Ω😀\tG\r\n"), {}},  // not in the code page
      {QStringLiteral("\r\n\r\n"), {}},
  };
  for (const auto& c : cases) {
    const int beeps = messages.beeps;
    // The document is not reset between cases, so the count is taken anew each time. With the
    // selection cleared, the pasted rows start at exactly this index.
    const std::size_t before = Doc().RecordCount();
    QGuiApplication::clipboard()->setText(c.text);
    View().ClearRowSelection();
    Run(C::EditPaste);
    EXPECT_EQ(Doc().RecordCount(), before + c.added.size()) << c.text.toStdString();
    EXPECT_EQ(messages.beeps, beeps + (c.added.empty() ? 1 : 0)) << c.text.toStdString();
    for (std::size_t i = 0; i < c.added.size(); ++i)
      EXPECT_EQ(Doc().Record(before + i), c.added[i]);
  }
}

TEST_F(EditCommand, CommandsWithoutSelectionOrHistoryBeep) {
  View().ClearRowSelection();
  // These four stay enabled without a selection, so the action does reach the command, which
  // answers with a beep and changes nothing. With the undo below that makes five beeps.
  for (const int id : {C::EditModify, C::EditCut, C::EditCopy, C::EditDelete}) Run(id);
  View().OnUndo();  // the greyed menu item cannot run it; the command still guards itself
  EXPECT_EQ(messages.beeps, 5);
  EXPECT_EQ(Doc().RecordCount(), 6u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditCommand, DeleteAndSelectAllFromTheMenu) {
  Run(C::EditSelectAll);
  EXPECT_EQ(View().SelectedCount(), 6);
  // Replaces the selection of all six rows; otherwise the delete would empty the list.
  View().SelectRows({1});
  Run(C::EditDelete);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "C", "D", "E", "F"}));
  EXPECT_TRUE(Frame().Action(C::EditUndo)->isEnabled());
  Run(C::EditUndo);
  EXPECT_EQ(Codes().size(), 6u);
  EXPECT_FALSE(Doc().Modified());
  // Run refreshes the actions only before it triggers one, so the state after the last undo has to
  // be fetched here.
  Frame().UpdateCommandUI();
  EXPECT_FALSE(Frame().Action(C::EditUndo)->isEnabled());
}

TEST_F(EditCommand, DoubleClickOnARowRunsModify) {
  View().SelectRows({3});
  // Set from inside the dialog's steps. If no dialog opened, those steps would not run and the
  // flag would stay false.
  bool opened = false;
  test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
    opened = dialog.windowTitle() == QStringLiteral("商品ｺｰﾄﾞの修正");
    Click(dialog, ui::kIdCancel);
  });
  emit View().RowDoubleClicked(3);
  EXPECT_TRUE(opened);
}

// A list longer than its window: what is added or pasted is scrolled wholly
// into view, at small and large list fonts.
class EditCommandInALongList : public EditCommand {
 protected:
  // Takes the place of the base fixture's SetUp and does not call it, so the list holds R0 to R79
  // instead of A to F. The frame is given a small size and shown, since visible rows can be judged
  // only against a window with a real size.
  void SetUp() override {
    std::vector<MaterialRecord> rows;
    for (int i = 0; i < 80; ++i)
      rows.push_back(Row("R" + std::to_string(i), "SS400", 3, 1, static_cast<float>(i + 1)));
    Start({QString::fromStdString(WriteMaster("long.csv", rows).string())});
    ASSERT_TRUE(started);
    Frame().resize(640, 400);
    Frame().show();
    QGuiApplication::clipboard()->clear();
  }
  // The answer must be queued before the command runs, because the command asks for a font at
  // once. The pending events are then processed so that the list is laid out with the new row
  // height before anything is measured.
  void UseFont(int points) {
    QFont chosen(QStringLiteral("IPAPGothic"));
    chosen.setPointSize(points);
    fonts.answers.push_back(chosen);
    Run(C::ViewFont);
    QApplication::processEvents();
  }
};

TEST_F(EditCommandInALongList, AddedAndPastedRowsAreScrolledWhollyIntoView) {
  // All sizes work on the same document. Each round adds two records and pastes three, so the list
  // grows from 80 to 85, 90 and 95 rows, and the last row is looked up anew each time.
  for (const int points : {8, 12, 24}) {
    UseFont(points);
    // Back to the top, so that the last row is out of view and only the command itself can bring
    // it in.
    View().EnsureVisible(0);
    test::WhenModal<CMaterialDlg>([&](CMaterialDlg& dialog) {
      TypeInto(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N1"));
      TypeInto(dialog.Control<QComboBox>(CMaterialDlg::kGradeCombo)->lineEdit(),
               QStringLiteral("SS400"));
      TypeInto(Edit(dialog, CMaterialDlg::kThicknessEdit), QStringLiteral("6"));
      Click(dialog, CMaterialDlg::kContinuousAdd);
      // Events are processed while the dialog is still open, because a continuous add must scroll
      // the list at once and not only when the dialog closes.
      QApplication::processEvents();
      EXPECT_TRUE(View().IsRowVisible(View().RowCount() - 1)) << points;
      Replace(Edit(dialog, CMaterialDlg::kCodeEdit), QStringLiteral("N2"));
      Click(dialog, ui::kIdOk);
    });
    Run(C::InsertProductCode);
    QApplication::processEvents();
    EXPECT_TRUE(View().IsRowVisible(View().RowCount() - 1)) << points;

    View().SelectRows({0, 1, 2});
    Run(C::EditCopy);
    // Without a selection the paste appends. With rows 0 to 2 still selected it would insert at
    // the top, and the last row would not be a pasted one.
    View().ClearRowSelection();
    View().EnsureVisible(0);
    Run(C::EditPaste);
    QApplication::processEvents();
    EXPECT_TRUE(View().IsRowVisible(View().RowCount() - 1)) << points;
  }
}

}  // namespace
}  // namespace vantrel::desktop
