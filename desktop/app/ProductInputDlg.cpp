/*
 * Asks for one cut request: grade, dimensions, quantity and the rotation and division choices. The
 * form's field rules drive everything, tying each control to a member of the request with its
 * limits. DoDataExchange moves values both ways, and UpdateData starts it. Fields marked
 * blankWhenZero show a zero as an empty box, so they are filled with "0" before a save and blanked
 * again after each exchange. OK closes the dialog only when the request passes its checks.
 */
#include "desktop/app/ProductInputDlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "allocation/ProductInput.h"
#include "desktop/app/DesktopTemplate.h"
#include "desktop/model/SteelGradeList.h"
#include "framework/ComboText.h"
#include "framework/QtText.h"

namespace vantrel {

using namespace ui;

namespace {

const ProductInputForm& Form() { return DesktopProductInput(); }

// Maps a real-valued field to its member, by reference so that the exchange can both read and
// write it. Any field not listed lands on the machining allowance, so a new real field needs its
// own case here.
float& Dimension(CutRequest& request, ProductField field) {
  switch (field) {
    case ProductField::Thickness:
      return request.thickness;
    case ProductField::Width:
      return request.width;
    case ProductField::ProductLength:
      return request.productLength;
    default:
      return request.machiningAllowance;
  }
}

// Anything other than Rotation is taken as the equal division choice.
std::int32_t& ChoiceOf(CutRequest& request, ProductField field) {
  return field == ProductField::Rotation ? request.rotation : request.equalDivision;
}

}  // namespace

const DialogTemplate& CProductInputDlg::Template() {
  // Built on the first call and kept, so the returned reference stays valid. The two buttons of
  // each radio pair have consecutive ids, and the first carries kGroup, which keeps rotation and
  // equal division apart as separate choices.
  static const DialogTemplate kTemplate = DesktopTemplate(
      136, "製品情報を入力してください", 218, 115,
      {
          {ControlKind::DefPushButton, kIdOk, "引当", 161, 7, 50, 14},
          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 161, 24, 50, 14},
          {ControlKind::Static, kStaticId, "鋼種", 7, 11, 15, 8},
          {ControlKind::ComboDropDown, kGradeCombo, "", 41, 7, 66, 87,
           style::kSort | style::kVScroll},
          {ControlKind::Static, kStaticId, "厚み", 7, 31, 15, 8},
          {ControlKind::Static, kStaticId, "幅", 7, 47, 8, 8},
          {ControlKind::Static, kStaticId, "製品長", 7, 63, 22, 8},
          {ControlKind::Static, kStaticId, "加工しろ", 7, 81, 26, 8},
          {ControlKind::Static, kStaticId, "個数", 7, 100, 15, 8},
          {ControlKind::NumericEdit, kThicknessEdit, "", 41, 25, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, kWidthEdit, "", 41, 41, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, kLengthEdit, "", 41, 57, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, kAllowanceEdit, "", 41, 75, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, kQuantityEdit, "", 41, 94, 40, 14, style::kAutoHScroll},
          {ControlKind::GroupBox, kStaticId, "引当条件", 105, 66, 106, 42},
          {ControlKind::Static, kStaticId, "回転", 113, 79, 15, 8},
          {ControlKind::Static, kStaticId, "等分切断", 113, 95, 28, 8},
          {ControlKind::AutoRadioButton, kRotationAllowed, "可", 151, 77, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, kRotationAllowed + 1, "不可", 177, 77, 30, 10},
          {ControlKind::AutoRadioButton, kDivisionAllowed, "可", 151, 93, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, kDivisionAllowed + 1, "不可", 177, 93, 30, 10},
          {ControlKind::PushButton, kClear, "ｸﾘｱ", 161, 41, 50, 14},
      });
  return kTemplate;
}

CProductInputDlg::CProductInputDlg(const SteelGradeList& grades, const InputDefaults& clearValues,
                                   DimensionBounds bounds, MessageService& messages,
                                   QWidget* parent)
    : CDialogBase(Template(), messages, Form().exchange, parent),
      grades_(grades),
      clearValues_(clearValues),
      bounds_(bounds) {
  OnButton(kClear, [this] { OnClear(); });
}

bool CProductInputDlg::OnInitDialog() {
  auto* combo = Control<QComboBox>(kGradeCombo);
  for (const std::string& name : grades_.Names()) {
    if (AddString(*combo, FromCp932(name)) < 0) {
      Messages().Error(kAddStringFailedText);
      // Leaves before the exchange, so after a failed insert the controls are not filled from the
      // request.
      return true;
    }
  }
  // The combo works on gradeText_, not on the CP932 grade in the request, so the copy must be made
  // before UpdateData writes the controls.
  gradeText_ = FromCp932(request.grade);
  UpdateData(false);
  BlankZeroFields();
  return true;
}

