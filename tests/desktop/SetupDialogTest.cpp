#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/HandheldSetupDlg.h"
#include "master/document/DesktopSettings.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "support/SetupFixture.h"
#include "support/SetupLines.h"

namespace vantrel::desktop {
namespace {

using Lines = std::vector<std::string>;
namespace C = CommandId;
using test::Join;
using test::kCompleted;
using test::kConnected;
using test::kDatabaseSteps;
using test::kFailed;

// Holds the setup's worker at a point of its run until the test lets it go;
// the test waits until the worker is there.
class Gate {
 public:
  // On the worker.
  void Pass() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    // Never longer than a test could take: a failed test must not hang.
    changed_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
  }
  bool Arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
  bool open_ = false;
};

void Click(QWidget* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

Lines Shown(const CHandheldSetupDlg& dialog) {
  Lines lines;
  const auto* list = dialog.Control<QListWidget>(CHandheldSetupDlg::kProgressList);
  for (int row = 0; list && row < list->count(); ++row)
    lines.push_back(list->item(row)->text().toStdString());
  return lines;
}

// Enabled states of "開始", "中止", "閉じる".
std::array<bool, 3> Buttons(const CHandheldSetupDlg& dialog) {
  return {dialog.Item(CHandheldSetupDlg::kStart)->isEnabled(),
          dialog.Item(CHandheldSetupDlg::kAbort)->isEnabled(),
          dialog.Item(ui::kIdCancel)->isEnabled()};
}
constexpr std::array<bool, 3> kIdle = {true, false, true};
constexpr std::array<bool, 3> kRunning = {false, true, false};
constexpr std::array<bool, 3> kAborting = {false, false, false};

// The setup dialog over a device root in the working folder, which also holds
// the two handheld builds, as the folder the program started in would.
class SetupDialog : public test::ShellFixture {
 protected:
  SetupDialog() {
    root = work / "device";
    setenv("VANTREL_DEVICE_ROOT", root.c_str(), 1);
    armBuild = std::string(2500, 'A');
    work.Write("VantrelArm.exe", armBuild);
    work.Write("VantrelMips.exe", "MIPS build");
    MakeDevice(link::kProcessorArm);
  }
  ~SetupDialog() override {
    dialog.reset();
    unsetenv("VANTREL_DEVICE_ROOT");
  }

  void MakeDevice(std::uint16_t processor) { MakeDeviceAt(root, processor); }
  static void MakeDeviceAt(const std::filesystem::path& at,
                           std::uint16_t processor = link::kProcessorArm) {
    std::string error;
    ASSERT_TRUE(link::InitializeDeviceRoot(at, processor, &error)) << error;
  }

  // Opens the dialog on `records`; its links stop at the gates the test set.
  CHandheldSetupDlg& Open(std::vector<MaterialRecord> records = {test::Plate("P-1", "SS400"),
                                                                 test::Plate("P-2", "S45C")}) {
    records_ = std::move(records);
    dialog = std::make_unique<CHandheldSetupDlg>(
        records_, [this] { return records_.size(); }, work.Path(), services);
    dialog->openLink = [this](const std::filesystem::path& deviceRoot, bool setAsideDamaged) {
      link::LinkOptions options;
      options.root = deviceRoot;
      options.store.setAsideDamaged = setAsideDamaged;
      options.connectTimeout = std::chrono::seconds(20);
      options.pollInterval = std::chrono::milliseconds(5);
      auto device = std::make_unique<test::SetupLink>(std::move(options));
      if (atConnect) device->beforeConnect = [this] { atConnect->Pass(); };
      if (atCopy)
        device->afterWrite = [this, first = true]() mutable {
          if (std::exchange(first, false)) atCopy->Pass();
        };
      return device;
    };
    EXPECT_TRUE(dialog->Create());
    dialog->show();
    return *dialog;
  }

  void Tick(int box) { Click(dialog->Item(box)); }
  void Start() { Click(dialog->Item(CHandheldSetupDlg::kStart)); }
  // Presses "中止" and answers its question.
  void Abort(MessageAnswer answer) {
    messages.answers.push_back(answer);
    Click(dialog->Item(CHandheldSetupDlg::kAbort));
  }
  bool WaitForEnd() {
    return test::WaitUntil([this] { return !dialog->Running(); });
  }

  std::filesystem::path root;
  std::string armBuild;
  ShellServices services = Services();
  std::unique_ptr<Gate> atConnect;
  std::unique_ptr<Gate> atCopy;
  std::unique_ptr<CHandheldSetupDlg> dialog;

 private:
  std::vector<MaterialRecord> records_;
};

// The runs a user can make, each as the list shows it in the end.
TEST_F(SetupDialog, RunsShowEveryStepAsALine) {
  enum class AbortAt { Never, Connect, Copy };
  const struct Case {
    const char* name;
    std::uint16_t processor;
    bool replaceProgram;
    bool resetSettings;
    bool withoutArmBuild;
    bool shortcutThere;
    AbortAt abortAt;
    Lines expected;
  } cases[] = {
      {"no options", 5, false, false, false, false, AbortAt::Never,
       Join({{kConnected}, kDatabaseSteps, kCompleted})},
      {"both options on ARM", 5, true, true, false, false, AbortAt::Never,
       Join({{kConnected},
             {"レジストリデータ削除中．．．成功.", "アーキテクチャ識別中．．．ARM.",
              "プログラムコピー中．．．成功.", "ショートカットの作成中．．．成功."},
             kDatabaseSteps,
             kCompleted})},
      {"shortcut already there", 5, true, false, false, true, AbortAt::Never,
       Join({{kConnected},
             {"アーキテクチャ識別中．．．ARM.", "プログラムコピー中．．．成功.",
              "ショートカットの作成中．．．成功."},
             kDatabaseSteps,
             kCompleted})},
      {"processor code 4", 4, true, false, false, false, AbortAt::Never,
       Join({{kConnected},
             {"プログラムコピー中．．．失敗.",
              "    the device's processor architecture 4 is not known"},
             kFailed})},
      {"missing build", 5, true, false, true, false, AbortAt::Never,
       Join({{kConnected},
             {"アーキテクチャ識別中．．．ARM.", "CreateFile failed(input).",
              "プログラムコピー中．．．失敗.",
              "    cannot open the handheld build \"" + (work / "VantrelArm.exe").string() +
                  "\": No such file or directory"},
             kFailed})},
      {"abort during the copy", 5, true, false, false, false, AbortAt::Copy,
       Join({{kConnected},
             {"アーキテクチャ識別中．．．ARM.", "プログラムコピー中．．．失敗."},
             kFailed})},
      {"abort while connecting", 5, false, false, false, false, AbortAt::Connect,
       Join({{kConnected},
             {kDatabaseSteps[0], kDatabaseSteps[1], kDatabaseSteps[2],
              "商品コードデータレコード挿入中．．．失敗."},
             kFailed})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root);
    MakeDevice(c.processor);
    if (c.withoutArmBuild) std::filesystem::remove(work / "VantrelArm.exe");
    if (c.shortcutThere) {
      link::LinkOptions options;
      options.root = root;
      auto device = link::MakeDirectoryLink(std::move(options));
      ASSERT_TRUE(device->Connect());
      ASSERT_TRUE(device->CreateShortcut(u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk", u"\\VantrelCE.exe"));
      device->Disconnect();
    }
    atConnect = c.abortAt == AbortAt::Connect ? std::make_unique<Gate>() : nullptr;
    atCopy = c.abortAt == AbortAt::Copy ? std::make_unique<Gate>() : nullptr;
    Open();
    if (c.replaceProgram) Tick(CHandheldSetupDlg::kReplaceProgram);
    if (c.resetSettings) Tick(CHandheldSetupDlg::kResetSettings);
    Start();
    if (Gate* gate = atConnect ? atConnect.get() : atCopy.get()) {
      ASSERT_TRUE(test::WaitUntil([&] { return gate->Arrived(); }));
      Abort(MessageAnswer::Yes);
      EXPECT_EQ(Buttons(*dialog), kAborting);
      gate->Open();
    }
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Shown(*dialog), c.expected);
    EXPECT_EQ(Buttons(*dialog), kIdle);
    if (c.abortAt == AbortAt::Copy) {
      EXPECT_EQ(test::TempDir::Read(root / "VantrelCE.exe"), armBuild.substr(0, 1024));
    }
    if (c.withoutArmBuild) work.Write("VantrelArm.exe", armBuild);
    dialog.reset();
  }
  // Nothing but the abort question was asked, and only where a run was aborted.
  EXPECT_EQ(messages.Texts(),
            Lines(2, "セットアップが完了していません。セットアップを中止ますか？"));
}

// The buttons follow the run, and nothing closes the dialog while it goes on.
// A chosen folder that is no device root is made one when the user agrees;
// when not, the run fails at the connection and its reason shows under it.
TEST_F(SetupDialog, AFolderThatIsNoDeviceRootIsOfferedToBeMadeOne) {
  const std::string question = "\n" + std::string("デバイスのフォルダとして準備しますか？");
  std::filesystem::remove_all(root);
  messages.answers.push_back(MessageAnswer::Yes);
  Open();
  Start();
  ASSERT_TRUE(WaitForEnd());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            root.string() + " はデバイスのフォルダではありません。" + question);
  EXPECT_EQ(messages.shown[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_TRUE(std::filesystem::exists(link::DeviceSystemFile(root)));
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ完了.");
  dialog.reset();

  std::filesystem::remove_all(root);
  messages.shown.clear();
  messages.answers.push_back(MessageAnswer::No);
  Open();
  dialog->openLink = [](const std::filesystem::path& deviceRoot, bool /*setAsideDamaged*/) {
    link::LinkOptions options;
    options.root = deviceRoot;
    options.connectTimeout = std::chrono::milliseconds(50);
    options.pollInterval = std::chrono::milliseconds(5);
    return link::MakeDirectoryLink(std::move(options));
  };
  Start();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(root));
  const Lines shown = Shown(*dialog);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "RAPI接続初期化中．．．失敗.");
  EXPECT_TRUE(shown[1].starts_with("    ")) << shown[1];
  EXPECT_NE(shown[1].find(root.string()), std::string::npos) << shown[1];
  EXPECT_EQ(shown.back(), "セットアップ失敗.");
}

TEST_F(SetupDialog, ButtonsFollowTheRunAndCloseWaitsForItsEnd) {
  atConnect = std::make_unique<Gate>();
  CHandheldSetupDlg& shown = Open();
  EXPECT_EQ(Buttons(shown), kIdle);
  EXPECT_TRUE(shown.Item(CHandheldSetupDlg::kDeviceRootEdit)->isEnabled());
  Start();
  EXPECT_EQ(Buttons(shown), kRunning);
  EXPECT_FALSE(shown.Item(CHandheldSetupDlg::kDeviceRootEdit)->isEnabled());
  EXPECT_FALSE(shown.Item(CHandheldSetupDlg::kBrowse)->isEnabled());
  EXPECT_TRUE(shown.Item(CHandheldSetupDlg::kReplaceProgram)->isEnabled());

  // The close box, Esc, Enter and "閉じる"'s command are all refused while it runs.
  shown.close();
  QTest::keyClick(&shown, Qt::Key_Escape);
  QTest::keyClick(&shown, Qt::Key_Return);
  shown.Command(ui::kIdCancel);
  EXPECT_TRUE(shown.isVisible());
  EXPECT_FALSE(shown.Ended());

  // "中止" asks; No leaves the run alone, Yes turns to aborting.
  Abort(MessageAnswer::No);
  EXPECT_EQ(Buttons(shown), kRunning);
  Abort(MessageAnswer::Yes);
  EXPECT_EQ(Buttons(shown), kAborting);
  shown.Command(ui::kIdCancel);
  EXPECT_TRUE(shown.isVisible());

  atConnect->Open();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Buttons(shown), kIdle);
  EXPECT_EQ(Shown(shown).back(), "セットアップ失敗.");

  // Idle again: a new run starts from an empty list and may end normally.
  atConnect.reset();
  Start();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Shown(shown).back(), "セットアップ完了.");
  Click(shown.Item(ui::kIdCancel));
  EXPECT_TRUE(shown.Ended());
  EXPECT_EQ(shown.EndCode(), ui::kIdCancel);
}

