#include "cli/ServedStock.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "allocation/DeviceAllocation.h"
#include "allocation/MasterAllocation.h"
#include "allocation/ResultColumns.h"
#include "cli/JsonText.h"
#include "cli/MasterInput.h"
#include "cli/ResultFormat.h"
#include "cli/Utf8.h"
#include "device/DeviceFormat.h"
#include "device/GradeNames.h"
#include "engine/CutRequest.h"
#include "engine/DeviceDatabases.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {
namespace {

// The messages of one run, kept for its answer.
class CollectedMessages : public MessageSink {
 public:
  void Show(MessageIcon icon, std::string_view text) override {
    messages.push_back({icon, std::string(text)});
  }
  std::vector<ShownMessage> messages;
};

// The rows' cells in the handheld's column order, in UTF-8, as JSON: written
// straight into one text, since an answer may hold many thousand rows.
std::string HandheldCellsJson(std::span<const AllocationResult> rows, RowEncoding encoding) {
  std::string json = "[";
  json.reserve(rows.size() * 160);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    json += r == 0 ? "[" : ",[";
    for (std::size_t c = 0; c < HandheldResultColumns().size(); ++c) {
      if (c > 0) json += ',';
      const std::string text = ResultCellText(rows[r], HandheldResultColumns()[c].content);
      AppendJsonString(
          json, encoding == RowEncoding::Utf8 ? ValidUtf8(text) : text::Cp932ToUtf8Lossy(text));
    }
    json += ']';
  }
  json += ']';
  return json;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Which file a path names now: a store replaced by another file has another
// identity, and a connection to the old one would go on reading the old one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<std::chrono::system_clock::time_point> ModifiedAt(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  const auto since =
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

// Read-only connections to a device's store, one per thread at a time (a
// store object serves one thread), kept for the next request.
class StorePool {
 public:
  explicit StorePool(std::filesystem::path file) : file_(std::move(file)) {}

  struct Lease {
    std::unique_ptr<store::ObjectStore> store;
    FileIdentity identity;
  };

  // A connection to the store the path names now; nullopt when there is none
  // (never set up, or not a store).
  std::optional<Lease> Take() {
    const std::optional<FileIdentity> identity = IdentityOf(file_);
    if (!identity) return std::nullopt;
    {
      std::lock_guard lock(mutex_);
      // Connections to a replaced file are dropped, not handed out.
      std::erase_if(idle_, [&](const Lease& lease) { return !(lease.identity == *identity); });
      if (!idle_.empty()) {
        Lease lease = std::move(idle_.back());
        idle_.pop_back();
        return lease;
      }
    }
    store::StoreOptions options;
    options.createIfMissing = false;  // serving a device never makes a store
    options.readOnly = true;          // nor needs write access to it
    std::unique_ptr<store::ObjectStore> opened = store::OpenObjectStore(file_, options);
    if (!opened) return std::nullopt;
    return Lease{std::move(opened), *identity};
  }

  void Give(Lease lease) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(lease));
  }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<Lease> idle_;
};

class DeviceRootStock : public ServedStock {
 public:
  explicit DeviceRootStock(std::filesystem::path root)
      : root_(std::move(root)), stores_(link::DeviceStoreFile(root_)) {}

  std::optional<std::vector<std::string>> GradeNames() override {
    std::optional<StorePool::Lease> lease = stores_.Take();
    if (!lease) return std::nullopt;
    std::optional<std::vector<std::string>> names = device::ReadGradeNames(*lease->store);
    stores_.Give(std::move(*lease));
    // A store without a grade database lists no grades, as the handheld's
    // grade list stays empty.
    return names ? std::move(*names) : std::vector<std::string>{};
  }

  std::optional<ServedRun> Run(const CutRequest& request, const AllocationParams& params) override {
    std::optional<StorePool::Lease> lease = stores_.Take();
    if (!lease) return std::nullopt;
    CollectedMessages messages;
    DeviceAllocation allocation(messages, GradeEncoding::Utf8);
    ServedRun run;
    run.outcome = allocation.Run(request, params, *lease->store);
    stores_.Give(std::move(*lease));
    // A stopped run leaves no rows: the engine shows none of it.
    run.resultJson = ResultJson(run.outcome, allocation.Rows(), RowEncoding::Utf8);
    run.cellsJson = HandheldCellsJson(allocation.Rows(), RowEncoding::Utf8);
    run.messages = std::move(messages.messages);
    return run;
  }

