/*
 * Runs a device setup on a worker thread and lists its progress, while the widgets are changed on
 * the dialog's own thread. OnStart settles the device folder, opens the link and moves it into the
 * thread; the worker reports through posted calls, and the last one, OnRunEnded, joins it. Running
 * means that worker_ is joinable, so a finished thread still counts as running until OnRunEnded
 * has been handled. Both threads share controls_: the two check-box flags and the abort request.
 * The list also holds reason rows that the step indices do not count, and reasonLines_ converts
 * between the two.
 */
#include "desktop/HandheldSetupDlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "desktop/DesktopTemplate.h"
#include "desktop/FileChooser.h"
#include "desktop/ShellServices.h"
#include "framework/QtText.h"
#include "master/document/DesktopSettings.h"
#include "master/setup/InstalledFiles.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

constexpr const char* kAbortQuestion = "セットアップが完了していません。セットアップを中止ますか？";
constexpr const char* kRebuildQuestion =
    "デバイスのデータベースが壊れています。壊れたファイルを別名で残し、データベースを作り直しますか"
    "？";
constexpr const char* kMakeRootQuestion =
    "%1 はデバイスのフォルダではありません。\nデバイスのフォルダとして準備しますか？";
constexpr const char* kMakeRootFailed = "デバイスのフォルダを準備できませんでした。\n%1";
// How a reason row stands apart from the lines of the sequence.
constexpr const char* kReasonIndent = "    ";

}  // namespace

// The worker's side of the progress list: every change becomes a call posted
// to the dialog, which runs them on its own thread in the order posted. Calls
// still queued when the dialog goes are dropped with it.
class CHandheldSetupDlg::PostedProgress : public SetupProgress {
 public:
  explicit PostedProgress(CHandheldSetupDlg& dialog) : dialog_(dialog) {}

  void Clear() override {
    Post([](CHandheldSetupDlg& d) { d.ClearLines(); });
  }
  void InsertAt(std::size_t index, std::string_view text) override {
    // The text is converted before posting: the view belongs to the caller and may be gone when
    // the queued call runs.
    Post([index, line = FromUtf8(text)](CHandheldSetupDlg& d) { d.InsertLine(index, line); });
  }
  void ReplaceAt(std::size_t index, std::string_view text) override {
    Post([index, line = FromUtf8(text)](CHandheldSetupDlg& d) { d.ReplaceLine(index, line); });
  }
  void FailureReason(std::size_t index, std::string_view reason) override {
    Post([index, line = FromUtf8(reason)](CHandheldSetupDlg& d) { d.InsertReason(index, line); });
  }

 private:
  template <class Change>
  void Post(Change change) {
    // The dialog's address is captured instead of `this`, because this object is a local of the
    // worker's function and may be gone before the queued calls run.
    CHandheldSetupDlg* dialog = &dialog_;
    QMetaObject::invokeMethod(
        dialog, [dialog, change] { change(*dialog); }, Qt::QueuedConnection);
  }

  CHandheldSetupDlg& dialog_;
};

const DialogTemplate& CHandheldSetupDlg::Template() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const DialogTemplate kTemplate = DesktopTemplate(
      131, "HPCｾｯﾄｱｯﾌﾟ", 207, 183,
      {
          {ControlKind::PushButton, kStart, "開始", 150, 7, 50, 14},
          {ControlKind::PushButton, kAbort, "中止", 150, 26, 50, 14},
          {ControlKind::PushButton, kIdCancel, "閉じる", 150, 46, 50, 14},
          {ControlKind::GroupBox, kStaticId, "ｾｯﾄｱｯﾌﾟｵﾌﾟｼｮﾝ", 7, 7, 127, 52},
          {ControlKind::CheckBox, kReplaceProgram, "HPCのﾌﾟﾛｸﾞﾗﾑの入替え", 16, 23, 86, 10},
          {ControlKind::CheckBox, kResetSettings, "ﾚｼﾞｽﾄﾘデータの初期化", 16, 42, 83, 10},
          {ControlKind::ListBox, kProgressList, "", 7, 66, 193, 92, style::kVScroll},
          // Which device is set up: a folder, the device root.
          {ControlKind::Static, kStaticId, "ﾃﾞﾊﾞｲｽ", 7, 166, 26, 8},
          {ControlKind::Edit, kDeviceRootEdit, "", 34, 164, 120, 12, style::kAutoHScroll},
          {ControlKind::PushButton, kBrowse, "参照...", 158, 163, 42, 14},
      });
  return kTemplate;
}

