#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/link/DeviceLink.h"
#include "platform/link/DevicePath.h"
#include "platform/link/RootFolder.h"
#include "platform/registry/FileRegistry.h"
#include "platform/store/CallStatus.h"

namespace vantrel::link {

struct LinkOptions {
  std::filesystem::path root;
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds pollInterval{100};
  store::StoreOptions store;
};

// The link over a device root directory.
std::unique_ptr<DeviceLink> MakeDirectoryLink(LinkOptions options);

// The link over a device root directory. The root is opened once when the
// link connects and every device path is resolved from that folder, one name
// at a time, so renaming or replacing the root's path later changes nothing.
class DirectoryLink final : public DeviceLink {
 public:
  explicit DirectoryLink(LinkOptions options);
  ~DirectoryLink() override;

  bool Connect() override;
  void Disconnect() override;
  bool IsConnected() const override { return root_.valid(); }
  bool GetSystemInfo(SystemInfo& info) override;
  FileHandle CreateFile(std::u16string_view devicePath) override;
  bool WriteFile(FileHandle file, std::span<const std::uint8_t> bytes,
                 std::uint32_t* written) override;
  bool CloseFile(FileHandle file) override;
  bool CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target) override;
  std::optional<std::u16string> ShortcutTarget(std::u16string_view shortcutPath,
                                               std::size_t bufferChars) override;
  registry::Registry* Registry() override;
  store::ObjectStore* Store() override;
  std::uint32_t LastError() const override { return status_.Code(); }
  std::string LastErrorMessage() const override { return status_.Message(); }
  std::string FailureReason() const override { return status_.Failure(); }
  void ForgetFailures() override { status_.ForgetFailure(); }

 private:
  struct OpenFile {
    UniqueFd fd;
    std::pair<dev_t, ino_t> identity;
  };

  bool Succeed() { return status_.Succeed(); }
  bool Fail(std::uint32_t code, std::string message) {
    return status_.Fail(code, std::move(message));
  }
  bool Fail(const PathProblem& problem) { return Fail(problem.code, problem.message); }
  bool RequireConnection();
  // Refuses a root whose platform files lead outside it (links).
  bool CheckRoot();
  // The folder holding the path's last name, and that name; nullopt on failure.
  std::optional<std::pair<UniqueFd, std::string>> Resolve(std::u16string_view devicePath);

  LinkOptions options_;
  UniqueFd root_;  // locked while connected (LockDevice)
  std::map<FileHandle, OpenFile> files_;
  FileHandle nextFile_ = 1;
  std::unique_ptr<registry::FileRegistry> registry_;
  std::unique_ptr<store::ObjectStore> store_;
  store::CallStatus status_;
};

}  // namespace vantrel::link
