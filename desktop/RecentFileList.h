#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace vantrel::registry {
class Registry;
}  // namespace vantrel::registry

namespace vantrel::desktop {

// The files opened or saved last, newest first, kept in the per-user hive
// under "Local AppWizard-Generated Applications\Ormelda" as the old framework
// kept them ("Recent File List", values "File1" to "File4").
class RecentFileList {
 public:
  static constexpr std::size_t kSize = 4;

  void Read(registry::Registry& registry);
  // Replaces the stored list; false when it cannot be stored.
  bool Write(registry::Registry& registry) const;

  // Puts a file at the top, removing an older entry of the same file.
  void Add(const std::filesystem::path& file);
  void Remove(std::size_t index);

  const std::vector<std::filesystem::path>& Files() const { return files_; }

 private:
  std::vector<std::filesystem::path> files_;
};

// The key below the per-user hive that holds the list.
inline constexpr const char* kRecentFileListKey =
    "Software\\Local AppWizard-Generated Applications\\Ormelda\\Recent File List";

}  // namespace vantrel::desktop
