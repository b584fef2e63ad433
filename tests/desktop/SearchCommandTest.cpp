/*
 * Drives the find and find-next commands through the main window and checks which row ends up
 * selected, what the view's search remembers and how often the question about starting again from
 * the top appears. The fixture writes a small master and starts the program on it; Find() operates
 * the modal dialog, and `messages` supplies the answers to the question. Answers have to be queued
 * before the command that asks, because the question is answered while trigger() is still running.
 * A derived fixture swaps the master for one whose codes have two CP932 encodings.
 */
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/FindDlg.h"

namespace vantrel::desktop {
namespace {

using test::Row;
using test::TypeInto;
namespace C = CommandId;

// Must match the program's wording exactly: Questions() recognises the message by this text and
// would count 0 after a change on one side only.
constexpr const char* kQuestion = "商品コードが見つかりません。先頭から検索しますか？";

// Rows 0 to 5; "DUP" stands at rows 1 and 4.
class SearchCommand : public test::ShellFixture {
 protected:
  // Virtual so that a derived fixture can supply other rows. SetUp() runs after construction, so
  // its call reaches the override.
  virtual std::vector<MaterialRecord> Master() const {
    return {Row("A", "SS400", 3, 1, 1), Row("DUP", "SS400", 3, 2, 2), Row("B", "SS400", 3, 3, 3),
            Row("C", "SS400", 3, 4, 4), Row("DUP", "SS400", 3, 5, 5), Row("E", "SS400", 3, 6, 6)};
  }
  void SetUp() override {
    const auto master = WriteMaster("m.csv", Master());
    Start({QString::fromStdString(master.string())});
    ASSERT_TRUE(started);
  }

  // Runs Find: types `code` if given (else keeps the proposal), records the
  // proposal and presses "検索" or "ｷｬﾝｾﾙ".
  QString Find(const std::optional<QString>& code, bool confirm = true) {
    QString proposed;
    // Registered before the trigger below, which does not return until the dialog is closed. The
    // proposal is read before typing replaces it.
    test::WhenModal<CFindDlg>([&](CFindDlg& dialog) {
      auto* edit = dialog.Control<QLineEdit>(CFindDlg::kCodeEdit);
      proposed = edit->text();
      if (code) {
        edit->clear();
        TypeInto(edit, *code);
      }
      QTest::mouseClick(dialog.Control<QPushButton>(confirm ? ui::kIdOk : ui::kIdCancel),
                        Qt::LeftButton);
    });
    Frame().Action(C::EditFind)->trigger();
    return proposed;
  }
  void FindNext() { Frame().Action(C::EditFindNext)->trigger(); }
  // Counts over everything shown since the program started, so the expected numbers within a test
  // add up from one search to the next. Other messages are passed over.
  int Questions() {
    int asked = 0;
    for (const MessageBoxRequest& shown : messages.shown) {
      if (shown.text != kQuestion) continue;
      EXPECT_EQ(shown.buttons, MessageBoxRequest::Buttons::YesNo);
      EXPECT_EQ(shown.icon, MessageBoxRequest::Icon::Information);
      EXPECT_TRUE(shown.topmost);
      ++asked;
    }
    return asked;
  }
};

TEST_F(SearchCommand, WithoutSelectionFindsFromTheFirstRow) {
  EXPECT_EQ(Find(QStringLiteral("A")), QString());
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{0});
  EXPECT_TRUE(View().IsRowVisible(0));
  EXPECT_EQ(View().Search().SearchRow(), 0);
  EXPECT_EQ(Questions(), 0);
}

TEST_F(SearchCommand, SelectedRowIsProposedAndTheSearchGoesOnAfterIt) {
  // With two rows selected, the first one supplies the proposal: "DUP" from row 1, not "C" from
  // row 3.
  View().SelectRows({1, 3});
  EXPECT_EQ(Find(std::nullopt), QStringLiteral("DUP"));
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{4});

  // With no later row of that code the question comes; Yes finds the row itself.
  View().SelectRows({4});
  // After row 4 only "E" at row 5 is left, so the question comes; Yes restarts at row 0 and stops
  // at row 1.
  messages.answers = {MessageAnswer::Yes};
  Find(std::nullopt);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});
}

TEST_F(SearchCommand, FindNextWalksTheDuplicatesAndAsksAtTheEnd) {
  Find(QStringLiteral("DUP"));
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});
  FindNext();
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{4});
  messages.answers = {MessageAnswer::Yes};
  FindNext();
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});
  messages.answers = {MessageAnswer::No};
  // The selection is moved to row 4 while the last hit is row 1. Were the search to continue from
  // the selection, it would reach the end and ask; the queued No would then leave the count at 2.
  View().SelectRows({4});
  FindNext();  // from row 1: row 4 again, no question
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{4});
  EXPECT_EQ(Questions(), 1);
}

