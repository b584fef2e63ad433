#pragma once

#include <QString>
#include <array>

#include "framework/DialogBase.h"
#include "master/document/RecordSort.h"

namespace vantrel::desktop {

// Dialog 134, "一覧の並べ替え": four priorities, each a key name (chosen from
// the four, or typed) and ascending or descending.
class CSortDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kFirstCombo = 1014;       // 1014 to 1017
  static constexpr int kFirstAscending = 1018;   // 1018, 1020, 1022, 1024
  static constexpr int kFirstDescending = 1019;  // 1019, 1021, 1023, 1025
  static const ui::DialogTemplate& Template();

  CSortDlg(MessageService& messages, QWidget* parent = nullptr);

  // Loaded into the dialog when it opens, read back on "並べ替え".
  SortPriorities priorities;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;

 private:
  std::array<QString, 4> names_;
  std::array<int, 4> orders_{};
};

}  // namespace vantrel::desktop