// A box ticked while the run connects counts, as its step is still ahead.
TEST_F(SetupDialog, BoxesAreReadWhenTheRunReachesTheirStep) {
  atConnect = std::make_unique<Gate>();
  Open();
  Start();
  ASSERT_TRUE(test::WaitUntil([this] { return atConnect->Arrived(); }));
  Tick(CHandheldSetupDlg::kReplaceProgram);
  Tick(CHandheldSetupDlg::kResetSettings);
  atConnect->Open();
  ASSERT_TRUE(WaitForEnd());
  const Lines lines = Shown(*dialog);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "レジストリデータ削除中．．．成功.");
  EXPECT_EQ(lines[2], "アーキテクチャ識別中．．．ARM.");
  EXPECT_EQ(test::TempDir::Read(root / "VantrelCE.exe"), armBuild);
}

// A question answered only after the run ended on its own stops nothing and
// leaves the dialog free to close.
TEST_F(SetupDialog, AnAbortAnsweredAfterTheEndLeavesTheDialogIdle) {
  atConnect = std::make_unique<Gate>();
  Open();
  Start();
  ASSERT_TRUE(test::WaitUntil([this] { return atConnect->Arrived(); }));
  messages.whileShown = [this](const MessageBoxRequest&) {
    atConnect->Open();
    EXPECT_TRUE(WaitForEnd());  // the box's own event loop delivers the end
  };
  Abort(MessageAnswer::Yes);
  messages.whileShown = nullptr;
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ完了.");
  EXPECT_EQ(Buttons(*dialog), kIdle);
  dialog->Command(ui::kIdCancel);
  EXPECT_TRUE(dialog->Ended());
}

