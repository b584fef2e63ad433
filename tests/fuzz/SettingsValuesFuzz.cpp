// Feeds arbitrary bytes to the decoder of every stored settings value of both
// programs, as a hand-edited hive could hold them, and checks what the owners
// build on: nothing crashes, and a value that decodes is written back whole,
// in its own size, as bytes that read back to the same bytes.
//
// The first byte picks the value; the rest are its bytes, cut or padded to
// the value's size, since the registry hands a value over only in that size
// (a text value comes in any length).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "device/DeviceSettings.h"
#include "master/document/DesktopSettings.h"

namespace {

using vantrel::registry::SettingsTable;
using vantrel::registry::StoredValue;
using vantrel::registry::ValueBytes;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

template <class Settings>
void CheckValue(const StoredValue<Settings>& value, std::span<const std::uint8_t> data) {
  const bool text = value.size == vantrel::registry::kTextValue;
  ValueBytes stored(data.begin(), data.end());
  if (!text) stored.resize(value.size);
  Settings settings{};
  value.putDefault(settings);
  if (!value.decode(stored, settings)) return;  // the default stays

  const std::optional<ValueBytes> written = value.encode(settings);
  Check(written.has_value(), "a value read is written back");
  Check(text || written->size() == value.size, "a value is written in its own size");
  Settings reread{};
  Check(value.decode(*written, reread), "what is written reads back");
  Check(value.encode(reread) == written, "writing again gives the same bytes");
}

// Counts down the values of a table, checking the one `pick` reaches zero at.
template <class Settings>
void CheckPicked(const SettingsTable<Settings>& table, std::size_t& pick,
                 std::span<const std::uint8_t> data) {
  for (const auto& group : table.groups) {
    for (const StoredValue<Settings>& value : group.values) {
      if (pick == 0) CheckValue(value, data);
      --pick;
    }
  }
}

template <class Settings>
std::size_t ValueCount(const SettingsTable<Settings>& table) {
  std::size_t count = 0;
  for (const auto& group : table.groups) count += group.values.size();
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const std::size_t count = ValueCount(DocumentSettingsTable()) + ValueCount(ViewSettingsTable()) +
                            ValueCount(FrameSettingsTable()) +
                            ValueCount(device::DeviceSettingsTable()) +
                            ValueCount(SetupSettingsTable());
  std::size_t pick = data[0] % count;
  CheckPicked(DocumentSettingsTable(), pick, bytes);
  CheckPicked(ViewSettingsTable(), pick, bytes);
  CheckPicked(FrameSettingsTable(), pick, bytes);
  CheckPicked(device::DeviceSettingsTable(), pick, bytes);
  CheckPicked(SetupSettingsTable(), pick, bytes);
  return 0;
}
