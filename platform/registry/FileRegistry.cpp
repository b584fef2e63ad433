#include "platform/registry/FileRegistry.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <system_error>

#include "platform/message/FailureLog.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveStore.h"

namespace vantrel::registry {

namespace fs = std::filesystem;

namespace {

// Saves the hive; the reason of a failure, which callers can only report
// as a failed call, is logged.
bool Save(const fs::path& file, Hive hive, const LoadedHive& loaded,
          const std::vector<HiveKey>& keys) {
  std::string error;
  if (SaveHive(file, hive, loaded, keys, &error)) return true;
  LogFailure(error);
  return false;
}

// An open key is a hive file and a path; every call reads the file afresh,
// so it sees what other programs wrote since. A key deleted by someone else
// meanwhile is created again by the next change.
class FileRegistryKey : public RegistryKey {
 public:
  FileRegistryKey(fs::path file, Hive hive, std::string path)
      : file_(std::move(file)), hive_(hive), path_(std::move(path)) {}

  // The stored size must equal the buffer's exactly: a value of 12 bytes does not fill a buffer of
  // 16. The buffer is left untouched whenever the result is false.
  bool QueryBinary(std::string_view name, std::span<std::uint8_t> buffer) override {
    const std::optional<HiveValue> value = Find(name, ValueKind::Binary);
    if (!value || value->data.size() != buffer.size()) return false;
    std::copy(value->data.begin(), value->data.end(), buffer.begin());
    return true;
  }

  std::optional<std::vector<std::uint8_t>> QueryBinary(std::string_view name) override {
    const std::optional<HiveValue> value = Find(name, ValueKind::Binary);
    if (!value) return std::nullopt;
    return std::vector<std::uint8_t>(value->data.begin(), value->data.end());
  }

  std::optional<std::string> QueryString(std::string_view name) override {
    std::optional<HiveValue> value = Find(name, ValueKind::String);
    if (!value) return std::nullopt;
    return std::move(value->data);
  }

  bool SetBinary(std::string_view name, std::span<const std::uint8_t> bytes) override {
    return Set(name, ValueKind::Binary, std::string(bytes.begin(), bytes.end()));
  }

  bool SetString(std::string_view name, std::string_view utf8) override {
    // The parser rejects a whole file over one text that is not UTF-8, so such a text must not get
    // into the hive.
    if (!IsUtf8(utf8)) return false;
    return Set(name, ValueKind::String, std::string(utf8));
  }

  bool DeleteValue(std::string_view name) override {
    return Change([&](HiveKey& key) {
      const auto found = std::find_if(key.values.begin(), key.values.end(),
                                      [&](const HiveValue& v) { return SameName(v.name, name); });
      // Returning false makes Change skip the save, and deleting a value that does not exist is
      // reported as a failure.
      if (found == key.values.end()) return false;
      key.values.erase(found);
      return true;
    });
  }

 private:
  // A value of another kind counts as missing, so asking for a string under a binary value's name
  // gives nullopt. The value can be moved out because the loaded hive is a local copy that ends
  // with this call.
  std::optional<HiveValue> Find(std::string_view name, ValueKind kind) {
    std::optional<LoadedHive> loaded = LoadHive(file_, hive_);
    if (!loaded) return std::nullopt;
    HiveKey* key = FindKey(loaded->keys, path_);
    HiveValue* value = key ? FindValue(*key, name) : nullptr;
    if (!value || value->kind != kind) return std::nullopt;
    return std::move(*value);
  }

  bool Set(std::string_view name, ValueKind kind, std::string data) {
    // The parser treats an empty name as corruption of the whole file, so it is stopped before
    // anything is written.
    if (!IsValidValueName(name)) return false;
    return Change([&](HiveKey& key) {
      HiveValue* value = FindValue(key, name);
      // Only a new value takes the caller's spelling of the name; an existing one keeps its own
      // and its place in the key.
      if (!value) value = &key.values.emplace_back(HiveValue{std::string(name), kind, {}, 0});
      value->kind = kind;
      // Moving out of the captured `data` is fine because Change runs the edit at most once.
      value->data = std::move(data);
      // The value may have been a dword or hex(N) before, and its old number must not stay behind
      // in a string or binary value.
      value->number = 0;
      return true;
    });
  }

  // Reads the hive, applies `edit` to this key and writes the hive back;
  // nothing is written when `edit` returns false.
  bool Change(const std::function<bool(HiveKey&)>& edit) {
    std::optional<LoadedHive> loaded = LoadHive(file_, hive_);
    if (!loaded) return false;
    // The edit works on a copy because Save takes both the hive as it was loaded and the new keys.
    std::vector<HiveKey> keys = loaded->keys;
    HiveKey* key = FindKey(keys, path_);
    // The pointer stays valid during the edit because no further key is added to `keys`. If the
    // edit then returns false, the new key is dropped along with the copy.
    if (!key) key = &keys.emplace_back(HiveKey{path_, {}});
    if (!edit(*key)) return false;
    return Save(file_, hive_, *loaded, keys);
  }