CHandheldSetupDlg::CHandheldSetupDlg(std::vector<MaterialRecord> records,
                                     std::function<std::size_t()> recordCount,
                                     std::filesystem::path startupDirectory,
                                     ShellServices& services, QWidget* parent)
    : CDialogBase(Template(), services.messages, DesktopExchange(), parent),
      records_(std::move(records)),
      recordCount_(std::move(recordCount)),
      startupDirectory_(std::move(startupDirectory)),
      services_(services),
      defaultRoot_(DefaultDeviceRoot(services.dataDirectory)),
      storedRoot_(ReadSetupSettings(services.registry).deviceRoot.value_or("")) {
  // A default that the creator of the dialog can replace before the first run; OnStart calls
  // whatever is set then.
  openLink = [](const std::filesystem::path& root, bool setAsideDamagedStore) {
    link::LinkOptions options;
    options.root = root;
    options.store.setAsideDamaged = setAsideDamagedStore;
    return link::MakeDirectoryLink(std::move(options));
  };
  // A stored root wins over the default one. OnDestroy makes the same choice again to tell whether
  // the user changed it.
  deviceRoot_ = storedRoot_.empty() ? defaultRoot_ : storedRoot_;
  OnButton(kStart, [this] { OnStart(); });
  OnButton(kAbort, [this] { OnAbort(); });
  OnButton(kBrowse, [this] { OnBrowse(); });
}

// A std::thread destroyed while joinable ends the program, so the run is told to stop and joined.
// This blocks the calling thread until the run returns. The OnRunEnded it posts is dropped with
// the dialog, so no RunningChanged(false) follows.
CHandheldSetupDlg::~CHandheldSetupDlg() {
  if (!worker_.joinable()) return;
  controls_.abortRequested = true;
  worker_.join();
}

bool CHandheldSetupDlg::OnInitDialog() {
  // The toggled signal comes only with a change, so the flags need a starting value of their own.
  controls_.replaceProgram = false;
  controls_.resetSettings = false;
  controls_.abortRequested = false;
  // The worker reads each box when its run reaches the box's step.
  const std::pair<int, std::atomic<bool>*> boxes[] = {{kReplaceProgram, &controls_.replaceProgram},
                                                      {kResetSettings, &controls_.resetSettings}};
  // The flag is captured by an init-capture: clang 14 cannot capture a
  // structured binding by name.
  for (const auto& [id, flag] : boxes)
    if (auto* box = Control<QAbstractButton>(id))
      connect(box, &QAbstractButton::toggled, this, [flag = flag](bool on) { *flag = on; });
  if (auto* edit = Control<QLineEdit>(kDeviceRootEdit)) edit->setText(FromPath(deviceRoot_));
  ShowButtons(false);
  return CDialogBase::OnInitDialog();
}

// Idle enables all of these but kAbort. Running enables kAbort alone, and once an abort is
// requested none of the five. The two check boxes are not in the table: they stay usable during a
// run, since the worker reads their flags late.
void CHandheldSetupDlg::ShowButtons(bool running) {
  const std::pair<int, bool> states[] = {
      {kStart, !running},    {kAbort, running && !controls_.abortRequested},
      {kIdCancel, !running}, {kDeviceRootEdit, !running},
      {kBrowse, !running},
  };
  for (const auto& [id, enabled] : states)
    if (QWidget* control = Item(id)) control->setEnabled(enabled);
}

