#pragma once

#include <span>

#include "desktop/ResultRows.h"
#include "engine/AllocationResult.h"
#include "framework/DialogBase.h"
#include "master/document/DesktopSettings.h"

class QResizeEvent;

namespace vantrel::ui {
class CReportList;
}  // namespace vantrel::ui

namespace vantrel::desktop {

// Dialog 137, "引当結果一覧": the ranked rows of one allocation run with their
// posture pictures, in a window the user may move and resize. It opens where
// and with the column widths the previous one was left, and hands both back
// when it goes. Its hidden default button answers Enter.
class CAllocationResultDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kList = 1007;
  static const ui::DialogTemplate& Template();
  static constexpr const char* kInstructionsText = "有償にて作成いたします。";
  static constexpr const char* kImageListFailedText = "イメージリストの作成に失敗しました!";

  // The rows must outlive the dialog.
  CAllocationResultDlg(std::span<const AllocationResult> rows, MessageService& messages,
                       QWidget* parent = nullptr);

  // In: where to open (all 0, or a right or bottom of 0: where the window
  // system puts it) and the column widths. Out, once the dialog has ended:
  // the window's rectangle and the widths the user left.
  WindowRect rect;
  ResultColumnWidths columnWidths = kDefaultResultColumnWidths;

  ui::CReportList* List() const;

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplySavedRect();
  // Fills the client area with the list, the buttons at its right.
  void LayOut(QSize client);

  ResultRows rows_;
  // The first size notice comes while the window is being made, before its
  // controls are laid out; it is not acted on.
  bool ignoreFirstSize_ = true;
};

}  // namespace vantrel::desktop
