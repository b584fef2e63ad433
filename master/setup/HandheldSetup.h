#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>

#include "engine/MaterialRecord.h"

namespace vantrel {

class SetupProgress;
namespace link {
class DeviceLink;
}

// The setup dialog's two check boxes and its abort request. The user-interface
// thread sets them; the setup reads each when its run reaches the step that
// needs it, so a box ticked during a run still counts if its step is ahead.
struct SetupControls {
  std::atomic<bool> replaceProgram{false};  // "HPCのﾌﾟﾛｸﾞﾗﾑの入替え"
  std::atomic<bool> resetSettings{false};   // "ﾚｼﾞｽﾄﾘデータの初期化"
  std::atomic<bool> abortRequested{false};  // "中止" confirmed
};

// What a setup writes: the document's records as they were when the dialog
// opened, its record count, and the folder of the handheld program's builds.
struct SetupSource {
  std::span<const MaterialRecord> records;
  // Read anew before every record; records beyond `records` are never read.
  // Empty: the number of `records`.
  std::function<std::size_t()> recordCount;
  // The desktop program's start-up directory, holding "VantrelArm.exe" and
  // "VantrelMips.exe".
  std::filesystem::path startupDirectory;
};

// Sets up a handheld over `link`: connects, removes the handheld program's
// settings and replaces the program when the boxes ask for it, rebuilds the
// device databases from the records, and disconnects. Every step shows as a
// line of `progress`; a failing step ends the run. Grades the device cannot
// name (CheckDeviceGrades) end it before it connects, with a line naming the
// grade and "セットアップ失敗.". Runs on the dialog's worker thread. True when
// the run ended with "セットアップ完了.".
bool RunSetup(link::DeviceLink& link, const SetupSource& source, const SetupControls& controls,
              SetupProgress& progress);

}  // namespace vantrel
