#include "handheld/DeviceApp.h"

#include "framework/QtMessageService.h"
#include "handheld/DeviceImages.h"
#include "handheld/DeviceMainDlg.h"
#include "handheld/DeviceScreen.h"
#include "handheld/DeviceStoreAccess.h"
#include "handheld/ScreenMessageService.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"

namespace vantrel::handheld {

CDeviceApp::CDeviceApp(DeviceOptions options, MessageService& messages)
    : options_(std::move(options)), messages_(messages) {}

CDeviceApp::~CDeviceApp() = default;

bool CDeviceApp::InitInstance() {
  CDeviceScreen screen(options_.screen, QString::fromLatin1(kName));
  screen.setWindowIcon(DeviceProgramIcon());
  screen.show();
  // Every message box of the run is drawn inside the screen.
  ScreenMessageService messages(screen, messages_);
  registry::FileRegistry registry(link::DeviceRegistryFolder(options_.deviceRoot));
  DeviceStoreAccess store(link::DeviceStoreFile(options_.deviceRoot));
  // A damaged store would otherwise look like a device with no materials.
  if (store.Damaged()) messages.Error(kDamagedStoreText, ui::OwnerHandle(&screen));
  CDeviceMainDlg mainDialog(screen, messages, registry, store);
  mainDialog.DoModal();
  return false;
}

}  // namespace vantrel::handheld
