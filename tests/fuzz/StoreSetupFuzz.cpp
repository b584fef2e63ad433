// Runs the handheld setup into a device whose store file holds arbitrary
// bytes, as a damaged or foreign store.db would, and checks what the handheld
// relies on: nothing crashes or hangs, the run ends with its last line, and a
// setup that says "セットアップ完了." left the databases it wrote readable (a
// new reader can list and open them, and the file passes its check).
// Seed the corpus with real store files (a device root's .device/store.db).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/MaterialRecord.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/store/ObjectStore.h"

using vantrel::fuzz::Check;
namespace fs = std::filesystem;
namespace dev = vantrel::link;

namespace {

const fs::path& Root() {
  static const fs::path root = [] {
    const fs::path folder = vantrel::fuzz::Folder() / "device";
    Check(dev::InitializeDeviceRoot(folder, dev::kProcessorArm), "a device root");
    return folder;
  }();
  return root;
}

vantrel::MaterialRecord Material(const char* code, const char* grade, float thickness) {
  vantrel::MaterialRecord record{};
  record.productCode.assign(code);
  record.grade.assign(grade);
  record.shape = vantrel::ShapeCode::Plate;
  record.thickness = thickness;
  record.width = 100.0f;
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path store = dev::DeviceStoreFile(Root());
  std::error_code ignored;
  fs::remove(store.string() + "-wal", ignored);
  fs::remove(store.string() + "-shm", ignored);
  vantrel::test::TempDir::WriteFile(store,
                                    std::string_view(reinterpret_cast<const char*>(data), size));

  const std::vector<vantrel::MaterialRecord> records = {Material("P-100", "SS400", 20.0f),
                                                        Material("P-200", "S45C", 12.5f),
                                                        Material("P-300", "SS400", 30.0f)};
  dev::LinkOptions options;
  options.root = Root();
  options.connectTimeout = std::chrono::milliseconds(0);
  options.store.busyTimeoutMs = 0;
  auto device = dev::MakeDirectoryLink(options);
  vantrel::SetupControls controls;
  vantrel::ProgressLines progress;
  const bool completed =
      vantrel::RunSetup(*device, {records, {}, vantrel::fuzz::Folder()}, controls, progress);
  Check(!progress.Lines().empty(), "the run shows its lines");
  Check(progress.Lines().back() == (completed ? "セットアップ完了." : "セットアップ失敗."),
        "the last line says how it ended");
  device.reset();
  if (!completed) return 0;

  vantrel::store::StoreOptions readOnly;
  readOnly.createIfMissing = false;
  const auto written = vantrel::store::OpenObjectStore(store, readOnly);
  Check(written != nullptr, "the store opens after a completed setup");
  const auto databases = written->FindAllDatabases();
  Check(databases.has_value(), "its databases can be listed");
  std::vector<std::u16string> names;
  for (const auto& info : *databases) names.push_back(info.name);
  for (const char16_t* name :
       {u"Koushu_combo Database", u"Shouhin_SS400 Database", u"Shouhin_S45C Database"}) {
    Check(std::find(names.begin(), names.end(), name) != names.end(), "a written database");
  }
  for (const auto& info : *databases) {
    const auto handle = written->OpenDatabase(info.id);
    Check(handle != vantrel::store::kInvalidHandle, "a listed database opens");
    written->CloseDatabase(handle);
  }
  Check(!written->FindDamage(), "the store a setup completed is undamaged");
  return 0;
}
