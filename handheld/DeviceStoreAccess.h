#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/ObjectStore.h"

namespace vantrel::handheld {

// The device's object store, opened when first needed. A device that was
// never set up has none; it is looked for again at the next need, so a setup
// made while the program runs is seen. A file that is not a store counts as
// none. The handheld never creates a store: only the desktop's setup does.
class DeviceStoreAccess {
 public:
  explicit DeviceStoreAccess(std::filesystem::path file) : file_(std::move(file)) {}

  // The store, or nullptr when there is none.
  store::ObjectStore* Get();

  // True when a file is where the store belongs but it cannot be opened as
  // one: the store was damaged, which only a new setup mends, unlike a device
  // that was never set up.
  bool Damaged();

 private:
  std::filesystem::path file_;
  std::unique_ptr<store::ObjectStore> store_;
};

}  // namespace vantrel::handheld