  fs::path file_;
  Hive hive_;
  std::string path_;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path HomeFolder() {
  if (std::string home = Environment("HOME"); !home.empty()) return home;
  // Without $HOME (a service, say) the account's home folder still applies.
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* result = nullptr;
  // getpwuid_r returns 0 even when the account has no entry, and then leaves `result` null, so
  // both are tested. The entry's strings live in `buffer`; the returned path takes its own copy
  // before the buffer goes.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
      result->pw_dir && *result->pw_dir) {
    return result->pw_dir;
  }
  return {};
}

}  // namespace

FileRegistry::FileRegistry(fs::path folder) : folder_(std::move(folder)) {}

// The first source that applies wins: $VANTREL_CONFIG_DIR is taken as it stands, while the other
// two get "Vantrel" appended. With XDG_CONFIG_HOME=/data/cfg and the first unset, the folder is
// /data/cfg/Vantrel.
fs::path FileRegistry::DefaultFolder() {
  if (std::string folder = Environment("VANTREL_CONFIG_DIR"); !folder.empty()) return folder;
  // A relative $XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (fs::path config = Environment("XDG_CONFIG_HOME"); config.is_absolute()) {
    return config / "Vantrel";
  }
  return HomeFolder() / ".config" / "Vantrel";
}

fs::path FileRegistry::HiveFile(Hive hive) const {
  return folder_ / (std::string(HiveName(hive)) + ".reg");
}

// Creates neither folder nor file; an invalid path, a hive that fails to load and a missing key
// all give null. The new object gets the path as spelled in the file, which may differ from the
// caller's in letter case.
std::unique_ptr<RegistryKey> FileRegistry::OpenKey(Hive hive, std::string_view path) {
  if (!IsValidKeyPath(path)) return nullptr;
  std::optional<LoadedHive> loaded = LoadHive(HiveFile(hive), hive);
  if (!loaded) return nullptr;
  const HiveKey* key = FindKey(loaded->keys, path);
  if (!key) return nullptr;
  return std::make_unique<FileRegistryKey>(HiveFile(hive), hive, key->path);
}

std::unique_ptr<RegistryKey> FileRegistry::CreateKey(Hive hive, std::string_view path) {
  if (!IsValidKeyPath(path)) return nullptr;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The return value of create_directories is of no use here, as it is false for a folder that
  // already exists; the error code and this test decide.
  if (ec || !fs::is_directory(folder_, ec)) return nullptr;

  const fs::path file = HiveFile(hive);
  std::optional<LoadedHive> loaded = LoadHive(file, hive);
  // Going on with no keys after a failed load would save a hive holding nothing but the new key.
  if (!loaded) return nullptr;
  if (const HiveKey* key = FindKey(loaded->keys, path)) {
    // Nothing to write, yet the caller is about to write: a hive that cannot
    // be replaced fails here, as creating a key for writing would.
    if (!CanReplace(file)) return nullptr;
    return std::make_unique<FileRegistryKey>(file, hive, key->path);
  }
  std::vector<HiveKey> keys = loaded->keys;
  // Just the full path is stored, without entries for its parents: creating "A\B" adds one key of
  // that name.
  keys.push_back(HiveKey{std::string(path), {}});
  if (!Save(file, hive, *loaded, keys)) return nullptr;
  return std::make_unique<FileRegistryKey>(file, hive, std::string(path));
}

// Explains why a binary value of `size` bytes cannot be had: an unreadable or damaged file,
// another kind, or another size. A missing key or value is no problem and gives nullopt, the same
// as a value that fits.
std::optional<std::string> FileRegistry::ValueProblem(Hive hive, std::string_view path,
                                                      std::string_view name,
                                                      std::size_t size) const {
  const fs::path file = HiveFile(hive);
  std::optional<LoadedHive> loaded = LoadHive(file, hive);
  if (!loaded) return "the settings file " + file.string() + " cannot be read";
  if (loaded->corruptBytes) {
    std::string error;
    // Parsed again only to obtain the reason; the result itself is not used.
    ParseHive(*loaded->corruptBytes, hive, &error);
    return "the settings file " + file.string() + " is damaged (" + error + ")";
  }
  HiveKey* key = FindKey(loaded->keys, path);
  const HiveValue* value = key ? FindValue(*key, name) : nullptr;
  if (!value) return std::nullopt;
  const std::string quoted = "\"" + std::string(name) + "\" in " + file.string();
  if (value->kind != ValueKind::Binary) return quoted + " is not a binary value";
  if (value->data.size() != size)
    return quoted + " has " + std::to_string(value->data.size()) + " bytes, not " +
           std::to_string(size);
  return std::nullopt;
}

}  // namespace vantrel::registry
