/*
 * Puts one allocation engine behind a common session interface, over either a master file's
 * records held in memory or a device's object store. Each open function loads or opens the stock
 * first and builds a session only if that succeeds, so a session has its stock from the start. Run
 * passes a request to the session's one allocation object, and Rows reads the results back from
 * that same object.
 */
#include "cli/AllocationSession.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "allocation/DeviceAllocation.h"
#include "allocation/MasterAllocation.h"
#include "cli/MasterInput.h"
#include "engine/MaterialRecord.h"
#include "platform/link/DeviceRoot.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932Codes.h"

namespace vantrel::cli {
namespace {

constexpr std::string_view kProgram = "vantrel-cli: ";

class MasterSession : public AllocationSession {
 public:
  // The base is built before the members, so Messages() is ready for allocation_. The loop reads
  // records_, since the parameter has been moved from.
  MasterSession(std::vector<MaterialRecord> records, std::ostream& err)
      : AllocationSession(RowEncoding::Cp932, err),
        records_(std::move(records)),
        stock_(records_),
        allocation_(Messages()) {
    // In canonical codes, as the stock compares grades.
    for (const MaterialRecord& record : records_)
      grades_.emplace(text::CanonicalCp932(record.grade.view()));
  }

  RunOutcome Run(const CutRequest& request, const AllocationParams& params) override {
    return allocation_.Run(request, params, stock_);
  }
  std::span<const AllocationResult> Rows() const override { return allocation_.Rows(); }
  bool HoldsGrade(std::string_view grade) const override {
    // The queried grade needs the same conversion as the stored ones, or a grade written in other
    // codes would be missed.
    return grades_.contains(text::CanonicalCp932(grade));
  }

 private:
  std::vector<MaterialRecord> records_;
  std::unordered_set<std::string> grades_;
  // Must stay declared below records_: members initialise in declaration order, and this one is
  // built from the filled vector.
  MasterStock stock_;  // indexed once: the file's records do not change
  MasterAllocation allocation_;
};

// Keeps the base HoldsGrade, which answers true for every grade, so callers cannot rule out a
// grade before a run.
class DeviceSession : public AllocationSession {
 public:
  DeviceSession(std::unique_ptr<store::ObjectStore> store, std::ostream& err)
      : AllocationSession(RowEncoding::Utf8, err),
        store_(std::move(store)),
        allocation_(Messages(), GradeEncoding::Cp932) {}

  RunOutcome Run(const CutRequest& request, const AllocationParams& params) override {
    return allocation_.Run(request, params, *store_);
  }
  std::span<const AllocationResult> Rows() const override { return allocation_.Rows(); }

 private:
  std::unique_ptr<store::ObjectStore> store_;
  DeviceAllocation allocation_;
};

}  // namespace

std::unique_ptr<AllocationSession> OpenMasterSession(const std::string& master, std::ostream& err) {
  std::optional<std::vector<MaterialRecord>> records = LoadMaster(master, err);
  if (!records) return nullptr;
  return std::make_unique<MasterSession>(std::move(*records), err);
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
