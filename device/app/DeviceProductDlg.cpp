#include "device/app/DeviceProductDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "allocation/ProductInput.h"
#include "device/app/DeviceTemplate.h"
#include "device/app/ScreenLayout.h"
#include "device/data/GradeNames.h"
#include "framework/ComboText.h"
#include "framework/DataExchange.h"

namespace vantrel {

using namespace ui;

const DialogTemplate& CDeviceProductDlg::Template() {
  static const DialogTemplate kTemplate = DeviceTemplate(
      kTemplateId, "製品情報を入力してください", 12, 228, 100, dialog::kCentered,
      {
          {ControlKind::ComboDropList, kGrade, "", 38, 3, 62, 60, style::kSort | style::kVScroll},
          {ControlKind::NumericEdit, kThickness, "", 38, 21, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, kWidth, "", 38, 34, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, kLength, "", 38, 47, 38, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, kAllowance, "", 38, 65, 29, 12, style::kAutoHScroll},
          {ControlKind::NumericEdit, kQuantity, "", 38, 84, 29, 12, style::kAutoHScroll},
          {ControlKind::DefPushButton, kIdOk, "引当", 172, 3, 52, 13},
          {ControlKind::PushButton, kIdCancel, "戻る", 172, 20, 52, 13},
          {ControlKind::PushButton, kClear, "クリア", 172, 37, 52, 13},
          {ControlKind::AutoRadioButton, kRotation, "可", 157, 71, 22, 8, style::kGroup},
          {ControlKind::AutoRadioButton, 1013, "不可", 188, 71, 33, 8},
          {ControlKind::Static, kStaticId, "鋼種", 3, 3, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "厚み", 3, 21, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "幅", 3, 35, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "製品長", 3, 49, 29, 9, style::kGroup},
          {ControlKind::Static, kStaticId, "加工しろ", 3, 68, 29, 8, style::kGroup},
          {ControlKind::Static, kStaticId, "個数", 3, 86, 29, 8, style::kGroup},
          {ControlKind::Static, kStaticId, "回転", 119, 71, 35, 8, style::kGroup},
          {ControlKind::AutoRadioButton, kDivision, "可", 157, 84, 22, 8, style::kGroup},
          {ControlKind::AutoRadioButton, 1015, "不可", 188, 84, 33, 8},
          {ControlKind::Static, kStaticId, "等分切断", 119, 84, 35, 8, style::kGroup},
          {ControlKind::GroupBox, kStaticId, "引当条件", 107, 61, 117, 35},
      });
  return kTemplate;
}

CDeviceProductDlg::CDeviceProductDlg(CDeviceScreen& screen, MessageService& messages,
                                     store::ObjectStore* store)
    : CDeviceDialog(Template(), screen, messages), store_(store) {}

void CDeviceProductDlg::SetRequest(const CutRequest& request) {
  grade_ = QString::fromStdString(request.grade);
  thickness_ = request.thickness;
  width_ = request.width;
  length_ = request.productLength;
  allowance_ = request.machiningAllowance;
  quantity_ = static_cast<std::uint32_t>(request.quantity);
  rotation_ = request.rotation;
  division_ = request.equalDivision;
}

CutRequest CDeviceProductDlg::Request() const {
  CutRequest request;
  request.grade = grade_.toStdString();
  request.thickness = thickness_;
  request.width = width_;
  request.productLength = length_;
  request.machiningAllowance = allowance_;
  request.quantity = static_cast<std::int32_t>(quantity_);
  request.rotation = rotation_;
  request.equalDivision = division_;
  return request;
}

// The fields in the handheld's exchange order, with its ranges and messages.
void CDeviceProductDlg::DoDataExchange(DataExchange& dx) {
  for (const ProductFieldRule& rule : HandheldProductInput().fields) {
    const int id = rule.controlId;
    const auto min = static_cast<float>(rule.min), max = static_cast<float>(rule.max);
    switch (rule.field) {
      case ProductField::Rotation:
        dx.Radio(id, rotation_);
        break;
      case ProductField::Division:
        dx.Radio(id, division_);
        break;
      case ProductField::Thickness:
        dx.Real(id, thickness_, min, max);
        break;
      case ProductField::Width:
        dx.Real(id, width_, min, max);
        break;
      case ProductField::ProductLength:
        dx.Real(id, length_, min, max);
        break;
      case ProductField::Allowance:
        dx.Real(id, allowance_, min, max);
        break;
      case ProductField::Quantity:
        dx.UInt(id, quantity_, static_cast<std::uint32_t>(rule.min),
                static_cast<std::uint32_t>(rule.max));
        break;
      case ProductField::Grade:
        dx.ComboText(id, grade_, rule.maxChars);
        break;
    }
  }
}

bool CDeviceProductDlg::OnInitDialog() {
  CDeviceDialog::OnInitDialog();  // zero values show as "0" for now
  layout::ToTopRightCorner(*this, Screen());
  // Without the grade database the list stays empty, the fields keep their
  // "0" and no keypad comes until a numeric field takes the focus.
  if (!FillGrades()) return true;
  UpdateData(false);  // the list now selects the request's grade
  BlankZeroFields();
  keypad_.ShowFor(nullptr);
  return true;  // the focus goes to the grade list
}

bool CDeviceProductDlg::FillGrades() {
  if (store_ == nullptr) return false;
  const std::optional<std::vector<std::string>> grades = device::ReadGradeNames(*store_);
  if (!grades) return false;
  auto& list = *Control<QComboBox>(kGrade);
  for (const std::string& grade : *grades) AddString(list, QString::fromStdString(grade));
  return true;
}

// Zero dimensions and a zero quantity show as empty fields; the allowance
// shows its value, zero too.
void CDeviceProductDlg::BlankZeroFields() {
  for (const ProductFieldRule& rule : HandheldProductInput().fields) {
    if (!rule.blankWhenZero) continue;
    const bool zero = rule.field == ProductField::Quantity    ? quantity_ == 0
                      : rule.field == ProductField::Thickness ? thickness_ == 0.0f
                      : rule.field == ProductField::Width     ? width_ == 0.0f
                                                              : length_ == 0.0f;
    if (!zero) continue;
    QLineEdit& field = *Control<QLineEdit>(rule.controlId);
    field.selectAll();
    field.del();
  }
}

void CDeviceProductDlg::OnOK() {
  // Empty fields count as zero and reach the checks as such.
  for (const ProductFieldRule& rule : HandheldProductInput().fields) {
    if (!rule.blankWhenZero) continue;
    QLineEdit& field = *Control<QLineEdit>(rule.controlId);
    field.selectAll();
    if (field.text().isEmpty()) field.insert(QStringLiteral("0"));
  }
  // A refused field has shown its message; the checks run all the same on
  // what the save left in the members.
  const bool saved = UpdateData(true);
  BlankZeroFields();
  if (const std::optional<std::string> refusal = CheckProductRequest(Request(), bounds)) {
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

void CDeviceProductDlg::Clear() {
  grade_.clear();
  thickness_ = width_ = length_ = 0.0f;
  allowance_ = clearValues.machiningAllowance;
  quantity_ = 0;
  rotation_ = clearValues.rotation;
  division_ = clearValues.equalDivision;
  UpdateData(false);
  BlankZeroFields();
}

void CDeviceProductDlg::OnCommand(int id) {
  if (id == kClear) return Clear();
  CDeviceDialog::OnCommand(id);
}

// The keypad follows the focus: a numeric field becomes its target, the grade
// list leaves it without one, other controls leave it as it is.
void CDeviceProductDlg::OnControlFocus(int id) {
  if (id == kGrade) {
    if (keypad_.Keypad()) keypad_.ShowFor(nullptr);
    return;
  }
  for (int field : {kThickness, kWidth, kLength, kAllowance, kQuantity})
    if (id == field) keypad_.ShowFor(Control<QLineEdit>(id));
}

void CDeviceProductDlg::OnDestroy() { keypad_.Close(); }

}  // namespace vantrel
