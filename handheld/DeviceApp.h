#pragma once

#include <memory>

#include "handheld/DeviceOptions.h"

namespace vantrel {
class MessageService;
}  // namespace vantrel

namespace vantrel::handheld {

// The handheld program's run: the screen, the device's registry and store,
// and the main dialog, which runs modally; when it ends (its settings
// written), the program ends.
class CDeviceApp {
 public:
  // The application's name, the caption of every message box.
  static constexpr const char* kName = "VantrelCE";
  // Shown at the start when the device's store is there but cannot be read.
  static constexpr const char* kDamagedStoreText =
      "データベースを読み込めません。パソコンからセットアップをやり直してください。";

  CDeviceApp(DeviceOptions options, MessageService& messages);
  ~CDeviceApp();

  // Runs the main dialog and returns false once it has ended, so that the
  // program ends instead of waiting for more.
  bool InitInstance();

 private:
  DeviceOptions options_;
  MessageService& messages_;
};

}  // namespace vantrel::handheld
