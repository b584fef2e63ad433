/*
 * Drives the file commands of the main window and checks what reaches the document, the disk, the
 * window title and the recent list. Before each test the fixture writes two small masters and
 * starts the program with the first one open. A test queues its answers in `files.answers` and
 * `messages.answers`, triggers a command, and then looks at what the scripted dialogs recorded in
 * `files.proposals` and `messages.shown`. Answers must be in place before the trigger, because the
 * command asks while it runs. A file dialog that finds no answer left behaves as cancelled.
 */
#include <QAction>
#include <QMimeData>
#include <QTest>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"

namespace vantrel::desktop {
namespace {

using test::Codes;
using test::Row;
using test::TempDir;
namespace C = CommandId;

constexpr MessageAnswer kYes = MessageAnswer::Yes;
constexpr MessageAnswer kNo = MessageAnswer::No;
constexpr MessageAnswer kCancel = MessageAnswer::Cancel;

// The members are public because the lambdas in the replacement table reach `Run` and `second`
// through a `FileCommand&`, which protected access from a derived test class would not allow.
class FileCommand : public test::ShellFixture {
 public:
  // The two masters differ in record count, so a count tells which one is loaded: 2 for the first,
  // 3 once `Modify` has run on it, 1 for the second, 0 for a new master.
  void SetUp() override {
    first = WriteMaster("first.csv", {Row("A", "SS400", 3, 12, 100), Row("B", "SS400", 1, 30, 30)});
    second = WriteMaster("second.csv", {Row("Z", "SS400", 2, 40, 40)});
    Start({QString::fromStdString(first.string())});
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a program
    // that did not start.
    ASSERT_TRUE(started);
  }
  // Leaves the master modified, as an edit would.
  void Modify() {
    // An ASSERT in a helper returns from the helper alone; the calling test continues with the
    // failure recorded.
    ASSERT_EQ(Doc().AddRecord(Row("NEW", "SS400", 3, 5, 5)).status, EditStatus::Done);
    ASSERT_TRUE(Doc().Modified());
  }
  // Picks the save questions out of the shown boxes by their Yes/No/Cancel buttons, so an error
  // message shown in between does not count as a question.
  std::vector<std::string> Questions() {
    std::vector<std::string> asked;
    for (const MessageBoxRequest& box : messages.shown)
      if (box.buttons == MessageBoxRequest::Buttons::YesNoCancel) asked.push_back(box.text);
    return asked;
  }
  void Run(int id) { Frame().Action(id)->trigger(); }

  std::filesystem::path first, second;
};

TEST_F(FileCommand, OpenAndSaveAsThroughTheDialogs) {
  // Assigned rather than appended, so nothing left from an earlier step can answer this dialog.
  files.answers = {second};
  Run(C::FileOpen);
  EXPECT_EQ(Codes(Doc().Records()), std::vector<std::string>{"Z"});
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("second.csv - Ormelda"));

  const auto copy = work / "copy.csv";
  files.answers = {copy};
  Run(C::FileSaveAs);
  // The dialog is offered the current file's path as its starting name.
  EXPECT_EQ(files.proposals.back(), second);
  // The bytes must match, so opening a master and saving it unchanged does not rewrite its format.
  EXPECT_EQ(TempDir::Read(copy), TempDir::Read(second));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("copy.csv - Ormelda"));
  // The newest file stands first in the recent list.
  EXPECT_EQ(app->RecentFiles().Files()[0].filename(), "copy.csv");

