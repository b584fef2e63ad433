#include "desktop/DefaultValuesDlg.h"

#include "allocation/ProductInput.h"
#include "desktop/DesktopTemplate.h"

namespace vantrel::desktop {

using namespace ui;

const DialogTemplate& CDefaultValuesDlg::Template() {
  static const DialogTemplate kTemplate = DesktopTemplate(
      135, "製品情報入力時の初期値の設定", 151, 89,
      {
          {ControlKind::DefPushButton, kIdOk, "OK", 94, 7, 50, 14},
          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 94, 24, 50, 14},
          {ControlKind::Static, kStaticId, "加工しろ", 13, 17, 26, 8},
          {ControlKind::NumericEdit, kAllowanceEdit, "", 42, 13, 40, 14, style::kAutoHScroll},
          {ControlKind::GroupBox, kStaticId, "引当条件", 7, 41, 106, 42},
          {ControlKind::Static, kStaticId, "回転", 14, 53, 15, 8},
          {ControlKind::Static, kStaticId, "等分切断", 14, 69, 28, 8},
          {ControlKind::AutoRadioButton, kRotationAllowed, "可", 53, 51, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, kRotationAllowed + 1, "不可", 79, 51, 30, 10},
          {ControlKind::AutoRadioButton, kDivisionAllowed, "可", 53, 67, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, kDivisionAllowed + 1, "不可", 79, 67, 30, 10},
      });
  return kTemplate;
}

CDefaultValuesDlg::CDefaultValuesDlg(MessageService& messages, QWidget* parent)
    : CDialogBase(Template(), messages, DesktopExchange(), parent) {}

void CDefaultValuesDlg::DoDataExchange(DataExchange& dx) {
  // The allowance a product input would accept.
  const ProductFieldRule& allowance = DesktopProductInput().Rule(ProductField::Allowance);
  dx.Real(kAllowanceEdit, machiningAllowance, static_cast<float>(allowance.min),
          static_cast<float>(allowance.max));
  dx.Radio(kRotationAllowed, rotation);
  dx.Radio(kDivisionAllowed, equalDivision);
}

}  // namespace vantrel::desktop