// Blank text means the default root, not the stored one. The edit itself is left as typed; callers
// that want it to match write deviceRoot_ back.
void CHandheldSetupDlg::TakeDeviceRootText() {
  const auto* edit = Control<QLineEdit>(kDeviceRootEdit);
  if (edit == nullptr) return;
  const QString text = edit->text().trimmed();
  deviceRoot_ = text.isEmpty() ? defaultRoot_ : ToPath(text);
}

void CHandheldSetupDlg::OnStart() {
  // Assigning to a thread that is still joinable would end the program, so a second start is
  // ignored.
  if (Running()) return;
  TakeDeviceRootText();
  if (auto* edit = Control<QLineEdit>(kDeviceRootEdit)) edit->setText(FromPath(deviceRoot_));
  if (!OfferDeviceRoot()) return;
  controls_.abortRequested = false;
  SetupSource source{records_, recordCount_,
                     HandheldBuildFolder(startupDirectory_, services_.programDirectory)};
  // A damaged store would fail the run: the user may have it set aside and
  // made anew, or keep it (for a look at it) and let the run say why it fails.
  const bool rebuild = store::FindStoreFileDamage(link::DeviceStoreFile(deviceRoot_)) &&
                       Message(kRebuildQuestion, MessageBoxRequest::Icon::Information,
                               MessageBoxRequest::Buttons::YesNo) == MessageAnswer::Yes;
  // The link is opened on this thread and then belongs to the worker's closure, which alone uses
  // it during the run.
  std::unique_ptr<link::DeviceLink> device = openLink(deviceRoot_, rebuild);
  ShowButtons(true);
  // However short the run, the OnRunEnded it posts waits for the event loop. So worker_ is
  // assigned and RunningChanged(true) sent before the end is handled.
  worker_ = std::thread([this, source = std::move(source), device = std::move(device)] {
    PostedProgress progress(*this);
    RunSetup(*device, source, controls_, progress);
    // Posted after the progress changes of the run, so the list is complete when the run counts as
    // ended.
    QMetaObject::invokeMethod(this, &CHandheldSetupDlg::OnRunEnded, Qt::QueuedConnection);
  });
  emit RunningChanged(true);
}

void CHandheldSetupDlg::OnRunEnded() {
  // The wait is short, as posting this call was the worker's last step. Joining makes Running()
  // false, which must come before the buttons and listeners are told.
  if (worker_.joinable()) worker_.join();
  // OnCancel refuses to close while this is set, so a stopped run must not leave it behind.
  controls_.abortRequested = false;
  ShowButtons(false);
  emit RunningChanged(false);
}

void CHandheldSetupDlg::OnAbort() {
  if (!Running() || controls_.abortRequested) return;
  if (Message(kAbortQuestion, MessageBoxRequest::Icon::Information,
              MessageBoxRequest::Buttons::YesNo) != MessageAnswer::Yes)
    return;
  // The run may have ended while the question was open: nothing is left to stop.
  if (!Running()) return;
  // Set only while a run is there to end, as OnRunEnded is what clears it afterwards. The worker
  // sees it at its next check, so the dialog stays in its running state until then.
  controls_.abortRequested = true;
  ShowButtons(true);
}

void CHandheldSetupDlg::OnOK() { OnCancel(); }

void CHandheldSetupDlg::OnCancel() {
  if (Running() || controls_.abortRequested) return;
  CDialogBase::OnCancel();
}

void CHandheldSetupDlg::OnBrowse() {
  // The chooser is given the folder typed so far. If the user cancels, that folder stays in
  // deviceRoot_ and the edit is unchanged.
  TakeDeviceRootText();
  const std::optional<std::filesystem::path> chosen = services_.files.FolderName(this, deviceRoot_);
  if (!chosen) return;
  deviceRoot_ = *chosen;
  if (auto* edit = Control<QLineEdit>(kDeviceRootEdit)) edit->setText(FromPath(deviceRoot_));
}

