#include "handheld/DeviceDialog.h"

#include "framework/DataExchange.h"
#include "handheld/DeviceScreen.h"

namespace vantrel::handheld {

CDeviceDialog::CDeviceDialog(const ui::DialogTemplate& dialogTemplate, CDeviceScreen& screen,
                             MessageService& messages, bool modal)
    : CDialogBase(dialogTemplate, messages, ui::HandheldExchange()), screen_(screen) {
  screen.Host(*this, modal);
}

}  // namespace vantrel::handheld
