#pragma once

#include "allocation/ProductInput.h"

namespace vantrel {

namespace ui {
class CDialogBase;
class DataExchange;
}  // namespace ui

// The product input's fields in a dialog, the same in both programs: each
// program's form names its controls, order, ranges and messages.

// Exchanges the eight fields in the form's order. The grade list shows the
// request's grade converted from the program's encoding, and saving converts
// what it holds back.
void ExchangeProductFields(ui::DataExchange& dx, const ProductInputForm& form, CutRequest& request);

// Empties the fields of zero dimensions and of a zero quantity, so that they
// show blank. A field that shows something other than zero (a text the last
// save refused or did not reach) keeps what was typed into it.
void BlankZeroFields(ui::CDialogBase& dialog, const ProductInputForm& form,
                     const CutRequest& request);

// Turns the empty ones of those fields into "0", so that confirming checks
// them as zero.
void FillEmptyFields(ui::CDialogBase& dialog, const ProductInputForm& form);

}  // namespace vantrel
