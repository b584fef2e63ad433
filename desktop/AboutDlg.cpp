/*
 * Describes the about box as a template and fills in its icon when the dialog opens.
 */
#include "desktop/AboutDlg.h"

#include <QLabel>

#include "base/Version.h"
#include "desktop/DesktopTemplate.h"
#include "desktop/ShellImages.h"

namespace vantrel::desktop {

using namespace ui;

const DialogTemplate& CAboutDlg::Template() {
  // Built on the first call and shared afterwards, so the returned reference stays valid for the
  // base class.
  static const DialogTemplate kTemplate = DesktopTemplate(
      100, "ﾊﾞｰｼﾞｮﾝ情報(Ormelda)", 217, 55,
      {
          {ControlKind::Icon, kIcon, "", 11, 17, 20, 20},
          {ControlKind::Static, kStaticId, "Ormelda Version 2.01", 40, 10, 119, 8},
          {ControlKind::Static, kStaticId, "Vantrel " VANTREL_VERSION " 鋼材の取り合わせと在庫管理",
           40, 25, 134, 8},
          {ControlKind::DefPushButton, kIdOk, "OK", 178, 7, 32, 14, style::kGroup},
      });
  return kTemplate;
}

CAboutDlg::CAboutDlg(MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent) {}

bool CAboutDlg::OnInitDialog() {
  // The template only reserves the icon's place; the picture is set here, before the base class
  // finishes the initialisation.
  if (auto* icon = Control<QLabel>(kIcon)) icon->setPixmap(ProgramIcon().pixmap(32, 32));
  return CDialogBase::OnInitDialog();
}

}  // namespace vantrel::desktop
