#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/MaterialDatabase.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::device {

// A grade's material database in the device's object store, as the engine's
// device stock reads it. Names and product codes are UTF-8 on this side, as
// the handheld holds its texts.
class StoreMaterialDatabase : public MaterialDatabase {
 public:
  explicit StoreMaterialDatabase(store::ObjectStore& store) : store_(store) {}
  ~StoreMaterialDatabase() override { Close(); }
  StoreMaterialDatabase(const StoreMaterialDatabase&) = delete;
  StoreMaterialDatabase& operator=(const StoreMaterialDatabase&) = delete;

  bool Open(std::string_view name) override;
  Move SeekAtLeast(std::uint32_t key) override;
  Move Next() override;
  bool Read(DeviceMaterial& material) override;
  void Close() override;
  std::uint32_t LastError() const override { return lastError_; }

 private:
  Move Moved(bool positioned);

  store::ObjectStore& store_;
  store::DatabaseHandle handle_ = store::kInvalidHandle;
  std::vector<store::Property> properties_;  // reused from record to record
  std::uint32_t lastError_ = 0;
};

}  // namespace vantrel::device