void CHandheldSetupDlg::OnDestroy() {
  // Text typed without a start or a browse has not been taken yet.
  TakeDeviceRootText();
  // Kept once the user chose a root other than the one the dialog opened with.
  const std::filesystem::path opened = storedRoot_.empty() ? defaultRoot_ : storedRoot_;
  // With nothing stored and the default left alone, nothing is written, so a later change of the
  // default still takes effect. Blanking the edit over a stored root writes the default root in
  // its place.
  if (deviceRoot_ == opened) return;
  WriteSetupSettings(services_.registry, {deviceRoot_}, services_.messages);
  storedRoot_ = deviceRoot_;
}

bool CHandheldSetupDlg::OfferDeviceRoot() {
  std::error_code error;
  // With an error code the test does not throw: a path that cannot be examined counts as having no
  // system file, and the question is asked.
  if (std::filesystem::exists(link::DeviceSystemFile(deviceRoot_), error)) return true;
  const QString root = FromPath(deviceRoot_);
  const MessageAnswer answer = Messages().Show({FromUtf8(kMakeRootQuestion).arg(root).toStdString(),
                                                MessageBoxRequest::Icon::Information,
                                                MessageBoxRequest::Buttons::YesNo,
                                                true,
                                                Owner(),
                                                {}});
  // Not made: the run goes on, and its lines say why it fails.
  if (answer != MessageAnswer::Yes) return true;
  std::string why;
  if (link::InitializeDeviceRoot(deviceRoot_, link::kProcessorArm, &why)) return true;
  Message(FromUtf8(kMakeRootFailed).arg(FromUtf8(why)).toStdString(),
          MessageBoxRequest::Icon::Error);
  // The only outcome that stops the start: the user agreed, but the folder could not be prepared.
  return false;
}

int CHandheldSetupDlg::RowOf(std::size_t index) const {
  const auto before = std::lower_bound(reasonLines_.begin(), reasonLines_.end(), index);
  return static_cast<int>(index + static_cast<std::size_t>(before - reasonLines_.begin()));
}

void CHandheldSetupDlg::ClearLines() {
  reasonLines_.clear();
  if (auto* list = Control<QListWidget>(kProgressList)) list->clear();
}

void CHandheldSetupDlg::InsertLine(std::size_t index, const QString& text) {
  auto* list = Control<QListWidget>(kProgressList);
  if (list == nullptr) return;
  const int row = std::min(RowOf(index), list->count());
  // The lines from `index` on move down by one, their reasons with them.
  for (std::size_t& line : reasonLines_)
    if (line >= index) ++line;
  list->insertItem(row, text);
  list->scrollToItem(list->item(row));
}

void CHandheldSetupDlg::ReplaceLine(std::size_t index, const QString& text) {
  auto* list = Control<QListWidget>(kProgressList);
  const int row = RowOf(index);
  if (list == nullptr || row >= list->count()) return;
  // takeItem hands the item to the caller, so it must be deleted here. A reason row below the line
  // stays where it is.
  delete list->takeItem(row);
  list->insertItem(row, text);
  list->scrollToItem(list->item(row));
}

void CHandheldSetupDlg::InsertReason(std::size_t index, const QString& reason) {
  auto* list = Control<QListWidget>(kProgressList);
  const int row = RowOf(index) + 1;
  // A row equal to the count appends under the last line; a larger one means that the line itself
  // is not in the list.
  if (list == nullptr || row > list->count()) return;
  list->insertItem(row, QString::fromLatin1(kReasonIndent) + reason);
  // The insertion keeps the order that RowOf's binary search needs. A second reason for one line
  // is recorded twice, so later lines still count both rows.
  reasonLines_.insert(std::upper_bound(reasonLines_.begin(), reasonLines_.end(), index), index);
  list->scrollToItem(list->item(row));
}

}  // namespace vantrel::desktop
