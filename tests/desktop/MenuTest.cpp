/*
 * Checks how commands are offered to the user: menu texts, keys, greying, toolbar, status bar,
 * recent files, help and the about box. Tests call `Start` themselves, so some can write a master
 * or build folders first. The commands are reached as actions of the main window, and a change
 * made through one of them is then looked for in the menus, bars or document. Where a command
 * opens a modal dialog, the work in it is handed to `WhenModal` before the trigger. Availability
 * rules and path shortening are also tested as plain functions without a window.
 */
#include <gtest/gtest-spi.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "ShellFixture.h"
#include "desktop/AbbreviatedPath.h"
#include "desktop/AboutDlg.h"
#include "desktop/CommandIds.h"
#include "desktop/CommandTable.h"
#include "desktop/FindDlg.h"

namespace vantrel::desktop {
namespace {

using test::Row;
namespace C = CommandId;

class Menu : public test::ShellFixture {
 protected:
  // The ids of the commands that can be chosen now, among those given.
  std::vector<int> Enabled(std::initializer_list<int> ids) {
    // Keeps the order of the given ids, which is why the callers sort both sides before comparing.
    std::vector<int> enabled;
    for (int id : ids)
      if (Frame().Action(id)->isEnabled()) enabled.push_back(id);
    return enabled;
  }
};

// What each menu shows, separators as "-", in order.
QStringList MenuTexts(QMenu& menu) {
  // Hidden items are left out but separators are always listed, so the result is what a user would
  // read from top to bottom. The text keeps its "&" mnemonic and the key name after the tab.
  QStringList texts;
  for (QAction* action : menu.actions())
    if (action->isSeparator())
      texts << QStringLiteral("-");
    else if (action->isVisible())
      texts << action->text();
  return texts;
}

TEST_F(Menu, MenusShowTheirItemsAndSeparatorsInOrder) {
  Start();
  const QList<QAction*> menus = Frame().menuBar()->actions();
  QStringList titles;
  for (QAction* menu : menus) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "挿入(&I)", "引当(&S)",
                                 "ﾂｰﾙ(&T)", "ﾍﾙﾌﾟ(&H)"}));
  // Nothing has been opened yet, so a single "最新のﾌｧｲﾙ" item stands where the recent files will be
  // listed.
  EXPECT_EQ(
      MenuTexts(*menus[0]->menu()),
      (QStringList{"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "上書き保存(&S)\tCtrl+S",
                   "名前を付けて保存(&A)...", "-", "最新のﾌｧｲﾙ", "-", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}));
  EXPECT_EQ(
      MenuTexts(*menus[1]->menu()),
      (QStringList{"元に戻す(&U)\tCtrl+Z", "-", "切り取り(&T)\tCtrl+X", "ｺﾋﾟｰ(&C)\tCtrl+C",
                   "貼り付け(&P)\tCtrl+V", "削除(&D)\tDel", "-", "すべて選択(&L)\tCtrl+A", "-",
                   "修正(&E)...\tCtrl+R", "-", "検索(&F)...\tCtrl+F", "次を検索(&N)\tF3"}));
  EXPECT_EQ(MenuTexts(*menus[2]->menu()), (QStringList{"ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "-",
                                                       "並べ替え(&O)...", "-", "ﾌｫﾝﾄ(&F)..."}));
  EXPECT_EQ(MenuTexts(*menus[4]->menu()),
            (QStringList{"製品情報入力(&S)...", "-", "ﾊﾟﾗﾒｰﾀ設定(&P)...", "ﾃﾞﾌｫﾙﾄ値設定(&D)..."}));
  EXPECT_EQ(MenuTexts(*menus[6]->menu()),
            (QStringList{"トピックの検索(&H)...", "-", "ﾊﾞｰｼﾞｮﾝ情報(Ormelda) (&A)..."}));
}

