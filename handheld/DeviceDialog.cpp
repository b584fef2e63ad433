/*
 * Gives the handheld's dialogs their common start: construction hands the dialog to the screen,
 * and initialisation prepares the radio buttons before the base class goes on.
 */
#include "handheld/DeviceDialog.h"

#include "framework/DataExchange.h"
#include "handheld/DeviceScreen.h"
#include "handheld/WholeRadioTaps.h"

namespace vantrel::handheld {

CDeviceDialog::CDeviceDialog(const ui::DialogTemplate& dialogTemplate, CDeviceScreen& screen,
                             MessageService& messages, bool modal)
    : CDialogBase(dialogTemplate, messages, ui::HandheldExchange()), screen_(screen) {
  screen.Host(*this, modal);
}

// An override has to call this, or its radio buttons miss that preparation.
bool CDeviceDialog::OnInitDialog() {
  MakeRadioButtonsTappableWhole(*this);
  return CDialogBase::OnInitDialog();
}

}  // namespace vantrel::handheld
