/*
 * Moves a request to and from a dialog's controls, driven by the rows of the program's form, so
 * that both programs share one loop. BlankZeroFields reads the controls and so belongs after an
 * exchange has filled them; FillEmptyFields belongs before a saving exchange, which would
 * otherwise meet empty texts. Both touch only rows marked blankWhenZero, which are the dimensions
 * and the quantity.
 */
#include "allocation/dialog/ProductFields.h"

#include <QLineEdit>

#include "framework/DataExchange.h"
#include "framework/DialogBase.h"
#include "framework/QtText.h"

namespace vantrel {
namespace {

// Meant for blankWhenZero rows only: whatever is not real is taken for the quantity.
bool IsZero(const ProductFieldRule& rule, const CutRequest& request) {
  return rule.kind == FieldKind::Real ? RealMember(request, rule.field) == 0.0f
                                      : request.quantity == 0;
}

// A text that gives no number does not count as zero, so BlankZeroFields leaves it standing.
bool ShowsZero(const ProductFieldRule& rule, const QLineEdit& field) {
  const std::string text = field.text().toStdString();
  if (rule.kind == FieldKind::Real) {
    const std::optional<float> shown = ui::ReadRealField(text);
    return shown && *shown == 0.0f;
  }
  const std::optional<std::int32_t> shown = ui::ReadIntField(text);
  return shown && *shown == 0;
}

// The program's texts are CP932 where it counts CP932 bytes (the desktop's),
// UTF-8 elsewhere (the handheld's).
bool InCp932(const ProductInputForm& form) {
  return form.exchange.unit == ui::TextUnit::Cp932Bytes;
}

void ExchangeGrade(ui::DataExchange& dx, const ProductInputForm& form, const ProductFieldRule& rule,
                   std::string& grade) {
  // A save that failed before the grade does not reach it: the grade stays.
  const bool reached = !dx.Failed();
  QString text = InCp932(form) ? FromCp932(grade) : FromUtf8(grade);
  dx.ComboText(rule.controlId, text, rule.maxChars);
  // `reached` was taken before ComboText ran, so a grade that fails in ComboText itself is still
  // stored.
  if (dx.Saving() && reached) grade = InCp932(form) ? ToCp932(text) : text.toStdString();
}

}  // namespace

void ExchangeProductFields(ui::DataExchange& dx, const ProductInputForm& form,
                           CutRequest& request) {
  for (const ProductFieldRule& rule : form.fields) {
    const int id = rule.controlId;
    switch (rule.kind) {
      case FieldKind::Text:
        ExchangeGrade(dx, form, rule, request.grade);
        break;
      case FieldKind::Real:
        dx.Real(id, RealMember(request, rule.field), static_cast<float>(rule.min),
                static_cast<float>(rule.max));
        break;
      case FieldKind::Int:
        dx.Int(id, request.quantity, static_cast<std::int32_t>(rule.min),
               static_cast<std::int32_t>(rule.max));
        break;
      case FieldKind::UInt: {
        // dx.UInt works on an unsigned variable; the copy back runs when showing as well, where an
        // unchanged value returns as it was.
        auto quantity = static_cast<std::uint32_t>(request.quantity);
        dx.UInt(id, quantity, static_cast<std::uint32_t>(rule.min),
                static_cast<std::uint32_t>(rule.max));
        request.quantity = static_cast<std::int32_t>(quantity);
        break;
      }
      case FieldKind::Choice:
        dx.Radio(id, ChoiceMember(request, rule.field));
        break;
    }
  }
}

void BlankZeroFields(ui::CDialogBase& dialog, const ProductInputForm& form,
                     const CutRequest& request) {
  for (const ProductFieldRule& rule : form.fields) {
    if (!rule.blankWhenZero || !IsZero(rule, request)) continue;
    auto* field = dialog.Control<QLineEdit>(rule.controlId);
    // Both must be zero: the request can hold 0 while the field still shows a refused text.
    if (field == nullptr || !ShowsZero(rule, *field)) continue;
    field->selectAll();
    field->del();
  }
}

void FillEmptyFields(ui::CDialogBase& dialog, const ProductInputForm& form) {
  for (const ProductFieldRule& rule : form.fields) {
    if (!rule.blankWhenZero) continue;
    auto* field = dialog.Control<QLineEdit>(rule.controlId);
    if (field == nullptr) continue;
    field->selectAll();
    // insert replaces the selection; a field with text keeps it and is left selected.
    if (field->text().isEmpty()) field->insert(QStringLiteral("0"));
  }
}

}  // namespace vantrel
