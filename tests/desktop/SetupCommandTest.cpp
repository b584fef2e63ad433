#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/HandheldSetupDlg.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::desktop {
namespace {

using test::Row;
namespace C = CommandId;

constexpr const char* kQuestion = "整合性のチェックが完了していません。チェックを行いますか？";
constexpr const char* kCompleted = "整合性のチェックが完了しました。";

std::string LastLine(const CHandheldSetupDlg& dialog) {
  const auto* list = dialog.Control<QListWidget>(CHandheldSetupDlg::kProgressList);
  return list && list->count() > 0 ? list->item(list->count() - 1)->text().toStdString() : "";
}

// The setup command from the menu, on a device root named by
// $VANTREL_DEVICE_ROOT in the working folder.
class SetupCommand : public test::ShellFixture {
 protected:
  SetupCommand() {
    root = work / "device";
    setenv("VANTREL_DEVICE_ROOT", root.c_str(), 1);
  }
  ~SetupCommand() override { unsetenv("VANTREL_DEVICE_ROOT"); }

  void Open(const std::vector<MaterialRecord>& rows) {
    Start({QString::fromStdString(WriteMaster("m.csv", rows).string())});
    ASSERT_TRUE(started);
  }

  // Chooses the command; true when its dialog came up (and was closed again).
  bool ChooseSetup() {
    bool opened = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<CHandheldSetupDlg*>(QApplication::activeModalWidget())) {
        opened = true;
        dialog->Command(ui::kIdCancel);
      }
    });
    watcher.start();
    Frame().Action(C::ToolsHandheldSetup)->trigger();
    return opened;
  }

  std::filesystem::path root;
};

// The question while the master is unchecked: Cancel ends the command, No
// skips the check, Yes checks and goes on only when the check passes.
TEST_F(SetupCommand, UncheckedMasterAsksForTheCheckFirst) {
  const std::vector<MaterialRecord> clean = {Row("A", "SS400", 3, 12, 100),
                                             Row("B", "SS400", 3, 12, 150)};
  const std::vector<MaterialRecord> duplicate = {Row("A", "SS400", 3, 12, 100),
                                                 Row("A", "S45C", 3, 12, 150)};
  const struct {
    const char* name;
    const std::vector<MaterialRecord>& rows;
    MessageAnswer answer;
    std::vector<std::string> texts;  // after the question
    bool opens;
    bool confirmed;
  } cases[] = {
      {"Cancel", clean, MessageAnswer::Cancel, {}, false, false},
      {"No", clean, MessageAnswer::No, {}, true, false},
      {"Yes, clean", clean, MessageAnswer::Yes, {kCompleted}, true, true},
      {"Yes, duplicate",
       duplicate,
       MessageAnswer::Yes,
       {"商品コード A が複数存在します。"},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.rows);
    messages.shown.clear();
    messages.answers = {c.answer};
    EXPECT_EQ(ChooseSetup(), c.opens);
    std::vector<std::string> texts = {kQuestion};
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    EXPECT_EQ(messages.Texts(), texts);
    EXPECT_EQ(messages.shown.front().buttons, MessageBoxRequest::Buttons::YesNoCancel);
    EXPECT_EQ(messages.shown.front().icon, MessageBoxRequest::Icon::Information);
    EXPECT_EQ(Doc().ConsistencyConfirmed(), c.confirmed);
    // The check points at the duplicate's first row.
    EXPECT_EQ(View().SelectedRows(),
              c.texts.size() == 1 && !c.confirmed ? std::vector{0} : std::vector<int>{});
    Stop();
  }
}

TEST_F(SetupCommand, ACheckedMasterOpensTheDialogAtOnce) {
  Open({Row("A", "SS400", 3, 12, 100)});
  Frame().Action(C::ToolsCheck)->trigger();
  messages.shown.clear();
  EXPECT_TRUE(ChooseSetup());
  EXPECT_TRUE(messages.shown.empty());
}

// While the run reads the records nothing may change them: the editing and
// file commands are grey and refused, and the window stays. A device root
// that appears while the link waits is set up.
TEST_F(SetupCommand, RecordsStayAsTheyAreWhileTheSetupReadsThem) {
  Open({Row("A", "SS400", 3, 12, 100), Row("B", "S45C", 3, 12, 150)});
  const std::vector<int> changing = {C::FileNew,    C::FileOpen,   C::EditCut,
                                     C::EditDelete, C::EditModify, C::InsertProductCode,
                                     C::ViewSort,   C::AppExit};
  const std::vector<int> reading = {C::EditCopy, C::EditFind, C::AllocateParams, C::ToolsCheck};
  View().SelectRows({0});
  messages.answers = {MessageAnswer::No};
  std::string lastLine;
  test::WhenModal<CHandheldSetupDlg>([&](CHandheldSetupDlg& dialog) {
    QTest::mouseClick(dialog.Control<QPushButton>(CHandheldSetupDlg::kStart), Qt::LeftButton);
    EXPECT_TRUE(dialog.Running());  // no device yet: the link waits for one
    for (int id : changing) EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    for (int id : reading) EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
    const int beeps = messages.beeps;
    emit View().RowDoubleClicked(0);  // would modify
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(Doc().RecordCount(), 2u);

    std::string error;
    EXPECT_TRUE(link::InitializeDeviceRoot(root, link::kProcessorArm, &error)) << error;
    EXPECT_TRUE(test::WaitUntil([&] { return !dialog.Running(); }));
    lastLine = LastLine(dialog);
    for (int id : changing) EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
    dialog.Command(ui::kIdCancel);
  });
  Frame().Action(C::ToolsHandheldSetup)->trigger();
  EXPECT_EQ(lastLine, "セットアップ完了.");

  // The device holds the document's records, one material database a grade.
  const auto store = store::OpenObjectStore(link::DeviceStoreFile(root));
  ASSERT_TRUE(store);
  std::vector<std::u16string> names;
  for (const store::DatabaseInfo& info :
       store->FindAllDatabases().value_or(std::vector<store::DatabaseInfo>{}))
    names.push_back(info.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Koushu_combo Database", u"Shouhin_S45C Database",
                                                u"Shouhin_SS400 Database"}));
  EXPECT_FALSE(Doc().Modified());
}

}  // namespace
}  // namespace vantrel::desktop
