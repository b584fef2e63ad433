/*
 * Reads the grade database from start to end, collects its grade texts as UTF-8, and tells a
 * normal end from a failed read by the store's last error.
 */
#include "device/GradeNames.h"

#include "device/DeviceFormat.h"
#include "platform/text/Cp932.h"

namespace vantrel::device {

std::optional<std::vector<std::string>> ReadGradeNames(store::ObjectStore& store,
                                                       std::uint32_t* error) {
  auto fail = [&](std::uint32_t code) -> std::optional<std::vector<std::string>> {
    if (error) *error = code;
    return std::nullopt;
  };
  const store::DatabaseHandle handle =
      store.OpenDatabase(kGradeDatabaseName, nullptr, 0, store::ReadMode::Advance);
  if (handle == store::kInvalidHandle) return fail(store.LastError());

  std::vector<std::string> names;
  std::vector<store::Property> properties;
  const store::PropertyTag gradeTag = store::MakeTag(kGradeProperty, store::kTypeText);
  // In Advance mode a read also moves on to the next record, so the loop needs no call to Next.
  while (store.ReadRecord(handle, properties)) {
    for (const store::Property& property : properties) {
      if (property.tag == gradeTag) {
        names.push_back(text::Utf16ToUtf8Lossy(property.text));
        break;
      }
    }
  }
  // Fetched before CloseDatabase, which could replace the code. A list cut short by another error
  // is dropped, not returned in part.
  const std::uint32_t end = store.LastError();
  store.CloseDatabase(handle);
  if (end != store::error::kNoMoreItems) return fail(end);
  if (error) *error = 0;
  return names;
}

}  // namespace vantrel::device