TEST_F(SearchCommand, CodeThatIsNowhereAsksAgainUntilNoAndFindNextAsksAtOnce) {
  // The first pass finds nothing and asks; Yes scans again from the top, finds nothing and asks a
  // second time; No ends it.
  messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
  Find(QStringLiteral("NONE"));
  EXPECT_EQ(Questions(), 2);
  EXPECT_TRUE(View().SelectedRows().empty());
  EXPECT_EQ(View().Search().SearchText(), "NONE");
  // Six is the number of rows, one past the last row 5. Find-next therefore has no rows left to
  // scan and asks straight away, which brings the total to 3.
  EXPECT_EQ(View().Search().SearchRow(), 6);

  messages.answers = {MessageAnswer::No};
  FindNext();
  EXPECT_EQ(Questions(), 3);
  EXPECT_EQ(messages.shown.back().owner, ui::OwnerHandle(&View()));
}

TEST_F(SearchCommand, KeyboardIsBackInTheListWhenTheSearchEnds) {
  Frame().activateWindow();
  // Qt reports no focus widget while none of the program's windows is active, so the focus checks
  // wait for activation first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  View().setFocus();
  messages.answers = {MessageAnswer::No};
  Find(QStringLiteral("NONE"));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  EXPECT_EQ(QApplication::focusWidget(), &View());
  // F3 and Ctrl+F work from the keyboard at once.
  messages.answers = {MessageAnswer::No};
  // The key goes to whichever widget has the focus, so this also shows that the shortcut works
  // from the list.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
  EXPECT_EQ(Questions(), 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  bool opened = false;
  test::WhenModal<CFindDlg>([&](CFindDlg& dialog) {
    opened = true;
    dialog.Command(ui::kIdCancel);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(opened);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  EXPECT_EQ(QApplication::focusWidget(), &View());
}

TEST_F(SearchCommand, CancelKeepsTheLastSearchAndDropsTheSelection) {
  Find(QStringLiteral("DUP"));
  View().SelectRows({3});
  // "B" is typed but cancelled, so the search keeps "DUP" and its hit at row 1, although row 3 had
  // been selected since.
  Find(QStringLiteral("B"), false);
  EXPECT_TRUE(View().SelectedRows().empty());
  EXPECT_EQ(View().Search().SearchText(), "DUP");
  EXPECT_EQ(View().Search().SearchRow(), 1);
}

TEST_F(SearchCommand, TypingStopsAtTwentyFourBytes) {
  messages.answers = {MessageAnswer::No};
  // 26 letters are typed and the last two, Y and Z, are refused.
  Find(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_EQ(View().Search().SearchText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  messages.answers = {MessageAnswer::No};
  // 13 characters would take 26 bytes; the thirteenth no longer fits, leaving 12 × 2 = 24.
  Find(QStringLiteral("商品コード番号一二三四五六"));  // two bytes each in CP932
  EXPECT_EQ(View().Search().SearchText().size(), 24u);
}

TEST_F(SearchCommand, EditShowsAWholeCodeOfTwentyFourCharacters) {
  CFindDlg dialog(messages, &Frame());
  ASSERT_TRUE(dialog.Create());
  dialog.show();
  auto* edit = dialog.Control<QLineEdit>(CFindDlg::kCodeEdit);
  const QFontMetrics metrics(edit->font());
  for (const char* code :
       {"ABCDEFGHIJKLMNOPQRSTUVWX", "XXXXXXXXXXXXXXXXXXXXXXXX", "000000000000000000000000",
        "P-SS400-006-150-1234567X", "商品コード番号一二三四五六", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈ"}) {
    const QString text = QString::fromUtf8(code);
    edit->setText(text);
    // Puts the cursor at the end, which makes an edit that is too narrow scroll. A text 200 pixels
    // wide in an edit of 150, for example, would leave the cursor at 150 or less, short of the
    // text's width.
    edit->setCursorPosition(static_cast<int>(text.size()));
    edit->grab();  // the edit scrolls its text when it paints
    // Unscrolled, the cursor after the last character stands beyond the text's width.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GE(cursor.center().x(), metrics.horizontalAdvance(text)) << code;
  }
  dialog.EndDialog(ui::kIdCancel);
}

// Row 1 holds "≒-纊" in the NEC codes (0x8790, 0xED40), row 3 in the codes
// that typing gives (0x81E0, 0xFA5C).
class VendorCodeSearch : public SearchCommand {
 protected:
  std::vector<MaterialRecord> Master() const override {
    MaterialRecord nec = Row("X", "SS400", 3, 2, 2);
    // The bytes are assigned directly because the same text passed to Row(), as for row 3, gives
    // the other encoding.
    nec.productCode.assign("\x87\x90-\xED\x40");
    return {Row("A", "SS400", 3, 1, 1), nec, Row("B", "SS400", 3, 3, 3),
            Row("≒-纊", "SS400", 3, 4, 4)};
  }
};

TEST_F(VendorCodeSearch, TheSelectedRowsOwnCodeIsFoundWhicheverCodeItHolds) {
  View().SelectRows({1});
  EXPECT_EQ(Find(std::nullopt), QStringLiteral("≒-纊"));
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(Questions(), 0);

  // From row 3 only the question comes, and Yes finds row 1: no second question.
  messages.answers = {MessageAnswer::Yes};
  Find(std::nullopt);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});

  // Typed anew, the text finds both rows in turn.
  View().SelectRows({});
  Find(QStringLiteral("≒-纊"));
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});
  FindNext();
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(Questions(), 1);
}

}  // namespace
}  // namespace vantrel::desktop