TEST_F(Menu, CommandsCarryTheirKeys) {
  Start();
  struct Case {
    int id;
    QList<QKeySequence> keys;
  };
  // The lists are compared in order, and Qt treats the first key as the primary one. These are the
  // keys that really work; the names in the menu texts are compared separately above.
  const Case cases[] = {
      {C::EditUndo, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
      {C::EditCut, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
      {C::EditCopy, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
      {C::EditPaste, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
      {C::EditDelete, {QKeySequence(Qt::Key_Delete)}},
      {C::EditFindNext, {QKeySequence(Qt::Key_F3)}},
      {C::FileSaveAs, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Frame().Action(c.id)->shortcuts(), c.keys) << c.id;
}

TEST_F(Menu, AvailabilityFollowsRecordsAndTheSearchText) {
  // Written before the start but not opened, so the first check sees an empty document.
  const auto master = WriteMaster("m.csv", {Row("A", "SS400", 3, 12, 100)});
  Start();
  // `auto` with braces makes this a `std::initializer_list<int>`, the type `Enabled` takes.
  const auto all = {C::FileNew,           C::FileOpen,       C::FileSave,         C::FileSaveAs,
                    C::EditFind,          C::EditFindNext,   C::ViewSort,         C::ViewFont,
                    C::ToolsCheck,        C::HelpAbout,      C::HelpFinder,       C::AppExit,
                    C::ViewToolbar,       C::AllocateParams, C::AllocateDefaults, C::AllocateInput,
                    C::ToolsHandheldSetup};
  // What remains usable without records: 9 of the 17 commands asked about.
  const std::vector<int> always = {C::FileNew,     C::FileOpen,       C::ViewFont,
                                   C::HelpAbout,   C::HelpFinder,     C::AppExit,
                                   C::ViewToolbar, C::AllocateParams, C::AllocateDefaults};
  auto sorted = [](std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(sorted(Enabled(all)), sorted(always));

  ASSERT_TRUE(app->Files().Open(master));
  // Records add seven commands, which makes 16; `EditFindNext` still waits for a search text and
  // completes the 17 further down.
  std::vector<int> withRecords = always;
  withRecords.insert(withRecords.end(), {C::FileSave, C::FileSaveAs, C::EditFind, C::ViewSort,
                                         C::ToolsCheck, C::AllocateInput, C::ToolsHandheldSetup});
  EXPECT_EQ(sorted(Enabled(all)), sorted(withRecords));

  // A search sets the text: "次を検索" joins.
  test::WhenModal<CFindDlg>([](CFindDlg& dialog) {
    dialog.Control<QLineEdit>(CFindDlg::kCodeEdit)->setText("A");
    dialog.Command(ui::kIdOk);
  });
  Frame().Action(C::EditFind)->trigger();
  withRecords.push_back(C::EditFindNext);
  EXPECT_EQ(sorted(Enabled(all)), sorted(withRecords));

  // No records: the search text stays, but nothing can be searched.
  Frame().Action(C::FileNew)->trigger();
  EXPECT_EQ(sorted(Enabled(all)), sorted(always));
}

TEST(CommandRules, EachRuleLooksAtItsOwnState) {
  using A = Availability;
  const CommandState none{};
  // The four flags are, in order: records exist, the history is not empty, the clipboard has text,
  // a search text is set.
  const CommandState records{true, false, false, false};
  const CommandState history{false, true, false, false};
  const CommandState clipboard{false, false, true, false};
  const CommandState searchOnly{false, false, false, true};
  const CommandState recordsAndSearch{true, false, false, true};
  struct Case {
    A rule;
    // States in which the rule must allow the command, and states in which it must not.
    std::vector<CommandState> available, greyed;
  };
  // Each rule also meets states where other flags are set, so a rule that reads the wrong flag
  // fails. `RecordsAndSearchText` is refused with either half alone.
  const Case cases[] = {
      {A::Always, {none}, {}},
      {A::RecordsExist, {records, recordsAndSearch}, {none, history, searchOnly}},
      {A::HistoryNotEmpty, {history}, {none, records}},
      {A::ClipboardHasText, {clipboard}, {none, records}},
      {A::RecordsAndSearchText, {recordsAndSearch}, {records, searchOnly, none}},
  };
  for (const Case& c : cases) {
    for (const CommandState& state : c.available) EXPECT_TRUE(IsAvailable(c.rule, state));
    for (const CommandState& state : c.greyed) EXPECT_FALSE(IsAvailable(c.rule, state));
  }
}

TEST(RecentFileNames, LongPathsAreShortenedBetweenTheirStartAndTheirEnd) {
  struct Case {
    const char* path;
    int maxChars;
    const char* shown;
  };
  // The result keeps the first folder, "..." and as many trailing folders as fit. For the
  // 41-character path, a limit of 30 allows "/home/.../masters/master.csv" (28), since adding
  // "/2024" would make 33; a limit of 34 allows those 33, and 20 is met exactly by
  // "/home/.../master.csv". When even that is too long the file name stands alone, whole, even
  // beyond the limit. The Japanese path fills its 23 exactly, so characters are counted and not
  // bytes.
  const Case cases[] = {
      {"/home/clerk/master.csv", 30, "/home/clerk/master.csv"},
      {"/home/clerk/stock/2024/masters/master.csv", 30, "/home/.../masters/master.csv"},
      {"/home/clerk/stock/2024/masters/master.csv", 34, "/home/.../2024/masters/master.csv"},
      {"/home/clerk/stock/2024/masters/master.csv", 20, "/home/.../master.csv"},
      {"/home/clerk/stock/2024/masters/master.csv", 12, "master.csv"},
      {"/home/clerk/a-very-long-file-name.csv", 12, "a-very-long-file-name.csv"},
      {"masters/2024/stock/clerk/master.csv", 25, "masters/.../master.csv"},
      {"/ア/部署/在庫管理/2024年度/鋼材マスタ.csv", 23, "/ア/.../2024年度/鋼材マスタ.csv"},
      {"/master-of-a-long-name.csv", 10, "master-of-a-long-name.csv"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbbreviatedPath(QString::fromUtf8(c.path), c.maxChars), QString::fromUtf8(c.shown))
        << c.path << " " << c.maxChars;
}

TEST_F(Menu, RecentFilesShowLongPathsShortenedAndKeepThemWhole) {
  // Nested deeply enough that the full path exceeds the 40 characters the menu allows.
  const std::filesystem::path folder = work / "部署" / "在庫管理" / "2024年度" / "鋼材";
  std::filesystem::create_directories(folder);
  const std::filesystem::path master = folder / "マスタ.csv";
  const std::vector<MaterialRecord> rows{Row("A", "SS400", 3, 12, 100)};
  // Written directly because the file lies in a subfolder of the work folder.
  test::TempDir::WriteFile(master, WriteMasterCsv(rows));
  Start({QString::fromStdString(master.string())});
  ASSERT_TRUE(started);
  const QString whole = QString::fromStdString(master.string());
  // A precondition of the test: a path of 40 characters or fewer would be shown unshortened and
  // the checks below would prove nothing.
  ASSERT_GT(whole.size(), 40);
  // The "&1 " prefix makes the digit the item's mnemonic and is not counted in the 40 characters.
  EXPECT_EQ(Frame().Action(C::RecentFile1)->text(),
            QStringLiteral("&1 ") + AbbreviatedPath(whole, 40));
  EXPECT_TRUE(Frame().Action(C::RecentFile1)->text().endsWith(QStringLiteral("/鋼材/マスタ.csv")));
  EXPECT_EQ(app->RecentFiles().Files().front(), master);

  // The shortened item opens the whole path.
  ASSERT_TRUE(app->Files().Open(WriteMaster("other.csv", {Row("B", "SS400", 3, 1, 1)})));
  Frame().Action(C::RecentFile1 + 1)->trigger();
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("マスタ.csv - Ormelda"));
}

TEST_F(Menu, ToolbarSaveButtonIsGreyWhileTheListIsEmpty) {
  const auto master = WriteMaster("m.csv", {Row("A", "SS400", 3, 12, 100)});
  Start();
  QToolBar& bar = Frame().ToolBar();
  // The button the toolbar made for this action. The cast gives null if the widget is of another
  // kind, and the check below then ends the test before the pointer is used.
  auto* save = qobject_cast<QToolButton*>(bar.widgetForAction(Frame().Action(C::FileSave)));
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(save->toolTip(), QStringLiteral("保存"));
  ASSERT_TRUE(app->Files().Open(master));
  // The same button, kept across the opening of the file, follows the state of its action.
  EXPECT_TRUE(save->isEnabled());

  QStringList tips;
  for (QAction* action : bar.actions())
    tips << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
  EXPECT_EQ(tips, (QStringList{"新規ﾌｧｲﾙ", "開く", "保存", "-", "切り取り", "ｺﾋﾟ-", "貼り付け", "-",
                               "元に戻す", "-", "ﾊﾞｰｼﾞｮﾝ情報"}));
}

TEST_F(Menu, StatusBarShowsThePromptOfThePointedCommandAndReadyOtherwise) {
  Start();
  // The pane is found by its object name, so renaming it in the window breaks this lookup.
  auto* ready = Frame().findChild<QLabel*>(QStringLiteral("readyPane"));
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->text(), QStringLiteral("ﾚﾃﾞｨ"));
  // Sends the status tip as pointing at the menu item would, without moving a mouse.
  Frame().Action(C::FileOpen)->showStatusText(&Frame());
  EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("既存のﾌｧｲﾙを開く"));
  // A temporary message in a `QStatusBar` covers the ordinary panes; clearing it brings them back.
  EXPECT_FALSE(ready->isVisible());
  Frame().statusBar()->clearMessage();
  EXPECT_TRUE(ready->isVisible());
  QStringList indicators;
  // A missing pane adds nothing to the list, so the comparison below fails with a readable
  // difference instead of a crash.
  for (const char* name : {"ｶﾅ", "CAP", "NUM", "SCRL"})
    if (auto* pane = Frame().findChild<QLabel*>(QStringLiteral("indicator") + name))
      indicators << pane->text();
  EXPECT_EQ(indicators, (QStringList{"ｶﾅ", "CAP", "NUM", "SCRL"}));
}

TEST_F(Menu, BarItemsHideTheBarsAndKeepTheirCheckMarks) {
  Start();
  QAction* toolbar = Frame().Action(C::ViewToolbar);
  QAction* statusBar = Frame().Action(C::ViewStatusBar);
  EXPECT_TRUE(toolbar->isChecked());
  toolbar->trigger();
  // `isHidden()` tells whether the bar itself was hidden, independently of whether its window is
  // on the screen.
  EXPECT_TRUE(Frame().ToolBar().isHidden());
  EXPECT_FALSE(toolbar->isChecked());
  statusBar->trigger();
  EXPECT_TRUE(Frame().statusBar()->isHidden());
  EXPECT_FALSE(statusBar->isChecked());
  toolbar->trigger();
  EXPECT_FALSE(Frame().ToolBar().isHidden());
  EXPECT_TRUE(toolbar->isChecked());
}

TEST_F(Menu, F10OpensTheMenuBarAtItsFirstMenu) {
  Start();
  // Window activation and focus are set by hand, so the key starts from the list as it would for a
  // user working there.
  QApplication::setActiveWindow(&Frame());
  View().setFocus();
  // The key goes to the list and not to the menu bar; the window has to pick it up from there.
  QTest::keyClick(&View(), Qt::Key_F10);
  QAction* file = Frame().menuBar()->actions().front();
  EXPECT_EQ(Frame().menuBar()->activeAction(), file);
  EXPECT_TRUE(file->menu()->isVisible());
  // From there the keyboard walks the menus.
  QTest::keyClick(file->menu(), Qt::Key_Right);
  QAction* edit = Frame().menuBar()->actions()[1];
  EXPECT_EQ(Frame().menuBar()->activeAction(), edit);
  EXPECT_TRUE(edit->menu()->isVisible());
  // Closes the popup so that it does not stay open past the end of the test.
  edit->menu()->close();
}

TEST_F(Menu, CtrlAInTheListDoesOnlyWhatTheSelectAllCommandAllows) {
  const auto master =
      WriteMaster("m.csv", {Row("A", "SS400", 3, 12, 100), Row("B", "SS400", 3, 12, 100)});
  Start({QString::fromStdString(master.string())});
  QApplication::setActiveWindow(&Frame());
  View().setFocus();
  QAction* selectAll = Frame().Action(C::EditSelectAll);
  ASSERT_TRUE(selectAll->isEnabled());  // records exist
  // Counts how often the command itself is chosen, which tells the command's selection apart from
  // one the list could make with its built-in key handling.
  QSignalSpy chosen(selectAll, &QAction::triggered);
  QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(chosen.count(), 1);  // the key chooses the command
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 1}));

  // Greyed, the command is not chosen, and the list selects nothing by itself.
  View().ClearRowSelection();
  // Greyed by hand although records exist, to separate the command's state from the content of the
  // list.
  selectAll->setEnabled(false);
  QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_TRUE(View().SelectedRows().empty());
}

TEST_F(Menu, HelpOpensTheProgramsPageOrSaysWhyNot) {
  Start();
  std::ostringstream reason;
  // Redirects standard error into `reason` for this one trigger. It is put back before the checks,
  // because `reason` dies with the test and `std::cerr` must not keep writing into it.
  std::streambuf* const standardError = std::cerr.rdbuf(reason.rdbuf());
  Frame().Action(C::HelpFinder)->trigger();
  std::cerr.rdbuf(standardError);
  EXPECT_TRUE(openedUrls.empty());
  const std::string missing =
      "ヘルプ ファイル " + (work / "Vantrel.html").string() + " を開けませんでした。";
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{missing});
  EXPECT_EQ(reason.str(),
            "Vantrel: the help page " + (work / "Vantrel.html").string() + " does not exist\n");

  // A page that no viewer opens: the same message (the viewer says why).
  work.Write("Vantrel.html", "<html></html>");
  // Makes the fixture's viewer report failure. The address is still recorded, which shows that
  // opening was tried.
  viewerOpens = false;
  Frame().Action(C::HelpFinder)->trigger();
  EXPECT_EQ(openedUrls.size(), 1u);
  // Two entries, because the message from the missing page is still in the list.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{missing, missing}));
  openedUrls.clear();
  viewerOpens = true;

  Frame().Action(C::HelpFinder)->trigger();
  QApplication::setActiveWindow(&Frame());
  // F1 must do the same as the menu item, so together they give two opened addresses.
  QTest::keyClick(&Frame(), Qt::Key_F1);
  ASSERT_EQ(openedUrls.size(), 2u);
  EXPECT_EQ(openedUrls[0],
            QUrl::fromLocalFile(QString::fromStdString((work / "Vantrel.html").string())));
}

