#include "master/setup/HandheldSetup.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "device/DeviceSettings.h"
#include "master/setup/DeviceDatabaseWriter.h"
#include "master/setup/DeviceGradeCheck.h"
#include "master/setup/ProgramInstall.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/registry/Registry.h"

namespace vantrel {
namespace {

// Removes the handheld program's stored settings, so that its next start uses
// the built-in defaults. A missing key or value is no failure; a device
// registry the link refuses (one that would lead outside the device) is.
bool RemoveDeviceSettings(link::DeviceLink& link, ProgressCursor& cursor) {
  cursor.Begin("レジストリデータ削除中．．．");
  registry::Registry* registry = link.Registry();
  if (!registry) return cursor.End(false);
  if (const std::unique_ptr<registry::RegistryKey> key =
          registry->OpenKey(registry::Hive::LocalMachine, device::kDeviceSettingsKey)) {
    key->DeleteValue(device::kColumnInfoValue);
    key->DeleteValue(device::kDefaultsValue);
    key->DeleteValue(device::kParamsValue);
  }
  return cursor.End(true);
}

bool RunSteps(link::DeviceLink& link, const SetupSource& source, const SetupControls& controls,
              ProgressCursor& cursor) {
  cursor.Begin("RAPI接続初期化中．．．");
  if (!cursor.End(link.Connect())) return false;
  if (controls.resetSettings) {
    cursor.Advance();
    if (!RemoveDeviceSettings(link, cursor)) return false;
  }
  if (controls.replaceProgram) {
    cursor.Advance();
    if (!InstallProgram(link, source.startupDirectory, controls.abortRequested, cursor))
      return false;
  }
  cursor.Advance();
  return WriteDeviceDatabases(link, source, controls.abortRequested, cursor);
}

}  // namespace

bool RunSetup(link::DeviceLink& link, const SetupSource& source, const SetupControls& controls,
              SetupProgress& progress) {
  progress.Clear();
  ProgressCursor cursor(progress, &link);
  // Grades the device cannot name stop the run before it touches the device.
  if (const std::optional<std::string> problem = CheckDeviceGrades(source.records)) {
    cursor.Begin(*problem);
    cursor.Below("セットアップ失敗.");
    return false;
  }
  bool succeeded = false;
  try {
    succeeded = RunSteps(link, source, controls, cursor);
  } catch (const std::exception&) {
    // Out of memory on the worker: the run fails like any failed step.
  }
  cursor.Below("デバイス接続解除中.");
  link.Disconnect();
  cursor.Below(succeeded ? "セットアップ完了." : "セットアップ失敗.");
  return succeeded;
}

}  // namespace vantrel
