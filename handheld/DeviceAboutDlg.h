#pragma once

#include "handheld/DeviceDialog.h"

namespace vantrel::handheld {

// The about box, "ﾊﾞｰｼﾞｮﾝ情報(Ormelda)": the program's icon, name and version.
class CDeviceAboutDlg : public CDeviceDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 100;
  static constexpr int kIcon = 128;
  static const ui::DialogTemplate& Template();

  CDeviceAboutDlg(CDeviceScreen& screen, MessageService& messages);

 protected:
  bool OnInitDialog() override;
};

}  // namespace vantrel::handheld
