/*
 * Drives the sort and check commands through the running program: records go into a CSV master,
 * the program starts on that file, a frame action is triggered, and the outcome is read from the
 * document, the list view and the scripted messages. The sort dialog is modal, so its handler is
 * registered with WhenModal before the action is triggered. The sort tests share helpers for
 * loading rows and filling in the dialog, while the check test starts and stops the program once
 * for each table entry.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/SortDlg.h"

namespace vantrel::desktop {
namespace {

using test::Codes;
using test::Row;
namespace C = CommandId;

class SortCommand : public test::ShellFixture {
 protected:
  void Open(const std::vector<MaterialRecord>& rows) {
    const auto master = WriteMaster("m.csv", rows);
    Start({QString::fromStdString(master.string())});
    ASSERT_TRUE(started);
  }
  // Runs the sort dialog: sets the given priorities' texts and orders,
  // records what it opened with, and presses "並べ替え" or "ｷｬﾝｾﾙ".
  std::vector<std::pair<QString, bool>> Sort(std::vector<std::pair<QString, int>> set,
                                             bool confirm = true) {
    std::vector<std::pair<QString, bool>> opened;
    // Has to be registered before the trigger below, which does not return until the dialog is
    // closed. That is also why the handler can fill `opened` by reference.
    test::WhenModal<CSortDlg>([&](CSortDlg& dialog) {
      for (int k = 0; k < 4; ++k)
        opened.emplace_back(
            dialog.Control<QComboBox>(CSortDlg::kFirstCombo + k)->currentText(),
            dialog.Control<QRadioButton>(CSortDlg::kFirstDescending + 2 * k)->isChecked());
      // Priorities beyond the end of `set` keep what the dialog opened with; an empty `set` only
      // reads the dialog.
      for (std::size_t k = 0; k < set.size(); ++k) {
        auto* combo = dialog.Control<QComboBox>(CSortDlg::kFirstCombo + static_cast<int>(k));
        combo->lineEdit()->clear();
        combo->lineEdit()->setText(set[k].first);
        // The radio ids advance by two per priority: for k = 2 with order 1 this gives
        // kFirstDescending + 4.
        const int radio = (set[k].second ? CSortDlg::kFirstDescending : CSortDlg::kFirstAscending) +
                          2 * static_cast<int>(k);
        // Clicks near the top left corner, as a radio button reacts only on its indicator and
        // label and the middle of a wide one may lie beyond both.
        QTest::mouseClick(dialog.Control<QRadioButton>(radio), Qt::LeftButton, {}, QPoint(4, 4));
      }
      QTest::mouseClick(dialog.Control<QPushButton>(confirm ? ui::kIdOk : ui::kIdCancel),
                        Qt::LeftButton);
    });
    Frame().Action(C::ViewSort)->trigger();
    return opened;
  }
};

TEST_F(SortCommand, OpensWithTheDocumentsPrioritiesAndSortsByTheChosenOnes) {
  Open({Row("P1", "SS400", 3, 12.51f, 100), Row("P2", "S45C", 3, 20, 50),
        Row("P3", "SS400", 3, 12.55f, 90), Row("P4", "SS400", 3, 6, 90)});
  const auto opened = Sort({{"厚み／高さ", 1}, {"幅／径", 0}, {"商品コード", 0}, {"鋼種", 0}});
  EXPECT_EQ(opened,
            (std::vector<std::pair<QString, bool>>{
                {"商品コード", false}, {"鋼種", false}, {"厚み／高さ", false}, {"幅／径", false}}));
  // 20.0 first; 12.51 and 12.55 are equal in tenths, so the width decides.
  EXPECT_EQ(Codes(Doc().Records()), (std::vector<std::string>{"P2", "P3", "P1", "P4"}));
  EXPECT_EQ(RowTexts(0)[0], QStringLiteral("P2"));
  EXPECT_TRUE(Doc().Modified());
  // A sort marks the document modified but leaves no undo entry.
  EXPECT_TRUE(Doc().UndoHistory().empty());
  EXPECT_EQ(test::Utf8(Doc().Settings().sortPriorities[0].name), "厚み／高さ");
  EXPECT_EQ(Doc().Settings().sortPriorities[0].order, 1);

  // The next sort opens with what was chosen.
  const auto again = Sort({}, false);
  // With nothing set and the dialog cancelled, this call only reads the opening state.
  EXPECT_EQ(again[0], (std::pair<QString, bool>{"厚み／高さ", true}));
}

// Watches the sort dialog close and the list's paints after that.
class DialogAndPaints : public QObject {
 public:
  bool dialogHidden = false;
  int paintsSinceHidden = 0;

 protected:
  // One filter serves both the dialog and the list's viewport, so paints count only once a hide
  // was seen. Returning false lets the events through to their widgets.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) dialogHidden = true;
    if (event->type() == QEvent::Paint && dialogHidden) ++paintsSinceHidden;
    return false;
  }
};

TEST_F(SortCommand, RunsUnderTheWaitCursorWithTheDialogGoneFromTheWindow) {
  Open({Row("C", "SS400", 3, 1, 1), Row("B", "SS400", 3, 1, 2), Row("A", "SS400", 3, 1, 3)});
  // An unexposed window gets no paint events, so the count below would stay at zero.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
  DialogAndPaints watch;
  View().viewport()->installEventFilter(&watch);
  test::WhenModal<CSortDlg>([&](CSortDlg& dialog) {
    dialog.installEventFilter(&watch);
    QTest::mouseClick(dialog.Control<QPushButton>(ui::kIdOk), Qt::LeftButton);
  });
  // What the user sees while the records are sorted and shown again.
  std::optional<Qt::CursorShape> cursor;
  bool dialogHidden = false;
  int paints = 0;
  // Takes its snapshot at dataChanged, while the command is still running; after the trigger the
  // cursor is already restored. With `watch` as context, the connection ends with the test's
  // locals, before the fixture destroys the program.
  QObject::connect(View().model(), &QAbstractItemModel::dataChanged, &watch, [&] {
    if (const QCursor* shown = QApplication::overrideCursor()) cursor = shown->shape();
    dialogHidden = watch.dialogHidden;
    paints = watch.paintsSinceHidden;
  });
  Frame().Action(C::ViewSort)->trigger();
  EXPECT_EQ(Codes(Doc().Records()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(cursor, Qt::WaitCursor);
  EXPECT_TRUE(dialogHidden);
  EXPECT_GT(paints, 0);  // the window was painted over the closed dialog first
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // and the cursor is back
}

// The selection belongs to positions, not records: rows 0 and 1 hold C and B before the sort, A
// and B after it.
TEST_F(SortCommand, SelectionMarksStayOnTheirRowNumbers) {
  Open({Row("C", "SS400", 3, 1, 1), Row("B", "SS400", 3, 1, 2), Row("A", "SS400", 3, 1, 3)});
  View().SelectRows({0, 1});
  Sort({{"商品コード", 0}});
  EXPECT_EQ(Codes(Doc().Records()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(RowTexts(0)[0], QStringLiteral("A"));
}

TEST_F(SortCommand, CancelChangesNothingAndATypedNameLeavesItsPriorityOut) {
  Open({Row("B", "S45C", 3, 1, 1), Row("A", "SS400", 3, 1, 1), Row("C", "S45C", 3, 1, 1)});
  Sort({{"鋼種", 1}}, false);
  EXPECT_EQ(Codes(Doc().Records()), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_FALSE(Doc().Modified());

  // First sort of the run: "名前" is no key, so the grade decides alone.
  Sort({{"名前", 0}, {"鋼種", 1}, {"なし", 0}, {"なし", 0}});
  // Only the first row is checked, as B and C tie on S45C.
  EXPECT_EQ(Codes(Doc().Records())[0], "A");
  EXPECT_EQ(test::Utf8(Doc().Settings().sortPriorities[0].name), "名前");
}

TEST_F(SortCommand, ReorderIsStoredAtTheEnd) {
  Open({Row("A", "SS400", 3, 1, 1)});
  Sort({{"鋼種", 1}, {"商品コード", 0}});
  // Starts without a file, so the priorities can only come from the settings written when the
  // first program ended.
  Restart();
  const SortPriorities stored = Doc().Settings().sortPriorities;
  EXPECT_EQ(test::Utf8(stored[0].name), "鋼種");
  EXPECT_EQ(stored[0].order, 1);
  EXPECT_EQ(test::Utf8(stored[1].name), "商品コード");
  EXPECT_EQ(stored[1].order, 0);
}

class CheckCommand : public test::ShellFixture {};

TEST_F(CheckCommand, SelectsAndShowsTheFirstOffendingRowAfterItsMessage) {
  struct Case {
    const char* name;
    std::vector<MaterialRecord> rows;
    std::string message;  // empty: the check passes
    // Counted from 0; -1 where the check passes and no row is expected.
    int row;
  };
  std::vector<MaterialRecord> many;
  for (int i = 0; i < 300; ++i)
    many.push_back(
        Row(std::string("M").append(std::to_string(i)), "SS400", 3, 10, static_cast<float>(i)));
  // Repeats the code of row 250 with another grade and size, so only the code clashes. The earlier
  // of the two rows is the one reported, far enough down that the list has to scroll to it.
  many.push_back(Row("M250", "S45C", 1, 5, 5));
  // In "plate" rows 0 and 2 agree in all but their code, while B differs in grade. In "clean" the
  // last two rows are identical, yet pass with their empty codes.
  const Case cases[] = {
      {"code",
       {Row("A", "SS400", 3, 1, 1), Row("X", "SS400", 3, 2, 2), Row("X", "S45C", 1, 3, 3)},
       "商品コード X が複数存在します。",
       1},
      {"plate",
       {Row("A", "SS400", 3, 12, 100), Row("B", "S45C", 3, 12, 100), Row("C", "SS400", 3, 12, 100)},
       "SS400 板 12.0x100.0 が複数存在します。",
       0},
      {"far down", many, "商品コード M250 が複数存在します。", 250},
      {"clean",
       {Row("A", "SS400", 1, 30, 30), Row("B", "SS400", 1, 31, 30), Row("", "SS400", 1, 1, 1),
        Row("", "SS400", 1, 1, 1)},
       "",
       -1},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    const auto master = WriteMaster("m.csv", c.rows);
    Start({QString::fromStdString(master.string())});
    // Starts from a selection that is wrong in every case, so a check that left it alone would
    // fail.
    View().SelectRows({View().RowCount() - 1});
    Frame().Action(C::ToolsCheck)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    const MessageBoxRequest& box = messages.shown[0];
    EXPECT_TRUE(box.topmost);
    EXPECT_EQ(box.owner, ui::OwnerHandle(&View()));
    if (c.message.empty()) {
      EXPECT_EQ(box.text, kCheckCompletedMessage);
      EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Information);
      EXPECT_TRUE(View().SelectedRows().empty());
      EXPECT_TRUE(Doc().ConsistencyConfirmed());
    } else {
      EXPECT_EQ(box.text, c.message) << c.name;
      EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Error);
      EXPECT_EQ(View().SelectedRows(), std::vector<int>{c.row}) << c.name;
      EXPECT_TRUE(View().IsRowVisible(c.row)) << c.name;
      EXPECT_FALSE(Doc().ConsistencyConfirmed());
    }
    // Ends this program before the next Start, which constructs the new one before its assignment
    // would release the old.
    Stop();
  }
}

}  // namespace
}  // namespace vantrel::desktop
