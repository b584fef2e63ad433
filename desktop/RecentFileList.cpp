#include "desktop/RecentFileList.h"

#include <algorithm>
#include <string>

#include "platform/registry/Registry.h"

namespace vantrel::desktop {
namespace {

std::string ValueName(std::size_t index) { return "File" + std::to_string(index + 1); }

// Two names of one file are one entry; a file that no longer exists compares by name.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::absolute(a, error).lexically_normal() ==
         std::filesystem::absolute(b, error).lexically_normal();
}

}  // namespace

void RecentFileList::Read(registry::Registry& registry) {
  files_.clear();
  const auto key = registry.OpenKey(registry::Hive::CurrentUser, kRecentFileListKey);
  if (!key) return;
  for (std::size_t i = 0; i < kSize; ++i) {
    const std::optional<std::string> file = key->QueryString(ValueName(i));
    if (file && !file->empty()) files_.emplace_back(*file);
  }
}

bool RecentFileList::Write(registry::Registry& registry) const {
  const auto key = registry.CreateKey(registry::Hive::CurrentUser, kRecentFileListKey);
  if (!key) return false;
  bool stored = true;
  for (std::size_t i = 0; i < kSize; ++i) {
    if (i < files_.size())
      stored = key->SetString(ValueName(i), files_[i].string()) && stored;
    else if (key->QueryString(ValueName(i)))
      stored = key->DeleteValue(ValueName(i)) && stored;
  }
  return stored;
}

void RecentFileList::Add(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error).lexically_normal();
  if (error) absolute = file;
  std::erase_if(files_, [&](const std::filesystem::path& old) { return SameFile(old, absolute); });
  files_.insert(files_.begin(), absolute);
  if (files_.size() > kSize) files_.resize(kSize);
}

void RecentFileList::Remove(std::size_t index) {
  if (index < files_.size()) files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace vantrel::desktop