  // Cancelled dialogs change nothing.
  Run(C::FileOpen);
  // Both earlier answers are used up by now, which is what makes these two dialogs cancelled ones.
  Run(C::FileSaveAs);
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("copy.csv - Ormelda"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileCommand, SaveWritesTheFileAndAnUntitledMasterAsksForAName) {
  Modify();
  Run(C::FileSave);
  EXPECT_FALSE(Doc().Modified());
  // Codes are padded with blanks in the file, so "A" is followed by blanks and not directly by the
  // comma.
  EXPECT_EQ(TempDir::Read(first).substr(0, 4), "A   ");
  EXPECT_NE(TempDir::Read(first).find("NEW"), std::string::npos);

  Run(C::FileNew);
  Modify();
  // A master without a name has nowhere to be saved, so plain Save goes through the Save As dialog
  // and needs an answer here.
  files.answers = {work / "fresh.csv"};
  Run(C::FileSave);
  EXPECT_EQ(files.proposals.back(), "無題.csv");
  EXPECT_EQ(TempDir::Read(work / "fresh.csv"),
            "NEW                     ,SS400           ,3,5.0,5.0\r\n");
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("fresh.csv - Ormelda"));
}

TEST_F(FileCommand, FailedSaveKeepsTheMasterModifiedAndTheOldFile) {
  Modify();
  // The folder does not exist, so the file cannot be created and the save fails after the name was
  // chosen.
  files.answers = {work / "no-such-folder" / "x.csv"};
  Run(C::FileSaveAs);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"商品コードファイルの保存に失敗しました。"});
  EXPECT_TRUE(Doc().Modified());
  // The failed target must not become the document's file; otherwise the next Save would go there.
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("first.csv - Ormelda"));
}

// Runs the same three answers, Cancel, No and Yes, against each way of replacing the master, so a
// new way needs just one more entry in the table.
TEST_F(FileCommand, SaveQuestionGuardsEveryWayTheMasterIsReplaced) {
  struct Case {
    const char* name;
    std::function<void(FileCommand&)> replace;
  };
  const Case cases[] = {
      {"new", [](FileCommand& t) { t.Run(C::FileNew); }},
      {"open",
       [](FileCommand& t) {
         // Set anew at each call, since the dialog does not come up when the question is cancelled
         // and the answer then stays unused.
         t.files.answers = {t.second};
         t.Run(C::FileOpen);
       }},
      {"recent", [](FileCommand& t) { t.Run(C::RecentFile1 + 1); }},
      {"drop",
       [](FileCommand& t) {
         // Calls the handler for dropped files directly; the drag and drop events themselves have
         // their own test below.
         t.Frame().OpenDroppedFiles(
             {QUrl::fromLocalFile(QString::fromStdString(t.second.string()))});
       }},
  };
  for (const Case& c : cases) {
    // Both files in the recent list, the second below the first.
    ASSERT_TRUE(app->Files().Open(second));
    // Opened last, so it is the current master and the second file sits at `RecentFile1 + 1`,
    // where the "recent" case looks for it.
    ASSERT_TRUE(app->Files().Open(first));
    const std::string before = TempDir::Read(first);

    // Cancel: nothing happens.
    Modify();
    // The No and Yes steps of the previous case left their questions behind, and the check below
    // expects exactly one.
    messages.shown.clear();
    messages.answers = {kCancel};
    c.replace(*this);
    EXPECT_EQ(Questions(), std::vector<std::string>{"first.csv への変更を保存しますか？"})
        << c.name;
    // Two records from the file and the one `Modify` added.
    EXPECT_EQ(Doc().RecordCount(), 3u) << c.name;
    EXPECT_TRUE(Doc().Modified()) << c.name;

    // No: replaced, the file untouched.
    messages.answers = {kNo};
    c.replace(*this);
    // The replacement has 0 records after "new" and 1 after the others, so any count but 3 means
    // the edited master is gone.
    EXPECT_NE(Doc().RecordCount(), 3u) << c.name;
    EXPECT_EQ(TempDir::Read(first), before) << c.name;

    // Yes: saved first, then replaced.
    ASSERT_TRUE(app->Files().Open(first));
    Modify();
    messages.answers = {kYes};
    c.replace(*this);
    EXPECT_NE(TempDir::Read(first), before) << c.name;
    EXPECT_NE(Doc().RecordCount(), 3u) << c.name;
    // The Yes step saved a third record into the file. Without this the next case would start with
    // 3 records and count 4 after `Modify`.
    WriteMaster("first.csv", {Row("A", "SS400", 3, 12, 100), Row("B", "SS400", 1, 30, 30)});
  }
}