// A damaged store is never written over: the dialog asks whether to set it
// aside and make it anew. No keeps it and the run fails; Yes moves it aside.
TEST_F(SetupDialog, ADamagedStoreIsRebuiltOnlyWhenTheUserSaysSo) {
  const std::string question =
      "デバイスのデータベースが壊れています。壊れたファイルを別名で残し、データベースを作り直します"
      "か？";
  const std::filesystem::path store = link::DeviceStoreFile(root);
  Open();
  Start();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ完了.");
  EXPECT_TRUE(messages.shown.empty()) << "a sound store asks nothing";

  std::filesystem::copy_file(std::string(VANTREL_CLI_DATA) + "/damaged-store/bad-cell-pointer.db",
                             store, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(store.string() + "-wal");
  std::filesystem::remove(store.string() + "-shm");
  const std::string damaged = test::TempDir::Read(store);
  messages.answers.push_back(MessageAnswer::No);
  Start();
  ASSERT_TRUE(WaitForEnd());
  ASSERT_EQ(messages.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Information);
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ失敗.");
  EXPECT_EQ(test::TempDir::Read(store), damaged);

  messages.answers.push_back(MessageAnswer::Yes);
  Start();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ完了.");
  std::size_t setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("store.db.corrupt-") && !name.ends_with("-wal")) {
      ++setAside;
      EXPECT_EQ(test::TempDir::Read(entry.path()), damaged);
    }
  }
  EXPECT_EQ(setAside, 1u);
}

