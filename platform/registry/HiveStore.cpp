#include "platform/registry/HiveStore.h"

#include <unistd.h>

#include <ctime>
#include <system_error>

#include "platform/file/FileIO.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveWriter.h"

namespace vantrel::registry {

namespace fs = std::filesystem;

namespace {

std::string TimeSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "unknown-time";
  if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Keeps the bytes of a corrupt file under a name no earlier copy holds.
bool CopyAside(const fs::path& file, std::string_view bytes, std::string* error) {
  fs::path copy = file;
  copy += ".corrupt";
  std::error_code result = file::CreateExclusive(copy, bytes);
  const std::string stamped = copy.string() + "-" + TimeSuffix();
  for (int attempt = 1; result == std::errc::file_exists && attempt < 1000; ++attempt) {
    copy = attempt == 1 ? stamped : stamped + "-" + std::to_string(attempt);
    result = file::CreateExclusive(copy, bytes);
  }
  if (result && error) {
    *error =
        "cannot keep a copy of the corrupt file \"" + file.string() + "\": " + result.message();
  }
  return !result;
}

}  // namespace

std::optional<LoadedHive> LoadHive(const fs::path& file, Hive hive) {
  // Settings are saved only when a program ends: one that was killed then
  // left its temporary, and this start is the first chance to remove it.
  file::RemoveStaleTemporaries(file);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return LoadedHive{};
  // Anything but a plain file (a folder, a pipe that would block) is unreadable.
  if (ec || status.type() != fs::file_type::regular) return std::nullopt;

  std::optional<std::string> bytes = file::ReadFile(file);
  if (!bytes) return std::nullopt;
  LoadedHive loaded;
  if (auto keys = ParseHive(*bytes, hive)) {
    loaded.keys = std::move(*keys);
  } else {
    loaded.corruptBytes = std::move(*bytes);
  }
  return loaded;
}

bool SaveHive(const fs::path& file, Hive hive, const LoadedHive& loaded,
              const std::vector<HiveKey>& keys, std::string* error) {
  if (loaded.corruptBytes && !CopyAside(file, *loaded.corruptBytes, error)) return false;
  return file::WriteFileAtomically(file, FormatHive(keys, hive), error);
}

bool CanReplace(const fs::path& file) {
  // The file is replaced through its folder, so the folder must take a new
  // entry even when the file itself is writable. A link is replaced where it
  // points.
  const fs::path target = file::ResolveLink(file);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  return ::access(target.c_str(), F_OK) != 0 || ::access(target.c_str(), W_OK) == 0;
}

}  // namespace vantrel::registry
