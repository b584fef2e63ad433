#include "handheld/DeviceStoreAccess.h"

#include <system_error>

namespace vantrel::handheld {

store::ObjectStore* DeviceStoreAccess::Get() {
  if (!store_) {
    store::StoreOptions options;
    options.createIfMissing = false;
    options.readOnly = true;  // the handheld reads its databases, it needs no write access
    store_ = store::OpenObjectStore(file_, options);
  }
  return store_.get();
}

bool DeviceStoreAccess::Damaged() {
  std::error_code error;
  return std::filesystem::exists(file_, error) && Get() == nullptr;
}

}  // namespace vantrel::handheld
