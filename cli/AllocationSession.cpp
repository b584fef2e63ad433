#include "cli/AllocationSession.h"

#include <optional>
#include <utility>
#include <vector>

#include "allocation/Cp932EngineWords.h"
#include "cli/MasterInput.h"
#include "device/StoreMaterialDatabase.h"
#include "engine/CutRequest.h"
#include "engine/DeviceStock.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"
#include "platform/text/Cp932Codes.h"

namespace vantrel::cli {
namespace {

constexpr std::string_view kProgram = "vantrel-cli: ";

class MasterSession : public AllocationSession {
 public:
  MasterSession(std::vector<MaterialRecord> records, EngineWords words, std::ostream& err)
      : AllocationSession(std::move(words), RowEncoding::Cp932, err),
        records_(std::move(records)),
        stock_(records_, &text::CanonicalCp932) {}

 protected:
  StockSource& stock() override { return stock_; }

 private:
  std::vector<MaterialRecord> records_;
  RecordStock stock_;
};

class DeviceSession : public AllocationSession {
 public:
  DeviceSession(std::unique_ptr<store::ObjectStore> store, std::ostream& err)
      : AllocationSession(EngineWords::InUtf8(), RowEncoding::Utf8, err),
        store_(std::move(store)),
        database_(*store_),
        stock_(database_, messages()) {}

 protected:
  StockSource& stock() override { return stock_; }

 private:
  std::unique_ptr<store::ObjectStore> store_;
  device::StoreMaterialDatabase database_;
  DeviceStock stock_;
};

}  // namespace

AllocationSession::AllocationSession(EngineWords words, RowEncoding encoding, std::ostream& err)
    : messages_(err), engine_(std::move(words), messages_), encoding_(encoding) {}

RunOutcome AllocationSession::Run(const CutRequest& request, const AllocationParams& params) {
  if (encoding_ == RowEncoding::Cp932) return engine_.Run(request, params, stock());
  // The handheld names its databases with UTF-8 grades.
  CutRequest converted = request;
  converted.grade = text::Cp932ToUtf8Lossy(request.grade);
  return engine_.Run(converted, params, stock());
}

std::unique_ptr<AllocationSession> OpenMasterSession(const std::string& master, std::ostream& err) {
  std::optional<std::vector<MaterialRecord>> records = LoadMaster(master, err);
  if (!records) return nullptr;
  return std::make_unique<MasterSession>(std::move(*records), Cp932EngineWords(), err);
}

std::unique_ptr<AllocationSession> OpenDeviceSession(const std::filesystem::path& root,
                                                     std::ostream& err) {
  store::StoreOptions options;
  options.createIfMissing = false;  // reading a device never makes one
  options.readOnly = true;          // nor needs write access to it
  std::string error;
  std::unique_ptr<store::ObjectStore> store =
      store::OpenObjectStore(link::DeviceStoreFile(root), options, &error);
  if (!store) {
    err << kProgram << "device root " << root.string() << ": " << error << '\n';
    return nullptr;
  }
  return std::make_unique<DeviceSession>(std::move(store), err);
}

}  // namespace vantrel::cli