TEST_F(SetupDialog, DeviceRootIsShownChangedAndRemembered) {
  auto shownRoot = [this] {
    return dialog->Control<QLineEdit>(CHandheldSetupDlg::kDeviceRootEdit)->text();
  };
  Open();
  EXPECT_EQ(shownRoot(), QString::fromStdString(root.string()));  // $VANTREL_DEVICE_ROOT

  // A root chosen with "参照..." is set up, and kept for the next time.
  const std::filesystem::path other = work / "other";
  MakeDeviceAt(other);
  files.answers.push_back(other);
  Click(dialog->Item(CHandheldSetupDlg::kBrowse));
  EXPECT_EQ(files.proposals.back(), root);
  EXPECT_EQ(shownRoot(), QString::fromStdString(other.string()));
  Start();
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Shown(*dialog).back(), "セットアップ完了.");
  EXPECT_TRUE(std::filesystem::exists(link::DeviceStoreFile(other)));
  dialog->Command(ui::kIdCancel);
  EXPECT_EQ(ReadSetupSettings(*registry).deviceRoot, other);
  Open();
  EXPECT_EQ(shownRoot(), QString::fromStdString(other.string()));

  // A typed root counts too; an emptied field goes back to the default.
  dialog->Control<QLineEdit>(CHandheldSetupDlg::kDeviceRootEdit)->clear();
  Start();
  EXPECT_EQ(dialog->DeviceRoot(), root);
  ASSERT_TRUE(WaitForEnd());
  dialog->Command(ui::kIdCancel);
  EXPECT_EQ(ReadSetupSettings(*registry).deviceRoot, root);
}

}  // namespace
}  // namespace vantrel::desktop
