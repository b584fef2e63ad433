/*
 * Lets the user edit the start values of a product input on copies. EditDefaultsOnDevice fills the
 * dialog's public fields, runs it modally and copies them back only after "実行". In between,
 * DoDataExchange ties the fields to the controls, while the keypad is opened at the start, aimed
 * again on focus and closed with the dialog.
 */
#include "handheld/DeviceDefaultsDlg.h"

#include <QLineEdit>

#include "framework/DataExchange.h"
#include "handheld/DeviceTemplate.h"
#include "handheld/ScreenLayout.h"

namespace vantrel::handheld {

using namespace ui;

namespace {

// The allowance may be negative; the exchange is given -99.9 to 99.9 as its range.
constexpr float kAllowanceMin = -99.9f;
constexpr float kAllowanceMax = 99.9f;

}  // namespace

const DialogTemplate& CDeviceDefaultsDlg::Template() {
  // The order of the entries matters: a radio group starts at a button with kGroup and runs to the
  // next control that has it, so 1019 and 1013 form one choice, 1014 and 1015 the other.
  static const DialogTemplate kTemplate = DeviceTemplate(
      kTemplateId, "デフォルト値設定－設定した値が製品情報入力時の初期値になります", 12, 217, 91,
      dialog::kCentered,
      {
          {ControlKind::DefPushButton, kIdOk, "実行", 162, 4, 51, 13},
          {ControlKind::PushButton, kIdCancel, "戻る", 162, 21, 51, 13},
          {ControlKind::Static, kStaticId, "加工しろ", 3, 11, 29, 10, style::kGroup},
          {ControlKind::NumericEdit, kAllowance, "", 37, 10, 29, 12, style::kAutoHScroll},
          {ControlKind::AutoRadioButton, kRotation, "可", 58, 61, 21, 8, style::kGroup},
          {ControlKind::AutoRadioButton, 1013, "不可", 89, 61, 28, 8},
          {ControlKind::Static, kStaticId, "回転", 15, 61, 23, 8, style::kGroup},
          {ControlKind::AutoRadioButton, kDivision, "可", 58, 73, 21, 8, style::kGroup},
          {ControlKind::AutoRadioButton, 1015, "不可", 89, 73, 28, 8},
          {ControlKind::Static, kStaticId, "等分切断", 15, 73, 37, 8, style::kGroup},
          {ControlKind::GroupBox, kStaticId, "引当条件", 3, 50, 118, 37, style::kGroup},
      });
  return kTemplate;
}

CDeviceDefaultsDlg::CDeviceDefaultsDlg(CDeviceScreen& screen, MessageService& messages)
    : CDeviceDialog(Template(), screen, messages) {}

void CDeviceDefaultsDlg::DoDataExchange(DataExchange& dx) {
  // The id is that of the group's first button and the value an index into the group: 0 for "可", 1
  // for "不可".
  dx.Radio(kRotation, rotation);
  dx.Real(kAllowance, machiningAllowance, kAllowanceMin, kAllowanceMax);
  dx.Radio(kDivision, equalDivision);
}

bool CDeviceDefaultsDlg::OnInitDialog() {
  CDeviceDialog::OnInitDialog();
  layout::ToTopRightCorner(*this, Screen());
  keypad_.ShowFor(Control<QLineEdit>(kAllowance));
  return true;  // the focus goes on to "実行"; the keypad stays with the allowance
}

// The allowance field takes the keypad back whenever it gets the focus, as
// the other input dialogs do: after "確定" has moved on, a tap on the field
// is all it takes to type into it again.
void CDeviceDefaultsDlg::OnControlFocus(int id) {
  if (id == kAllowance) keypad_.ShowFor(Control<QLineEdit>(kAllowance));
}

// The keypad goes first, while the dialog whose field it types into is still open.
void CDeviceDefaultsDlg::OnCancel() {
  keypad_.Close();
  CDeviceDialog::OnCancel();
}

// Covers the ends that do not pass through OnCancel, such as "実行", which has no handler of its own
// in this class.
void CDeviceDefaultsDlg::OnDestroy() { keypad_.Close(); }

bool EditDefaultsOnDevice(InputDefaults& defaults, CDeviceScreen& screen,
                          MessageService& messages) {
  CDeviceDefaultsDlg dialog(screen, messages);
  dialog.machiningAllowance = defaults.machiningAllowance;
  dialog.rotation = defaults.rotation;
  dialog.equalDivision = defaults.equalDivision;
  // Nothing has been written to `defaults` up to here, so any other end leaves it as it was.
  if (dialog.DoModal() != kIdOk) return false;
  defaults.machiningAllowance = dialog.machiningAllowance;
  defaults.rotation = dialog.rotation;
  defaults.equalDivision = dialog.equalDivision;
  return true;
}

}  // namespace vantrel::handheld
