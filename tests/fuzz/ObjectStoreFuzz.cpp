// Feeds arbitrary bytes to the store as a record blob and as a whole store
// file, and checks its promises: nothing crashes or hangs, a record blob that
// decodes reads the same once encoded again, and every walk through a damaged
// store ends. Seed the corpus with a real store file (the device root's
// .device/store.db after a setup) so the fuzzer starts from valid pages.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/store/ObjectStore.h"
#include "platform/store/PropertyCodec.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel::store;

using vantrel::fuzz::Check;

// A blob that decodes reads the same once written again; one of the compact
// form (format byte 1) is the only blob of its record, so it is written back
// byte for byte.
void CheckBlob(std::span<const std::uint8_t> bytes) {
  const auto properties = DecodeProperties(bytes);
  if (!properties) return;
  const auto again = EncodeProperties(*properties);
  Check(DecodeProperties(again) == properties, "blob round trip");
  if (!bytes.empty() && bytes[0] == 1)
    Check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()), "compact blob");
}

// Walks a handle to its end; a damaged index must not make it go on forever.
void Walk(ObjectStore& store, DatabaseHandle handle) {
  std::vector<Property> record;
  for (int steps = 0; steps < 100000; ++steps) {
    store.ReadRecord(handle, record);
    if (!store.Next(handle)) return;
  }
  Check(false, "a walk did not end");
}

void CheckStoreFile(std::span<const std::uint8_t> bytes) {
  const fs::path file = vantrel::fuzz::Folder() / "store.db";
  std::error_code ec;
  fs::remove(file.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  vantrel::test::TempDir::WriteFile(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

  StoreOptions options;
  options.createIfMissing = false;
  options.busyTimeoutMs = 0;
  auto store = OpenObjectStore(file, options);
  if (!store) return;
  const auto all = store->FindAllDatabases();
  if (!all) return;
  for (const DatabaseInfo& info : *all) {
    Walk(*store, store->OpenDatabase(info.id));
    for (const SortOrder& order : info.sortOrders) {
      const DatabaseHandle h = store->OpenDatabase(info.name, nullptr, order.tag);
      Walk(*store, h);
      if (TagType(order.tag) == kTypeText)
        store->SeekAtLeast(h, u"M");
      else
        store->SeekAtLeast(h, 5000u);
      Walk(*store, h);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckBlob(bytes);
  CheckStoreFile(bytes);
  return 0;
}
