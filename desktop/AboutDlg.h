#pragma once

#include "framework/DialogBase.h"

namespace vantrel::desktop {

// The about box, "ﾊﾞｰｼﾞｮﾝ情報(Ormelda)": the program's icon, name and version.
class CAboutDlg : public ui::CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kIcon = 100;
  static const ui::DialogTemplate& Template();

  CAboutDlg(MessageService& messages, QWidget* parent = nullptr);

 protected:
  bool OnInitDialog() override;
};

}  // namespace vantrel::desktop
