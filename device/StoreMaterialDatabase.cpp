/*
 * Adapts the object store to the engine's material database interface. Open selects the
 * width-major sort order, SeekAtLeast and Next move the position, and Read decodes the record
 * there. Stay mode keeps Read from moving, so the caller steps with Next. Failures leave their
 * code in lastError_, which is copied from the store straight after the call it belongs to.
 */
#include "device/StoreMaterialDatabase.h"

#include <optional>
#include <string>

#include "device/DeviceFormat.h"
#include "platform/text/Cp932.h"

namespace vantrel::device {
namespace {

// A tag combines property id and type, so a property with the right id but another type counts as
// missing. The pointer refers into the given vector and lasts until that is refilled.
const store::Property* Find(const std::vector<store::Property>& properties,
                            store::PropertyTag tag) {
  for (const store::Property& property : properties)
    if (property.tag == tag) return &property;
  return nullptr;
}

}  // namespace

bool StoreMaterialDatabase::Open(std::string_view name) {
  // Releases the previous database before the handle is overwritten. If the name then fails to
  // convert, nothing stays open.
  Close();
  const std::optional<std::u16string> deviceName = text::Utf8ToUtf16(name);
  if (!deviceName) {
    lastError_ = store::error::kInvalidName;
    return false;
  }
  handle_ = store_.OpenDatabase(*deviceName, nullptr, kWidthMajorKeyTag, store::ReadMode::Stay);
  lastError_ = store_.LastError();
  return handle_ != store::kInvalidHandle;
}

MaterialDatabase::Move StoreMaterialDatabase::Moved(bool positioned) {
  lastError_ = store_.LastError();
  if (positioned) return Move::Positioned;
  // A seek error means there is no record to stand on, the ordinary end of a walk; other codes are
  // real failures.
  return lastError_ == store::error::kSeek ? Move::NoRecord : Move::Failed;
}

MaterialDatabase::Move StoreMaterialDatabase::SeekAtLeast(std::uint32_t key) {
  return Moved(store_.SeekAtLeast(handle_, key));
}

MaterialDatabase::Move StoreMaterialDatabase::Next() { return Moved(store_.Next(handle_)); }

bool StoreMaterialDatabase::Read(DeviceMaterial& material) {
  if (!store_.ReadRecord(handle_, properties_)) {
    lastError_ = store_.LastError();
    return false;
  }
  namespace P = MaterialProperty;
  using store::MakeTag;
  const store::Property* code = Find(properties_, MakeTag(P::ProductCode, store::kTypeText));
  const store::Property* shape = Find(properties_, MakeTag(P::Shape, store::kTypeUint16));
  const store::Property* width = Find(properties_, MakeTag(P::WidthTenths, store::kTypeUint16));
  const store::Property* thickness =
      Find(properties_, MakeTag(P::ThicknessTenths, store::kTypeUint16));
  const store::Property* key = Find(properties_, kWidthMajorKeyTag);
  const store::Property* thicknessKey = Find(properties_, kThicknessMajorKeyTag);
  if (!code || !shape || !width || !thickness || !key || !thicknessKey) {
    // Not a record the setup writes: the database is not one of ours, or damaged.
    lastError_ = store::error::kFileCorrupt;
    return false;
  }
  // Reached only when all six properties were found, so a failed Read leaves the caller's material
  // unchanged.
  material.productCode = text::Utf16ToUtf8Lossy(code->text);
  material.shape = static_cast<std::uint16_t>(shape->number);
  material.widthTenths = static_cast<std::uint16_t>(width->number);
  material.thicknessTenths = static_cast<std::uint16_t>(thickness->number);
  material.widthMajorKey = key->number;
  material.thicknessMajorKey = thicknessKey->number;
  lastError_ = 0;
  return true;
}

// Resetting the handle makes a second call harmless, which Open and the destructor rely on. The
// last error is kept, so it can still be asked for after closing.
void StoreMaterialDatabase::Close() {
  if (handle_ == store::kInvalidHandle) return;
  store_.CloseDatabase(handle_);
  handle_ = store::kInvalidHandle;
}

}  // namespace vantrel::device
