// The handheld program's start: a store that is there but cannot be read is
// said at once, unlike a device that was never set up.
#include "handheld/DeviceApp.h"

#include <fstream>

#include "DeviceRootFixture.h"
#include "handheld/DeviceMainDlg.h"
#include "support/ModalDialogs.h"

namespace vantrel::handheld {
namespace {

// The main dialog of whichever handheld screen is up.
QWidget* RunningMainDialog() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* screen = qobject_cast<CDeviceScreen*>(window))
      if (ui::CDialogBase* modal = screen->ActiveModal()) return modal;
  return nullptr;
}

class DeviceStart : public test::DeviceRootFixture {
 protected:
  // Starts the program on the fixture's root; the main dialog is closed as
  // soon as it shows. The texts of the messages shown before it are returned.
  std::vector<std::string> Start() {
    std::vector<std::string> before;
    test::WhenModal<CDeviceMainDlg>(
        [&](CDeviceMainDlg& dialog) {
          before = messages_.Texts();
          dialog.Command(ui::kIdCancel);
        },
        test::kModalDeadline, RunningMainDialog);
    CDeviceApp app({root_.Path(), kDefaultScreenSize}, messages_);
    app.InitInstance();
    return before;
  }
  void Overwrite(const std::string& bytes) {
    std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(DeviceStart, ADamagedStoreIsSaidBeforeTheMainDialogShows) {
  SetUpDevice({test::Material("P-20-100", "SS400", ShapeCode::Plate, 20.0f, 100.0f)});
  Overwrite(std::string(4096, 'x'));
  EXPECT_EQ(Start(), std::vector<std::string>{CDeviceApp::kDamagedStoreText});
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].icon, MessageBoxRequest::Icon::Error);
}

TEST_F(DeviceStart, ADeviceNeverSetUpOrSetUpWellStartsWithoutAMessage) {
  EXPECT_EQ(Start(), std::vector<std::string>{});
  SetUpDevice({test::Material("P-20-100", "SS400", ShapeCode::Plate, 20.0f, 100.0f)});
  EXPECT_EQ(Start(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel::handheld