TEST_F(Menu, AboutBoxShowsTheProgramAndCloses) {
  Start();
  QString caption;
  QStringList texts;
  // The texts are copied into locals, because the dialog is used only inside the handler and the
  // checks come after the trigger has returned.
  test::WhenModal<CAboutDlg>([&](CAboutDlg& dialog) {
    caption = dialog.windowTitle();
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    dialog.Command(ui::kIdOk);
  });
  Frame().Action(C::HelpAbout)->trigger();
  EXPECT_EQ(caption, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Ormelda)"));
  EXPECT_TRUE(texts.contains(QStringLiteral("Ormelda Version 2.01")));
}

TEST_F(Menu, WaitingForADialogThatNeverComesEndsAtTheDeadline) {
  Start();
  // Tests the helper the other tests rely on: if the expected dialog never comes, the wait must
  // end with a failure instead of hanging.
  testing::TestPartResultArray failures;
  {
    // Collects failures instead of reporting them while it lives. The inner block ends it before
    // the checks below, so their own failures are reported normally.
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // A short limit of 100 ms, since this test waits it out in full.
    test::WhenModal<CFindDlg>([](CFindDlg&) {}, std::chrono::milliseconds(100));
    // This returns only when the about box is closed, and the handler for the find dialog never
    // runs, so the deadline has to end the box.
    Frame().Action(C::HelpAbout)->trigger();  // the about box comes up, not the find dialog
  }
  // Exactly one failure is expected, and it must name the dialog that was waited for.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("CFindDlg came up"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

}  // namespace
}  // namespace vantrel::desktop
