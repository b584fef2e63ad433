/*
 * Gathers a product's grade, dimensions, quantity and cutting conditions into `request`. One form
 * describes the fields for the exchange, for blanking and for filling, so these steps work on the
 * same controls. A zero is shown as an empty field, which fixes the order of calls:
 * BlankZeroFields follows a load, and FillEmptyFields precedes the save. OnOK goes on to the base
 * class once CheckProductRequest has nothing to refuse.
 */
#include "desktop/ProductInputDlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "allocation/ProductInput.h"
#include "allocation/dialog/ProductFields.h"
#include "desktop/DesktopTemplate.h"
#include "framework/ComboText.h"
#include "framework/QtText.h"
#include "master/document/SteelGradeList.h"

namespace vantrel::desktop {

using namespace ui;

namespace {

namespace Id = DesktopProductInputId;

// Also supplies the exchange settings the constructor hands to the base class, so field ids and
// exchange behaviour come from the same place.
const ProductInputForm& Form() { return DesktopProductInput(); }

}  // namespace

const DialogTemplate& CProductInputDlg::Template() {
  // kGroup on the first radio button of a pair starts a new group. Without it on the division
  // pair, choosing a division button would clear the rotation choice.
  static const DialogTemplate kTemplate = DesktopTemplate(
      Id::Dialog, "製品情報を入力してください", 218, 115,
      {
          {ControlKind::DefPushButton, kIdOk, "引当", 161, 7, 50, 14},
          {ControlKind::PushButton, kIdCancel, "ｷｬﾝｾﾙ", 161, 24, 50, 14},
          {ControlKind::Static, kStaticId, "鋼種", 7, 11, 15, 8},
          {ControlKind::ComboDropDown, Id::GradeCombo, "", 41, 7, 66, 87,
           style::kSort | style::kVScroll},
          {ControlKind::Static, kStaticId, "厚み", 7, 31, 15, 8},
          {ControlKind::Static, kStaticId, "幅", 7, 47, 8, 8},
          {ControlKind::Static, kStaticId, "製品長", 7, 63, 22, 8},
          {ControlKind::Static, kStaticId, "加工しろ", 7, 81, 26, 8},
          {ControlKind::Static, kStaticId, "個数", 7, 100, 15, 8},
          {ControlKind::NumericEdit, Id::ThicknessEdit, "", 41, 25, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::WidthEdit, "", 41, 41, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::LengthEdit, "", 41, 57, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::AllowanceEdit, "", 41, 75, 40, 14, style::kAutoHScroll},
          {ControlKind::NumericEdit, Id::QuantityEdit, "", 41, 94, 40, 14, style::kAutoHScroll},
          {ControlKind::GroupBox, kStaticId, "引当条件", 105, 66, 106, 42},
          {ControlKind::Static, kStaticId, "回転", 113, 79, 15, 8},
          {ControlKind::Static, kStaticId, "等分切断", 113, 95, 28, 8},
          {ControlKind::AutoRadioButton, Id::RotationAllowed, "可", 151, 77, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, Id::RotationNotAllowed, "不可", 177, 77, 30, 10},
          {ControlKind::AutoRadioButton, Id::DivisionAllowed, "可", 151, 93, 23, 10, style::kGroup},
          {ControlKind::AutoRadioButton, Id::DivisionNotAllowed, "不可", 177, 93, 30, 10},
          {ControlKind::PushButton, Id::Clear, "ｸﾘｱ", 161, 41, 50, 14},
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
  OnButton(Id::Clear, [this] { OnClear(); });
}

bool CProductInputDlg::OnInitDialog() {
  auto* combo = Control<QComboBox>(Id::GradeCombo);
  for (const std::string& name : grades_.Names()) {
    // The names are held in code page 932 and converted for the list. A negative result means the
    // entry could not be added: the error is shown and the setup ends there, before the request is
    // loaded into the fields.
    if (AddString(*combo, FromCp932(name)) < 0) {
      Messages().Error(kAddStringFailedText);
      return true;
    }
  }
  UpdateData(false);
  // Has to come after the load, which would otherwise write the zeros back into the fields.
  BlankZeroFields(*this, Form(), request);
  return true;
}

void CProductInputDlg::DoDataExchange(DataExchange& dx) {
  // The same call serves both directions; the argument of UpdateData decides whether `request` is
  // loaded into the controls or saved from them.
  ExchangeProductFields(dx, Form(), request);
}

void CProductInputDlg::OnOK() {
  // Undoes the blanking before the save, so that a field left empty is read as a number and not
  // refused as missing text.
  FillEmptyFields(*this, Form());
  // A refused field shows its message, and the request's own checks still
  // run on what the save left.
  UpdateData(true);
  // Done before the check, so that when the request is refused the dialog behind the message
  // already shows its zeros as empty again.
  BlankZeroFields(*this, Form(), request);
  // The check returns the text to show, or no value when the request is acceptable. After a
  // refusal the dialog stays open with the entries in place.
  if (const std::optional<std::string> refusal = CheckProductRequest(request, bounds_)) {
    Message(*refusal);
    return;
  }
  CDialogBase::OnOK();
}

void CProductInputDlg::OnClear() {
  // Replaces the whole request without saving the controls first, so anything typed is dropped.
  // The load and the blanking then follow in the same order as at the opening.
  request = ClearedRequest(clearValues_);
  UpdateData(false);
  BlankZeroFields(*this, Form(), request);
}

}  // namespace vantrel::desktop
