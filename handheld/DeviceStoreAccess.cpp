#include "handheld/DeviceStoreAccess.h"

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

}  // namespace vantrel::handheld
