/*
 * Runs the desktop's modal dialogs for allocating and for editing its settings. Each function
 * copies values from the document into a dialog and, when the dialog ends, copies them back, so
 * the document holds the state between calls.
 */
#include "desktop/AllocationCommands.h"

#include "allocation/ProductInput.h"
#include "desktop/AllocationResultDlg.h"
#include "desktop/DefaultValuesDlg.h"
#include "desktop/ParameterDlg.h"
#include "desktop/ProductInputDlg.h"
#include "framework/QtMessageService.h"
#include "master/document/VantrelDoc.h"

namespace vantrel::desktop {

namespace {

constexpr const char* kNoRowsText = "加工可能な材料がありません。";

// The window's place and column widths are stored back however the dialog was closed, so the next
// result list opens as this one was left.
void ShowResults(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  DocumentSettings& settings = document.Settings();
  CAllocationResultDlg dialog(document.ResultRows(), messages, owner);
  dialog.rect = settings.resultRect;
  dialog.columnWidths = settings.resultColumnWidths;
  dialog.DoModal();
  settings.resultRect = dialog.rect;
  settings.resultColumnWidths = dialog.columnWidths;
}

}  // namespace

void RunAllocations(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  const DocumentSettings& settings = document.Settings();
  CProductInputDlg dialog(document.GradeList(), settings.inputDefaults,
                          ComputeDimensionBounds(settings.params), messages, owner);
  // A last request without a grade is none.
  dialog.request = document.LastRequest().grade.empty() ? ClearedRequest(settings.inputDefaults)
                                                        : document.LastRequest();
  // The same dialog object is reused, so each round starts from the request just entered. The loop
  // goes on after results and after the no-rows message alike, until the input is closed with
  // something other than OK.
  while (dialog.DoModal() == ui::kIdOk) {
    document.Allocate(dialog.request);
    if (!document.ResultRows().empty()) {
      ShowResults(document, messages, owner);
    } else {
      messages.Show({kNoRowsText,
                     MessageBoxRequest::Icon::Exclamation,
                     MessageBoxRequest::Buttons::Ok,
                     true,
                     ui::OwnerHandle(owner),
                     {}});
    }
  }
}

void EditAllocationParams(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  CParameterDlg dialog(messages, owner);
  // A reference into the document's settings: parsing the texts after OK changes them in place,
  // and any other close returns before that.
  AllocationParams& params = document.Settings().params;
  dialog.valueTexts = FormatParamTexts(params);
  if (dialog.DoModal() != ui::kIdOk) return;
  ParseParamTexts(dialog.valueTexts, params);
}

void EditInputDefaults(CVantrelDoc& document, MessageService& messages, QWidget* owner) {
  CDefaultValuesDlg dialog(messages, owner);
  InputDefaults& defaults = document.Settings().inputDefaults;
  dialog.machiningAllowance = defaults.machiningAllowance;
  dialog.rotation = defaults.rotation;
  dialog.equalDivision = defaults.equalDivision;
  if (dialog.DoModal() != ui::kIdOk) return;
  // The values are given by position, so their order must follow the fields of InputDefaults.
  defaults = {dialog.machiningAllowance, dialog.rotation, dialog.equalDivision};
}

}  // namespace vantrel::desktop
