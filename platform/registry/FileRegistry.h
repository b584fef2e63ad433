#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/Registry.h"

namespace vantrel::registry {

// The registry kept as one REGEDIT4-style text file per hive in a folder
// ("HKEY_LOCAL_MACHINE.reg", "HKEY_CURRENT_USER.reg"), readable and editable by
// hand. Every change replaces the hive file atomically. A hive file that
// cannot be parsed reads as empty and is copied aside before it is first
// replaced, so nothing is lost.
class FileRegistry : public Registry {
 public:
  explicit FileRegistry(std::filesystem::path folder);

  // $VANTREL_CONFIG_DIR, else $XDG_CONFIG_HOME/Vantrel, else ~/.config/Vantrel.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path HiveFile(Hive hive) const;

  std::unique_ptr<RegistryKey> OpenKey(Hive hive, std::string_view path) override;
  std::unique_ptr<RegistryKey> CreateKey(Hive hive, std::string_view path) override;

  // Why a stored binary value of `size` bytes cannot be read, in one line: the
  // hive file cannot be read or is damaged, or the value has another type or
  // size. Nullopt when it can be read, and when it is simply not there (no
  // file, key or value), which is no fault: the caller's default applies.
  std::optional<std::string> ValueProblem(Hive hive, std::string_view path, std::string_view name,
                                          std::size_t size) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace vantrel::registry