TEST_F(FileCommand, FailedSaveAtTheQuestionStopsTheReplacement) {
  // Starts from an untitled master, so answering Yes leads to the Save As dialog, where the bad
  // folder makes the save fail.
  Run(C::FileNew);
  Modify();
  messages.answers = {kYes};
  files.answers = {work / "no-such-folder" / "x.csv"};
  Run(C::FileNew);
  // The one record is the one `Modify` added; a second new master would have none.
  EXPECT_EQ(Doc().RecordCount(), 1u);
  EXPECT_TRUE(Doc().Modified());
  EXPECT_EQ(Questions(), std::vector<std::string>{"無題 への変更を保存しますか？"});
}

TEST_F(FileCommand, ClosingTheWindowAsksAndCancelKeepsItOpen) {
  Modify();
  messages.answers = {kCancel};
  // `close()` returns false when the window refuses the close event.
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  messages.answers = {kNo};
  // The exit command takes the same path as closing the window, so it asks a second time.
  Run(C::AppExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(Questions().size(), 2u);
}

TEST_F(FileCommand, UnreadableFileLeavesAnEmptyUntitledMasterAndLeavesTheRecentList) {
  ASSERT_TRUE(app->Files().Open(second));
  // Removed after start, while its entry is still in the recent list below second.csv.
  std::filesystem::remove(first);
  Run(C::RecentFile1 + 1);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"商品コードファイルの読み込みに失敗しました。"});
  // The master that was open before is gone as well: the failed open does not fall back to
  // second.csv.
  EXPECT_EQ(Doc().RecordCount(), 0u);
  EXPECT_EQ(View().RowCount(), 0);
  // The master has no name, so Save cannot overwrite anything with it.
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("無題 - Ormelda"));
  ASSERT_EQ(app->RecentFiles().Files().size(), 1u);
  EXPECT_EQ(app->RecentFiles().Files()[0].filename(), "second.csv");
  // With one entry left, the second menu item has nothing to show and is hidden.
  EXPECT_FALSE(Frame().Action(C::RecentFile1 + 1)->isVisible());
}

TEST_F(FileCommand, WarningAboutUnreadLinesStandsUnderTheNewFilesTitle) {
  // The middle line has two fields instead of five, so it is skipped while the lines around it are
  // read.
  const auto damaged = work.Write(
      "damaged.csv", "C-1,SS400,3,12.0,100.0\r\nbroken,line\r\nC-2,SS400,3,6.0,50.0\r\n");
  QStringList titles;
  // Notes the title at the moment the box is up; a check after `Open` could not tell whether the
  // title changed before or after the warning.
  messages.whileShown = [&](const MessageBoxRequest&) { titles << Frame().windowTitle(); };
  ASSERT_TRUE(app->Files().Open(damaged));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("読み込めませんでした"), std::string::npos);
  EXPECT_EQ(titles, QStringList{QStringLiteral("damaged.csv - Ormelda")});
  EXPECT_EQ(Codes(Doc().Records()), (std::vector<std::string>{"C-1", "C-2"}));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("damaged.csv - Ormelda"));
}

TEST_F(FileCommand, FileDroppedOnTheWindowOpens) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(second.string()))});
  // The events are built by hand and sent straight to the window, so no real drag is needed. The
  // enter event must be accepted before a drop would follow.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&Frame(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&Frame(), &drop);
  // Polls while the event loop runs, so the file may also be opened after the drop handler has
  // returned.
  QTRY_COMPARE(Doc().RecordCount(), 1u);
  EXPECT_EQ(Codes(Doc().Records()), std::vector<std::string>{"Z"});
}

}  // namespace
}  // namespace vantrel::desktop
