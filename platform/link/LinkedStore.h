#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/CallStatus.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::link {

// The device's store as the link hands it out: every call goes to the real
// store and its result code becomes the link's last error too, since the
// device has one last error for all its calls.
class LinkedStore final : public store::ObjectStore {
 public:
  // Takes over the inner store, which must not be null because the calls use it unchecked. The
  // status is only referred to and must outlive this object.
  LinkedStore(std::unique_ptr<store::ObjectStore> inner, store::CallStatus& linkStatus)
      : inner_(std::move(inner)), linkStatus_(linkStatus) {}

  std::optional<std::vector<store::DatabaseInfo>> FindAllDatabases() override {
    return Track(inner_->FindAllDatabases());
  }
  store::DatabaseId CreateDatabase(std::u16string_view name, std::uint32_t type,
                                   std::span<const store::SortOrder> sortOrders) override {
    return Track(inner_->CreateDatabase(name, type, sortOrders));
  }
  bool DeleteDatabase(store::DatabaseId id) override { return Track(inner_->DeleteDatabase(id)); }
  store::DatabaseHandle OpenDatabase(store::DatabaseId id, store::PropertyTag sortTag,
                                     store::ReadMode mode) override {
    return Track(inner_->OpenDatabase(id, sortTag, mode));
  }
  store::DatabaseHandle OpenDatabase(std::u16string_view name, store::DatabaseId* id,
                                     store::PropertyTag sortTag, store::ReadMode mode) override {
    return Track(inner_->OpenDatabase(name, id, sortTag, mode));
  }
  bool SeekAtLeast(store::DatabaseHandle handle, std::uint32_t value) override {
    return Track(inner_->SeekAtLeast(handle, value));
  }
  bool SeekAtLeast(store::DatabaseHandle handle, std::u16string_view value) override {
    return Track(inner_->SeekAtLeast(handle, value));
  }
  bool Next(store::DatabaseHandle handle) override { return Track(inner_->Next(handle)); }
  bool ReadRecord(store::DatabaseHandle handle, std::vector<store::Property>& properties,
                  store::RecordId* id) override {
    return Track(inner_->ReadRecord(handle, properties, id));
  }
  store::RecordId WriteRecord(store::DatabaseHandle handle,
                              std::span<const store::Property> properties) override {
    return Track(inner_->WriteRecord(handle, properties));
  }
  bool CloseDatabase(store::DatabaseHandle handle) override {
    return Track(inner_->CloseDatabase(handle));
  }
  bool Flush() override { return Track(inner_->Flush()); }
  bool BeginTransaction() override { return Track(inner_->BeginTransaction()); }
  bool CommitTransaction() override { return Track(inner_->CommitTransaction()); }
  void RollbackTransaction() override {
    inner_->RollbackTransaction();
    Track(0);
  }
  std::optional<std::string> FindDamage() override { return Track(inner_->FindDamage()); }
  std::uint32_t LastError() const override { return inner_->LastError(); }
  std::string LastErrorMessage() const override { return inner_->LastErrorMessage(); }

 private:
  template <typename T>
  T Track(T result) {
    // The argument was evaluated before this body runs, so the error read here belongs to the call
    // just made. The error code decides, not the result: a false or zero result with kSuccess
    // still counts as success for the link.
    if (inner_->LastError() == store::error::kSuccess)
      linkStatus_.Succeed();
    else
      linkStatus_.Fail(inner_->LastError(), inner_->LastErrorMessage());
    return result;
  }

  std::unique_ptr<store::ObjectStore> inner_;
  store::CallStatus& linkStatus_;
};

}  // namespace vantrel::link
