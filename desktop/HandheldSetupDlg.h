#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/MaterialRecord.h"
#include "framework/DialogBase.h"
#include "master/setup/HandheldSetup.h"

namespace vantrel::link {
class DeviceLink;
}  // namespace vantrel::link

namespace vantrel::desktop {

struct ShellServices;

// Dialog 131, "HPCｾｯﾄｱｯﾌﾟ": sets up a handheld from the document's records on
// a worker thread, one progress line per step. The worker only posts calls to
// this dialog, which changes its widgets on the user-interface thread. "中止"
// asks, then stops the run at its next stopping point; the dialog does not
// close while a run goes on. The device root is shown and can be changed; the
// one chosen is kept ("DeviceRoot") when the dialog ends.
class CHandheldSetupDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kProgressList = 1007;
  static constexpr int kReplaceProgram = 1008;
  static constexpr int kResetSettings = 1009;
  static constexpr int kStart = 1010;
  static constexpr int kAbort = 1011;
  static constexpr int kDeviceRootEdit = 1030;
  static constexpr int kBrowse = 1031;
  static const ui::DialogTemplate& Template();

  // `records` as they are when the dialog opens; `recordCount` is asked anew
  // before every record written, on the worker. The handheld builds are
  // looked for in `startupDirectory` first.
  CHandheldSetupDlg(std::vector<MaterialRecord> records, std::function<std::size_t()> recordCount,
                    std::filesystem::path startupDirectory, ShellServices& services,
                    QWidget* parent = nullptr);
  // A run still going is asked to stop and waited for.
  ~CHandheldSetupDlg() override;

  // Opens the link to a device root; the directory link unless a test says.
  // `setAsideDamagedStore`: the user agreed to have a damaged store set aside
  // and made anew.
  std::function<std::unique_ptr<link::DeviceLink>(const std::filesystem::path& root,
                                                  bool setAsideDamagedStore)>
      openLink;

  bool Running() const { return worker_.joinable(); }
  // The device root the next run sets up.
  const std::filesystem::path& DeviceRoot() const { return deviceRoot_; }

 signals:
  // A run began (true) or ended (false): the document must stay as it is in
  // between, as the worker reads it.
  void RunningChanged(bool running);

 protected:
  bool OnInitDialog() override;
  // Enter (the dialog has no OK button) ends the dialog as "閉じる" does.
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;

 private:
  void OnStart();
  void OnAbort();
  void OnBrowse();
  void OnRunEnded();
  // The buttons of idle (false) or running (true); "中止" only while no abort
  // was asked for.
  void ShowButtons(bool running);
  void TakeDeviceRootText();
  // Progress-list changes posted by the worker.
  void ClearLines();
  void InsertLine(std::size_t index, const QString& text);
  void ReplaceLine(std::size_t index, const QString& text);
  // Shows why the step on line `index` failed, in a row of its own under it
  // that the sequence's indices do not count.
  void InsertReason(std::size_t index, const QString& reason);
  // The list row of the sequence's line `index`.
  int RowOf(std::size_t index) const;
  // Offers to make a folder that is no device root into one, asking first;
  // false when the run should not start.
  bool OfferDeviceRoot();

  class PostedProgress;

  std::vector<MaterialRecord> records_;
  std::function<std::size_t()> recordCount_;
  std::filesystem::path startupDirectory_;
  ShellServices& services_;
  std::filesystem::path defaultRoot_;
  std::filesystem::path storedRoot_;  // empty: none stored
  std::filesystem::path deviceRoot_;
  SetupControls controls_;
  std::thread worker_;
  // The sequence's lines that have a reason row under them, ascending.
  std::vector<std::size_t> reasonLines_;
};

}  // namespace vantrel::desktop