  std::optional<std::vector<FoundRecord>> FindProduct(std::string_view code) override {
    std::optional<StorePool::Lease> lease = stores_.Take();
    if (!lease) return std::nullopt;
    store::ObjectStore& store = *lease->store;
    std::vector<FoundRecord> found;
    const std::string_view wanted = WithoutTrailingBlanks(code);
    // The grade database stays open through the lookup, so that all of it
    // reads one state of the store, even while a setup writes a new one.
    const store::DatabaseHandle held =
        store.OpenDatabase(kGradeDatabaseName, nullptr, 0, store::ReadMode::Advance);
    // Each grade's database in the order it was written: a lookup reads every
    // record once, as no sort order holds the codes.
    for (const std::string& grade :
         device::ReadGradeNames(store).value_or(std::vector<std::string>{})) {
      const std::u16string grade16 = text::Utf8ToUtf16(grade).value_or(std::u16string());
      const store::DatabaseHandle handle = store.OpenDatabase(
          MaterialDatabaseName<char16_t>(grade16), nullptr, 0, store::ReadMode::Advance);
      if (handle == store::kInvalidHandle) continue;
      std::vector<store::Property> properties;
      while (store.ReadRecord(handle, properties)) {
        FoundRecord record;
        record.grade = grade;
        std::uint32_t width = 0, thickness = 0;
        for (const store::Property& property : properties) {
          switch (store::TagId(property.tag)) {
            case device::MaterialProperty::ProductCode:
              record.productCode = text::Utf16ToUtf8Lossy(property.text);
              break;
            case device::MaterialProperty::Shape:
              record.shape = static_cast<std::int32_t>(property.number);
              break;
            case device::MaterialProperty::WidthTenths:
              width = property.number;
              break;
            case device::MaterialProperty::ThicknessTenths:
              thickness = property.number;
              break;
            default:
              break;
          }
        }
        if (WithoutTrailingBlanks(record.productCode) != wanted) continue;
        // The handheld reads the tenths back as tenths times 0.1.
        record.width = static_cast<float>(width * 0.1);
        record.thickness = static_cast<float>(thickness * 0.1);
        found.push_back(std::move(record));
      }
      store.CloseDatabase(handle);
    }
    if (held != store::kInvalidHandle) store.CloseDatabase(held);
    stores_.Give(std::move(*lease));
    return found;
  }

  device::DeviceSettings Settings() override {
    registry::FileRegistry registry(link::DeviceRegistryFolder(root_));
    return device::LoadDeviceSettings(registry);
  }

  std::optional<std::chrono::system_clock::time_point> WrittenAt() override {
    // Only a setup writes the store; it commits into the log beside the file,
    // and the file itself changes when the log is folded back.
    const std::filesystem::path file = link::DeviceStoreFile(root_);
    std::optional<std::chrono::system_clock::time_point> at = ModifiedAt(file);
    const std::optional<std::chrono::system_clock::time_point> log =
        ModifiedAt(file.string() + "-wal");
    if (at && log) at = std::max(*at, *log);
    return at;
  }

  const char* Kind() const override { return "device"; }

 private:
  std::filesystem::path root_;
  StorePool stores_;
};

class MasterFileStock : public ServedStock {
 public:
  MasterFileStock(std::vector<MaterialRecord> records,
                  std::optional<std::chrono::system_clock::time_point> writtenAt)
      : records_(std::move(records)), stock_(records_), writtenAt_(writtenAt) {
    // The grades as a setup would list them: each once, in first occurrence.
    std::unordered_set<std::string_view> seen;
    for (const MaterialRecord& record : records_) {
      if (!seen.insert(record.grade.view()).second) continue;
      if (!record.grade.empty()) grades_.push_back(text::Cp932ToUtf8Lossy(record.grade));
    }
  }

  std::optional<std::vector<std::string>> GradeNames() override { return grades_; }

  std::optional<ServedRun> Run(const CutRequest& request, const AllocationParams& params) override {
    CutRequest cp932 = request;
    // A grade that CP932 cannot hold names no record of the master.
    cp932.grade = text::Utf8ToCp932(request.grade).value_or(std::string("\x81\x40", 2));
    CollectedMessages messages;
    MasterAllocation allocation(messages);
    ServedRun run;
    {
      // The indexed stock keeps the position of its run: one run at a time.
      std::lock_guard lock(mutex_);
      run.outcome = allocation.Run(cp932, params, stock_);
    }
    run.resultJson = ResultJson(run.outcome, allocation.Rows(), RowEncoding::Cp932);
    run.cellsJson = HandheldCellsJson(allocation.Rows(), RowEncoding::Cp932);
    run.messages = std::move(messages.messages);
    return run;
  }

  std::optional<std::vector<FoundRecord>> FindProduct(std::string_view code) override {
    std::vector<FoundRecord> found;
    const std::optional<std::string> wanted = text::Utf8ToCp932(WithoutTrailingBlanks(code));
    if (!wanted) return found;
    for (const MaterialRecord& record : records_) {
      if (WithoutTrailingBlanks(record.productCode.view()) != *wanted) continue;
      found.push_back({text::Cp932ToUtf8Lossy(record.grade.view()),
                       text::Cp932ToUtf8Lossy(record.productCode.view()), record.shape,
                       record.thickness, record.width});
    }
    return found;
  }

  device::DeviceSettings Settings() override { return {}; }

  std::optional<std::chrono::system_clock::time_point> WrittenAt() override { return writtenAt_; }

  const char* Kind() const override { return "master"; }

 private:
  std::vector<MaterialRecord> records_;
  MasterStock stock_;
  std::optional<std::chrono::system_clock::time_point> writtenAt_;
  std::vector<std::string> grades_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ServedStock> ServeDeviceRoot(const std::filesystem::path& root) {
  return std::make_unique<DeviceRootStock>(root);
}

std::unique_ptr<ServedStock> ServeMasterFile(const std::string& path, std::ostream& err) {
  std::optional<std::vector<MaterialRecord>> records = LoadMaster(path, err);
  if (!records) return nullptr;
  return std::make_unique<MasterFileStock>(std::move(*records), ModifiedAt(path));
}

}  // namespace vantrel::cli
