/*
 * Builds a fixed dialog from its template and puts the program icon into the empty icon control
 * just before the start-up shared by the device dialogs runs; closing is left to the base class.
 */
#include "handheld/DeviceAboutDlg.h"

#include <QLabel>

#include "base/Version.h"
#include "handheld/DeviceImages.h"
#include "handheld/DeviceTemplate.h"

namespace vantrel::handheld {

using namespace ui;

const DialogTemplate& CDeviceAboutDlg::Template() {
  // Built on the first call and kept, so the reference returned stays valid for the rest of the
  // run.
  static const DialogTemplate kTemplate = DeviceTemplate(
      kTemplateId, "ﾊﾞｰｼﾞｮﾝ情報(Ormelda)", 9, 217, 55, dialog::kCloseBox | dialog::kCentered,
      {
          {ControlKind::Icon, kIcon, "", 11, 17, 20, 20},
          {ControlKind::Static, kStaticId, "Ormelda Version 2.2", 40, 10, 119, 8},
          {ControlKind::Static, kStaticId, "VantrelCE " VANTREL_VERSION " 鋼材の取り合わせ", 40, 25,
           134, 8},
          {ControlKind::DefPushButton, kIdOk, "OK", 178, 7, 32, 14, style::kGroup},
      });
  return kTemplate;
}

CDeviceAboutDlg::CDeviceAboutDlg(CDeviceScreen& screen, MessageService& messages)
    : CDeviceDialog(Template(), screen, messages) {}

bool CDeviceAboutDlg::OnInitDialog() {
  if (auto* icon = Control<QLabel>(kIcon)) icon->setPixmap(DeviceProgramIcon().pixmap(32, 32));
  return CDeviceDialog::OnInitDialog();
}

}  // namespace vantrel::handheld
