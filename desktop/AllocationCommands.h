#pragma once

class QWidget;

namespace vantrel {
class CVantrelDoc;
class MessageService;
}  // namespace vantrel

namespace vantrel::desktop {

// The commands of the menu "引当(&S)". Each works on the document's values and
// changes them only when its dialog is confirmed; `owner` owns the dialogs.
//
// 32773: the product input, the run and the result list, round and round
// until the input is cancelled.
void RunAllocations(CVantrelDoc& document, MessageService& messages, QWidget* owner);
// 32780: the allocation parameters in the parameter dialog.
void EditAllocationParams(CVantrelDoc& document, MessageService& messages, QWidget* owner);
// 32778: the product input's initial values in the default-value dialog.
void EditInputDefaults(CVantrelDoc& document, MessageService& messages, QWidget* owner);

}  // namespace vantrel::desktop
