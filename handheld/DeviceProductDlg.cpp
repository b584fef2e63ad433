#include "handheld/DeviceProductDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "allocation/ProductInput.h"
#include "allocation/dialog/ProductFields.h"
#include "device/GradeNames.h"
#include "framework/ComboText.h"
#include "framework/DataExchange.h"
#include "handheld/DeviceTemplate.h"
#include "handheld/ScreenLayout.h"

namespace vantrel::handheld {

using namespace ui;

namespace {

namespace Id = HandheldProductInputId;

const ProductInputForm& Form() { return HandheldProductInput(); }

}  // namespace

const DialogTemplate& CDeviceProductDlg::Template() {
  static const DialogTemplate kTemplate = DeviceTemplate(
      Id::Dialog, "製品情報を入力してください", 12, 228, 100, dialog::kCentered,
      {
          {ControlKind::ComboDropList, Id::GradeCombo, "", 38, 3, 62, 60,
           style::kSort | style::kVScroll},
          {ControlKind::NumericEdit, Id::ThicknessEdit, "", 38, 21, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::WidthEdit, "", 38, 34, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::LengthEdit, "", 38, 47, 38, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::AllowanceEdit, "", 38, 65, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::QuantityEdit, "", 38, 84, 29, 12, style::kAutoHScroll},
          {ControlKind::DefPushButton, kIdOk, "引当", 172, 3, 52, 13},
          {ControlKind::PushButton, kIdCancel, "戻る", 172, 20, 52, 13},
          {ControlKind::PushButton, Id::Clear, "クリア", 172, 37, 52, 13},
          {ControlKind::AutoRadioButton, Id::RotationAllowed, "可", 157, 71, 22, 8, style::kGroup},
          {ControlKind::AutoRadioButton, Id::RotationNotAllowed, "不可", 188, 71, 33, 8},
          {ControlKind::Static, kStaticId, "鋼種", 3, 3, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "厚み", 3, 21, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "幅", 3, 35, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "製品長", 3, 49, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "加工しろ", 3, 68, 29, 8, style::kGroup},
          {ControlKind::Static, kStaticId, "個数", 3, 86, 29, 8, style::kGroup},
          {ControlKind::Static, kStaticId, "回転", 119, 71, 35, 8, style::kGroup},
          {ControlKind::AutoRadioButton, Id::DivisionAllowed, "可", 157, 84, 22, 8, style::kGroup},
          {ControlKind::AutoRadioButton, Id::DivisionNotAllowed, "不可", 188, 84, 33, 8},
          {ControlKind::Static, kStaticId, "等分切断", 119, 84, 35, 8, style::kGroup},
          {ControlKind::GroupBox, kStaticId, "引当条件", 107, 61, 117, 35},
      });
  return kTemplate;
}

CDeviceProductDlg::CDeviceProductDlg(CDeviceScreen& screen, MessageService& messages,
                                     store::ObjectStore* store, const InputDefaults& clearValues,
                                     DimensionBounds bounds)
    : CDeviceDialog(Template(), screen, messages),
      store_(store),
      clearValues_(clearValues),
      bounds_(bounds) {}

// The fields in the handheld's exchange order, with its ranges and messages.
void CDeviceProductDlg::DoDataExchange(DataExchange& dx) {
  ExchangeProductFields(dx, Form(), request);
}

bool CDeviceProductDlg::OnInitDialog() {
  CDeviceDialog::OnInitDialog();  // zero values show as "0" for now
  layout::ToTopRightCorner(*this, Screen());
  // Without the grade database the list stays empty, the fields keep their
  // "0" and no keypad comes until a numeric field takes the focus.
  if (!FillGrades()) return true;
  UpdateData(false);  // the list now selects the request's grade
  BlankZeroFields(*this, Form(), request);
  keypad_.ShowFor(nullptr);
  return true;  // the focus goes to the grade list
}

bool CDeviceProductDlg::FillGrades() {
  if (store_ == nullptr) return false;
  const std::optional<std::vector<std::string>> grades = device::ReadGradeNames(*store_);
  if (!grades) return false;
  auto& list = *Control<QComboBox>(Id::GradeCombo);
  for (const std::string& grade : *grades) AddString(list, QString::fromStdString(grade));
  return true;
}

void CDeviceProductDlg::OnOK() {
  // Empty fields count as zero and reach the checks as such.
  FillEmptyFields(*this, Form());
  // A refused field has shown its message; the checks run all the same on
  // what the save left in the members.
  const bool saved = UpdateData(true);
  BlankZeroFields(*this, Form(), request);
  if (const std::optional<std::string> refusal = CheckProductRequest(request, bounds_)) {
    Message(*refusal, MessageBoxRequest::Icon::Exclamation);
    return;
  }
  // Saving once more on the way out would only repeat the refusal.
  if (!saved) return;
  keypad_.Close();
  CDeviceDialog::OnOK();
}

void CDeviceProductDlg::OnCancel() {
  keypad_.Close();
  CDeviceDialog::OnCancel();
}

void CDeviceProductDlg::OnClear() {
  request = ClearedRequest(clearValues_);
  UpdateData(false);
  BlankZeroFields(*this, Form(), request);
}

void CDeviceProductDlg::OnCommand(int id) {
  if (id == Id::Clear) return OnClear();
  CDeviceDialog::OnCommand(id);
}

// The keypad follows the focus: a numeric field becomes its target, the grade
// list leaves it without one, other controls leave it as it is.
void CDeviceProductDlg::OnControlFocus(int id) {
  if (id == Id::GradeCombo) {
    if (keypad_.Keypad()) keypad_.ShowFor(nullptr);
    return;
  }
  for (int field :
       {Id::ThicknessEdit, Id::WidthEdit, Id::LengthEdit, Id::AllowanceEdit, Id::QuantityEdit})
    if (id == field) keypad_.ShowFor(Control<QLineEdit>(id));
}

void CDeviceProductDlg::OnDestroy() { keypad_.Close(); }

}  // namespace vantrel::handheld
