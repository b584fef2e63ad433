#pragma once

#include "platform/registry/HiveFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::registry {

// One hive file on disk as the store last read it. The file is read afresh
// before every change, so edits made meanwhile by another program or by hand
// are kept.
struct LoadedHive {
  std::vector<HiveKey> keys;
  // The bytes of a file that could not be parsed; they are copied aside
  // before the file is first replaced.
  std::optional<std::string> corruptBytes;
};

// The hive in `file`: empty when the file is missing or corrupt, nullopt when
// it exists but cannot be read (a folder, a device, no permission).
std::optional<LoadedHive> LoadHive(const std::filesystem::path& file, Hive hive);

// Replaces `file` with `keys` atomically, after copying a corrupt file aside
// as "<file>.corrupt" (or "<file>.corrupt-<time>" when that exists already);
// an earlier copy is never overwritten. False when either step fails.
bool SaveHive(const std::filesystem::path& file, Hive hive, const LoadedHive& loaded,
              const std::vector<HiveKey>& keys, std::string* error = nullptr);

// Whether `file` could be replaced now: the file, when present, and its
// folder are writable.
bool CanReplace(const std::filesystem::path& file);

}  // namespace vantrel::registry
