#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "allocation/ProductInput.h"
#include "framework/DialogTemplate.h"

// A product-input table checked against its dialog's template. A field whose
// id the template lacks, or gives to a control of another kind, is never
// exchanged: the dialog finds no control for it and says nothing.
namespace vantrel::test {

// Whether the field exchange of a `field` reads a control of `control`'s kind.
inline bool ReadsField(ui::ControlKind control, FieldKind field) {
  switch (field) {
    case FieldKind::Text:
      return control == ui::ControlKind::ComboDropDown || control == ui::ControlKind::ComboDropList;
    case FieldKind::Real:
    case FieldKind::Int:
    case FieldKind::UInt:
      return control == ui::ControlKind::NumericEdit;
    case FieldKind::Choice:
      return control == ui::ControlKind::AutoRadioButton;
  }
  return false;
}

// The texts of the radio buttons in the group that starts at row `first`; the
// next control that marks a group ends it, as the dialog builder groups them.
inline std::vector<std::string> RadioGroupTexts(const ui::DialogTemplate& dialog,
                                                std::size_t first) {
  std::vector<std::string> texts;
  for (std::size_t row = first; row < dialog.controls.size(); ++row) {
    const ui::ControlTemplate& control = dialog.controls[row];
    if (row > first && (control.style & ui::style::kGroup)) break;
    if (control.kind == ui::ControlKind::AutoRadioButton) texts.push_back(control.text);
  }
  return texts;
}

// Every field of `form` names exactly one control of `dialog`, of a kind its
// exchange reads; a choice names the "可" button that starts a pair "可",
// "不可", so that the checked button's index is the choice.
inline void ExpectFieldControls(const ProductInputForm& form, const ui::DialogTemplate& dialog) {
  for (const ProductFieldRule& rule : form.fields) {
    SCOPED_TRACE(::testing::Message() << "control " << rule.controlId);
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < dialog.controls.size(); ++row) {
      if (dialog.controls[row].id == rule.controlId) rows.push_back(row);
    }
    EXPECT_EQ(rows.size(), 1u);
    if (rows.empty()) continue;
    const ui::ControlTemplate& control = dialog.controls[rows.front()];
    EXPECT_TRUE(ReadsField(control.kind, rule.kind))
        << "control kind " << static_cast<int>(control.kind) << ", field kind "
        << static_cast<int>(rule.kind);
    if (rule.kind != FieldKind::Choice) continue;
    EXPECT_TRUE(control.style & ui::style::kGroup);
    EXPECT_EQ(RadioGroupTexts(dialog, rows.front()), (std::vector<std::string>{"可", "不可"}));
  }
}

}  // namespace vantrel::test
