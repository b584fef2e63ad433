#pragma once

#include <QString>
#include <functional>

#include "framework/DialogBase.h"

namespace vantrel::desktop {

// Dialog 133, "商品ｺｰﾄﾞの検索": the product code to look for. "検索" takes the
// text and hands it to the search, which may ask whether to go on from the
// top; then the dialog closes.
class CFindDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kCodeEdit = 1013;
  static constexpr int kCodeBytes = 24;
  static const ui::DialogTemplate& Template();

  CFindDlg(MessageService& messages, QWidget* parent = nullptr);

  QString code;  // proposed when the dialog opens, the text searched for when it closes
  // Runs the search for the confirmed text, with this dialog open.
  std::function<void(const QString&)> search;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;
};

}  // namespace vantrel::desktop
