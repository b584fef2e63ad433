#include "desktop/FindDlg.h"

#include "desktop/DesktopTemplate.h"

namespace vantrel::desktop {

using namespace ui;

const DialogTemplate& CFindDlg::Template() {
  static const DialogTemplate kTemplate =
      // The edit shows a whole code of 24 capitals or digits in the dialog's font.
      DesktopTemplate(133, "商品ｺｰﾄﾞの検索", 220, 46,
                      {
                          {ControlKind::Static, kStaticId, "商品コード", 7, 10, 38, 8},
                          {ControlKind::Edit, kCodeEdit, "", 46, 8, 116, 12, style::kAutoHScroll},
                          {ControlKind::DefPushButton, kIdOk, "検索", 168, 7, 45, 14},
                          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 168, 25, 45, 14},
                      });
  return kTemplate;
}

CFindDlg::CFindDlg(MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent) {}

void CFindDlg::DoDataExchange(DataExchange& dx) { dx.Text(kCodeEdit, code, kCodeBytes); }

void CFindDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (search) search(code);
  EndDialog(kIdOk);
}

}  // namespace vantrel::desktop
