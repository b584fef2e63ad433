/*
 * Runs the two modal dialogs that edit the allocation parameters and the input defaults in the
 * document's settings. Each copies the current values in first and writes back only on OK, so any
 * other ending leaves the settings untouched.
 */
#include "desktop/app/AllocationCommands.h"

#include "desktop/app/DefaultValuesDlg.h"
#include "desktop/app/ParameterDlg.h"
#include "desktop/model/VantrelDoc.h"

namespace vantrel {

void EditAllocationParams(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  CParameterDlg dialog(messages, owner);
  AllocationParams& params = document.Settings().params;
  SetParamTexts(dialog, params);
  if (dialog.DoModal() != ui::kIdOk) return;
  ReadParamTexts(dialog, params);
}

void EditInputDefaults(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  CDefaultValuesDlg dialog(messages, owner);
  InputDefaults& defaults = document.Settings().inputDefaults;
  dialog.machiningAllowance = defaults.machiningAllowance;
  dialog.rotation = defaults.rotation;
  dialog.equalDivision = defaults.equalDivision;
  if (dialog.DoModal() != ui::kIdOk) return;
  // Filled by position: allowance, rotation, equal division must stay in the order InputDefaults
  // expects.
  defaults = {dialog.machiningAllowance, dialog.rotation, dialog.equalDivision};
}

}  // namespace vantrel