void CProductInputDlg::DoDataExchange(DataExchange& dx) {
  for (const ProductFieldRule& rule : Form().fields) {
    const int id = rule.controlId;
    switch (rule.kind) {
      case FieldKind::Text: {
        // Read before ComboText runs, so it tells whether an earlier field has failed, not this
        // one. After an earlier failure the request keeps its old grade.
        const bool reached = !dx.Failed();
        dx.ComboText(id, gradeText_, rule.maxChars);
        if (dx.Saving() && reached) request.grade = ToCp932(gradeText_);
        break;
      }
      case FieldKind::Real:
        dx.Real(id, Dimension(request, rule.field), static_cast<float>(rule.min),
                static_cast<float>(rule.max));
        break;
      case FieldKind::Int:
      case FieldKind::UInt:
        // Both integer kinds go to the quantity; a second integer field would need a mapping like
        // Dimension.
        dx.Int(id, request.quantity, static_cast<std::int32_t>(rule.min),
               static_cast<std::int32_t>(rule.max));
        break;
      case FieldKind::Choice:
        dx.Radio(id, ChoiceOf(request, rule.field));
        break;
    }
  }
}

void CProductInputDlg::OnOK() {
  // Must come before the save: a box blanked for zero would otherwise be read as an empty text
  // instead of 0.
  FillEmptyFields();
  // A refused field shows its message, and the request's own checks still
  // run on what the save left.
  UpdateData(true);
  BlankZeroFields();
  // A refusal keeps the dialog open with the typed values, so the user can correct them.
  if (const std::optional<std::string> refusal = CheckProductRequest(request, bounds_)) {
    Message(*refusal);
    return;
  }
  CDialogBase::OnOK();
}

CutRequest CProductInputDlg::ClearedRequest(const InputDefaults& clearValues) {
  CutRequest cleared;
  cleared.machiningAllowance = clearValues.machiningAllowance;
  cleared.rotation = clearValues.rotation;
  cleared.equalDivision = clearValues.equalDivision;
  return cleared;
}

void CProductInputDlg::OnClear() {
  // Replaces the whole request, so the grade is reset too. gradeText_ is a separate copy and has
  // to be cleared with it, or the exchange would show the old grade again.
  request = ClearedRequest(clearValues_);
  gradeText_.clear();
  UpdateData(false);
  BlankZeroFields();
}

// Judges what the box shows now, not what the request holds. Text that doesn't read as a number,
// or a control that is missing, counts as not zero and is left alone.
bool CProductInputDlg::ShowsZero(const ProductFieldRule& rule) const {
  const auto* field = Control<QLineEdit>(rule.controlId);
  if (field == nullptr) return false;
  if (rule.kind == FieldKind::Real) {
    const std::optional<float> shown = ReadRealField(field->text().toStdString());
    return shown && *shown == 0.0f;
  }
  const std::optional<std::int32_t> shown = ReadIntField(field->text().toStdString());
  return shown && *shown == 0;
}

void CProductInputDlg::BlankZeroFields() {
  for (const ProductFieldRule& rule : Form().fields) {
    if (!rule.blankWhenZero) continue;
    // Both the request and the box must be zero. If the save stopped at the thickness, the
    // quantity may still be 0 in the request while the box says 5; the 5 stays.
    const bool zero = rule.kind == FieldKind::Real ? Dimension(request, rule.field) == 0.0f
                                                   : request.quantity == 0;
    // A field the last save did not reach keeps what was typed into it.
    if (!zero || !ShowsZero(rule)) continue;
    auto* field = Control<QLineEdit>(rule.controlId);
    // Deleting the selection is an ordinary edit and keeps the box's undo history, which setText
    // would clear.
    field->selectAll();
    field->del();
  }
}

void CProductInputDlg::FillEmptyFields() {
  for (const ProductFieldRule& rule : Form().fields) {
    if (!rule.blankWhenZero) continue;
    auto* field = Control<QLineEdit>(rule.controlId);
    if (field == nullptr) continue;
    field->selectAll();
    // Only empty boxes get a "0"; typed text is not altered.
    if (field->text().isEmpty()) field->insert(QStringLiteral("0"));
  }
}

}  // namespace vantrel
