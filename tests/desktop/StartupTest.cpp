/*
 * Runs the desktop shell through whole start and end cycles and checks the window, the list view,
 * the messages shown and the registry values written. Start brings the program up, Stop ends it
 * and makes it write its settings, and Restart lets the next program read what the last one
 * stored. What survives therefore travels through the registry and the files under work and
 * config. A test that plants a stored value must do so after Stop, because the end of a shown
 * window writes its own value over it.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QToolBar>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/ListFont.h"
#include "master/document/DesktopSettings.h"
#include "support/OddFiles.h"

namespace vantrel::desktop {
namespace {

using test::Row;
using test::ScriptedMessages;
namespace C = CommandId;

class Startup : public test::ShellFixture {};

// Collects the widths into one value, so that a single comparison covers the whole list. The loop
// bound 5 has to match the number of entries in ListColumnWidths; an entry beyond it would stay 0
// from the braces.
ListColumnWidths ShownWidths(CVantrelView& view) {
  ListColumnWidths widths{};
  for (int column = 0; column < 5; ++column)
    widths[static_cast<std::size_t>(column)] = view.ColumnWidth(column);
  return widths;
}

TEST_F(Startup, FirstStartTakesTheDefaultsAndTheEndStoresEveryValueInOrder) {
  // With this file gone and no sample under config, the start has no grades to read. It says so
  // once and still counts as started.
  std::filesystem::remove(work / "jis_koushu.dat");
  Start();
  ASSERT_TRUE(started);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"鋼種ファイルの読み込みに失敗しました。"});
  EXPECT_EQ(Frame().size(), QSize(510, 480));
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("無題 - Ormelda"));
  EXPECT_EQ(ShownWidths(View()), (ListColumnWidths{160, 120, 80, 60, 60}));
  EXPECT_EQ(View().FontDescription(), FontDescription::ListDefault());
  EXPECT_EQ(View().ListFont().pixelSize(), 16);
  EXPECT_EQ(View().RowCount(), 0);

  Stop();
  // The main window, then the view, then the document: each its own values.
  EXPECT_EQ(registry->setValues,
            (std::vector<std::string>{"Rect", "Font", "Column_Info", "Reorder", "Params",
                                      "Defaults", "Column_Info2", "Rect2"}));
  // The count covers the end as well: storing the settings must not add a message to the one from
  // the start.
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Startup, WindowRectangleFontAndColumnWidthsComeBackAfterARestart) {
  Start();
  Frame().move(40, 60);
  Frame().resize(700, 530);
  // Only the first and the last column change, so the comparison after the restart also shows that
  // the three between them keep 120, 80 and 60.
  View().SetColumnWidth(0, 210);
  View().SetColumnWidth(4, 75);
  QFont chosen(QStringLiteral("IPAGothic"));
  chosen.setPixelSize(24);
  chosen.setBold(true);
  // The queued font is what the command receives as the user's choice, so it has to be there
  // before the trigger.
  fonts.answers.push_back(chosen);
  Frame().Action(C::ViewFont)->trigger();
  const FontDescription font = View().FontDescription();
  // The description holds a pixel size as a negative height, as the Windows LOGFONT does, so 24
  // pixels become -24 and bold becomes 700.
  EXPECT_EQ(font.height, -24);
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.faceName, "IPAGothic");

  Restart();
  EXPECT_EQ(Frame().pos(), QPoint(40, 60));
  EXPECT_EQ(Frame().size(), QSize(700, 530));
  EXPECT_EQ(ShownWidths(View()), (ListColumnWidths{210, 120, 80, 60, 75}));
  EXPECT_EQ(View().FontDescription(), font);
  EXPECT_EQ(View().font().pixelSize(), 24);
  EXPECT_EQ(View().font().weight(), QFont::Bold);
}

// A place stored on a larger or a second monitor opens on this screen, at
// its stored size; one on this screen opens where it was.
TEST_F(Startup, StoredRectangleOffTheScreenIsBroughtOntoIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    WindowRect stored;
    QPoint expected;
  };
  // All three rectangles are 500 by 400. The second lies beyond the right and bottom edges and is
  // pushed back until it just fits: QRect::right() is the last pixel inside, so a screen 1024 wide
  // from 0 gives 1023 + 1 - 500 = 524. The third is off to the left only, so its x moves to the
  // screen's left edge and its y of 50 stays.
  const Case cases[] = {
      {{40, 60, 540, 460}, {40, 60}},
      {{3000, 2000, 3500, 2400}, {screen.right() + 1 - 500, screen.bottom() + 1 - 400}},
      {{-2000, 50, -1500, 450}, {screen.left(), 50}},
  };
  for (const Case& c : cases) {
    Stop();  // the end writes "Rect": write the stored one after it
    ScriptedMessages quiet;
    WriteMainFrameRect(*fileRegistry, c.stored, quiet);
    Start();
    EXPECT_EQ(Frame().pos(), c.expected) << c.stored.left;
    EXPECT_EQ(Frame().size(), QSize(500, 400)) << c.stored.left;
  }
}

// The stored list font reaches the column headers too, with a file named on
// the command line as without one.
TEST_F(Startup, TheStoredFontShowsInTheHeadersWithAndWithoutANamedFile) {
  Start();
  QFont chosen(QStringLiteral("IPAGothic"));
  chosen.setPixelSize(24);
  fonts.answers.push_back(chosen);
  Frame().Action(C::ViewFont)->trigger();
  const auto master = WriteMaster("m.csv", {test::Row("A", "SS400", 3, 1, 10)});
  // The first round has no argument and the second names the master. Each Restart ends the running
  // program first, so the font chosen above is stored and read back both times.
  for (const QStringList& arguments :
       {QStringList{}, QStringList{QString::fromStdString(master.string())}}) {
    Restart(arguments);
    ASSERT_TRUE(started);
    Frame().show();
    // Showing the window leaves events pending; they are handled here so that the headers are in
    // their shown state before their fonts are read.
    QApplication::processEvents();
    EXPECT_EQ(View().font().pixelSize(), 24) << arguments.size();
    EXPECT_EQ(View().horizontalHeader()->font().pixelSize(), 24) << arguments.size();
    // font() gives the size that was asked for, while QFontInfo gives that of the font really
    // matched, so both are needed to know what is drawn.
    EXPECT_EQ(QFontInfo(View().horizontalHeader()->font()).pixelSize(), 24) << arguments.size();
  }
}

TEST_F(Startup, MainWindowCarriesTheApplicationIconInEverySize) {
  Start();
  const QList<QSize> sizes = Frame().windowIcon().availableSizes();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  // The rendered drawing, not an empty picture.
  const QImage picture = Frame().windowIcon().pixmap(48, 48).toImage();
  EXPECT_GT(qAlpha(picture.pixel(24, 40)), 0);
}

TEST_F(Startup, StoredRectangleOfNoUsableSizeGivesTheDefaultSize) {
  // Three kinds of unusable size: a width of 10 - 10 = 0, a width and height of 0 - 50 = -50, and
  // a width of 100000. Only the size is checked; the position is left open.
  for (const WindowRect rect :
       {WindowRect{10, 10, 10, 300}, WindowRect{50, 50, 0, 0}, WindowRect{0, 0, 100000, 480}}) {
    Stop();  // the end writes "Rect": write the broken one after it
    ScriptedMessages quiet;
    WriteMainFrameRect(*fileRegistry, rect, quiet);
    Start();
    EXPECT_EQ(Frame().size(), QSize(510, 480)) << rect.left << "," << rect.right;
  }
}

TEST_F(Startup, CommandLineOpensTheNamedMaster) {
  const auto master =
      WriteMaster("master.csv", {Row("A-1", "SS400", 3, 12, 100), Row("B-2", "S45C", 1, 30, 30)});
  Start({QString::fromStdString(master.string())});
  ASSERT_TRUE(started);
  EXPECT_EQ(View().RowCount(), 2);
  // The list shows texts, not stored numbers: shape code 1 appears as 丸, and both sizes of 30 with
  // one decimal.
  EXPECT_EQ(RowTexts(1), (QStringList{"B-2", "S45C", "丸", "30.0", "30.0"}));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("master.csv - Ormelda"));
  // Reading a file is not an edit, even though it has just added a grade to the list.
  EXPECT_FALSE(Doc().Modified());
  // Opening taught the grade list the new grade.
  EXPECT_EQ(Doc().GradeList().Names(), (std::vector<std::string>{"SS400", "S45C"}));
  ASSERT_EQ(app->RecentFiles().Files().size(), 1u);
  EXPECT_EQ(app->RecentFiles().Files()[0].filename(), "master.csv");
}

TEST_F(Startup, CommandLineThatCannotBeCarriedOutEndsTheProgramAfterItsMessage) {
  Start();
  // This window is shown, so its place is stored when the Restart below ends it. That is the
  // rectangle the last start of this test has to find again.
  Frame().move(40, 60);
  Frame().resize(700, 530);

  Restart({QStringLiteral("missing.csv")});
  EXPECT_FALSE(started);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"商品コードファイルの読み込みに失敗しました。"});
  Stop();  // the settings are still written, but not the rectangle of a window never shown
  // These are the writes of this end only; those made when the first program ended, its "Rect"
  // among them, are not in the list.
  EXPECT_EQ(registry->setValues,
            (std::vector<std::string>{"Font", "Column_Info", "Reorder", "Params", "Defaults",
                                      "Column_Info2", "Rect2"}));

  // The next start opens where the last shown window was.
  Restart();
  EXPECT_EQ(Frame().pos(), QPoint(40, 60));
  EXPECT_EQ(Frame().size(), QSize(700, 530));
}

TEST_F(Startup, NamedPipesForTheGradeFileSettingsAndMasterAreRefusedWithoutWaiting) {
  // Opening a pipe for reading normally blocks until another process opens it for writing. No one
  // does here, so a plain open would hang the test instead of failing it.
  const std::filesystem::path pipes[] = {work / "jis_koushu.dat", work / "master.csv",
                                         config / "HKEY_LOCAL_MACHINE.reg"};
  for (const std::filesystem::path& pipe : pipes) {
    // A pipe cannot be made where a file already exists, and the grade file does. Removing a path
    // that does not exist is no error.
    std::filesystem::remove(pipe);
    test::MakeOddFile(pipe, test::OddKind::NamedPipe);
  }
  Start({QStringLiteral("master.csv")});
  EXPECT_FALSE(started);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"鋼種ファイルの読み込みに失敗しました。",
                                      "商品コードファイルの読み込みに失敗しました。"}));
  Stop();
  // Neither the start nor the storing at the end may put a regular file in place of a pipe.
  for (const std::filesystem::path& pipe : pipes)
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo) << pipe;
}

TEST_F(Startup, RecentFilesSurviveARestartInThePerUserHive) {
  const auto first = WriteMaster("first.csv", {Row("A", "SS400", 3, 1, 1)});
  const auto second = WriteMaster("second.csv", {Row("B", "SS400", 3, 1, 1)});
  Start({QString::fromStdString(first.string())});
  // Opened last, so it moves to the front of the list and takes the first menu entry.
  ASSERT_TRUE(app->Files().Open(second));
  Restart();
  ASSERT_EQ(app->RecentFiles().Files().size(), 2u);
  EXPECT_EQ(app->RecentFiles().Files()[0].filename(), "second.csv");
  EXPECT_EQ(app->RecentFiles().Files()[1].filename(), "first.csv");
  EXPECT_EQ(Frame().Action(C::RecentFile1)->text(),
            QStringLiteral("&1 ") + QString::fromStdString(second.string()));
  EXPECT_TRUE(Frame().Action(C::RecentFile1 + 1)->isVisible());
  // The command numbers of the recent files follow one another from RecentFile1; with two files
  // stored, the third entry stays hidden.
  EXPECT_FALSE(Frame().Action(C::RecentFile1 + 2)->isVisible());
  const std::string hive = test::TempDir::Read(config / "HKEY_CURRENT_USER.reg");
  EXPECT_NE(hive.find("Local AppWizard-Generated Applications\\Ormelda\\Recent File List"),
            std::string::npos);
}

TEST_F(Startup, SettingsThatCannotBeStoredAreReportedByEachOwner) {
  Start();
  // Set after Start, so that the start is undisturbed and creating a key fails from the first
  // attempt of the end onwards.
  registry->failCreateFrom = 0;
  Stop();
  // One failure does not keep the others from trying: four reports come, and the last is about the
  // list of recent files.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "RegCreateKeyEx failed.",
                                  "RegCreateKeyEx failed.",
                                  "レジストリデータの保存（RegCreateKeyEx）に失敗しました!",
                                  "最新のﾌｧｲﾙの一覧を保存できませんでした。",
                              }));
}

// A start from the menu begins in the home folder, which holds no grade file:
// the data folder's copy of the installed sample serves, made on the first
// start and said once.
TEST_F(Startup, StartInAFolderWithoutGradeFileUsesTheDataFoldersCopyOfTheSample) {
  std::filesystem::remove(work / "jis_koushu.dat");
  std::filesystem::create_directory(config / "sample");
  // A grade line is padded with blanks to 16 characters before its line end, and the copy must
  // match it byte for byte.
  test::TempDir::WriteFile(config / "sample" / "jis_koushu.dat", "S45C            \r\n");
  const std::filesystem::path copy = config / "data" / "jis_koushu.dat";

  Start();
  ASSERT_TRUE(started);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "鋼種ファイル " + copy.string() + " を作成しました。");
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Information);
  EXPECT_EQ(Doc().GradeList().Names(), std::vector<std::string>{"S45C"});
  EXPECT_EQ(test::TempDir::Read(copy), "S45C            \r\n");

  // A grade added later goes to that copy, and the next start says nothing.
  ASSERT_TRUE(Doc().GradeList().Add("SS400"));
  Restart();
  // The list of messages runs on over the restart, so a count still at 1 means that the second
  // start added none.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Doc().GradeList().Names(), (std::vector<std::string>{"S45C", "SS400"}));
  EXPECT_FALSE(std::filesystem::exists(work / "jis_koushu.dat"));
}

TEST_F(Startup, GradeFileOfTheStartUpFolderComesFirst) {
  std::filesystem::create_directory(config / "sample");
  // The sample holds S45C and the start-up folder's file SS400, so the names in the grade list
  // tell which of the two was read.
  test::TempDir::WriteFile(config / "sample" / "jis_koushu.dat", "S45C            \r\n");
  Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Doc().GradeList().Names(), std::vector<std::string>{"SS400"});
  EXPECT_FALSE(std::filesystem::exists(config / "data" / "jis_koushu.dat"));
}

}  // namespace
}  // namespace vantrel::desktop
