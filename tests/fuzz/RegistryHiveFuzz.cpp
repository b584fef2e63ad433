// Feeds arbitrary bytes to the hive file reader and checks the promises the
// store builds on: nothing crashes, a file either parses or is reported
// corrupt with a one-line reason, and what the writer writes reads back as
// the same keys and values, byte for byte on the second round. The same bytes
// as a settings file: a stored value is either usable, absent, or has a
// one-line reason why not, and only a usable one reads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveWriter.h"
#include "platform/registry/Registry.h"

namespace {

using vantrel::registry::Hive;

using vantrel::fuzz::Check;

void CheckHive(std::string_view bytes, Hive hive) {
  using namespace vantrel::registry;

  std::string error;
  const auto keys = ParseHive(bytes, hive, &error);
  if (!keys) {
    Check(error.starts_with("line ") && error.find('\n') == std::string::npos,
          "a corrupt file gets a one-line reason with its line");
    return;
  }
  for (const HiveKey& key : *keys) {
    Check(IsValidKeyPath(key.path), "key paths are valid");
    for (const HiveValue& value : key.values) {
      Check(IsValidValueName(value.name), "value names are valid");
      Check(value.kind != ValueKind::String || IsUtf8(value.data), "texts are UTF-8");
    }
  }

  const std::string written = FormatHive(*keys, hive);
  Check(IsUtf8(written), "the written file is UTF-8");
  const auto reread = ParseHive(written, hive, &error);
  Check(reread.has_value(), "the written file parses");
  Check(*reread == *keys, "the written file holds the same keys and values");
  Check(FormatHive(*reread, hive) == written, "writing again gives the same file");
}

void CheckStoredValue(std::string_view bytes) {
  using namespace vantrel::registry;
  const std::filesystem::path& folder = vantrel::fuzz::Folder();
  vantrel::test::TempDir::WriteFile(folder / "HKEY_LOCAL_MACHINE.reg", bytes);

  FileRegistry registry(folder);
  constexpr std::string_view kKey = "S\\K";
  const std::optional<std::string> problem =
      registry.ValueProblem(Hive::LocalMachine, kKey, "Params", 4);
  const auto key = registry.OpenKey(Hive::LocalMachine, kKey);
  std::uint8_t buffer[4];
  const bool reads = key && key->QueryBinary("Params", buffer);
  if (problem) {
    Check(!problem->empty() && problem->find('\n') == std::string::npos, "a one-line reason");
    Check(!reads, "a value with a problem does not read");
  } else if (!reads) {
    Check(!key || (!key->QueryBinary("Params") && !key->QueryString("Params")),
          "a value without a problem reads, or is not there");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckHive(bytes, Hive::LocalMachine);
  CheckHive(bytes, Hive::CurrentUser);
  CheckStoredValue(bytes);
  return 0;
}
