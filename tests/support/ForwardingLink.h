/*
 * Gives tests a full DeviceLink to derive from, so that a test class writes just the overrides it
 * needs. The constructor makes a directory link from the options and owns it, and the calls and
 * their error reports come from that one object.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/link/DeviceLink.h"
#include "platform/link/DirectoryLink.h"

namespace vantrel::test {

// A device link that hands every call to a real one; tests derive from it and
// override the calls they want to fail or to watch.
class ForwardingLink : public link::DeviceLink {
 public:
  explicit ForwardingLink(link::LinkOptions options)
      : inner_(link::MakeDirectoryLink(std::move(options))) {}

  bool Connect() override { return inner_->Connect(); }
  void Disconnect() override { inner_->Disconnect(); }
  bool IsConnected() const override { return inner_->IsConnected(); }
  bool GetSystemInfo(link::SystemInfo& info) override { return inner_->GetSystemInfo(info); }
  link::FileHandle CreateFile(std::u16string_view devicePath) override {
    return inner_->CreateFile(devicePath);
  }
  bool WriteFile(link::FileHandle file, std::span<const std::uint8_t> bytes,
                 std::uint32_t* written) override {
    return inner_->WriteFile(file, bytes, written);
  }
  bool CloseFile(link::FileHandle file) override { return inner_->CloseFile(file); }
  bool CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target) override {
    return inner_->CreateShortcut(shortcutPath, target);
  }
  std::optional<std::u16string> ShortcutTarget(std::u16string_view shortcutPath,
                                               std::size_t bufferChars) override {
    return inner_->ShortcutTarget(shortcutPath, bufferChars);
  }
  registry::Registry* Registry() override { return inner_->Registry(); }
  // Calls on the returned store do not pass through this class. To fail or watch them, a derived
  // class overrides this method and hands out a wrapper.
  store::ObjectStore* Store() override { return inner_->Store(); }
  // An override that fails without calling the real link has to override this as well, or callers
  // read the real link's last code.
  std::uint32_t LastError() const override { return inner_->LastError(); }
  std::string LastErrorMessage() const override { return inner_->LastErrorMessage(); }
  std::string FailureReason() const override { return inner_->FailureReason(); }
  void ForgetFailures() override { inner_->ForgetFailures(); }

 protected:
  // Lets an override reach the real link directly, without running the derived class's overrides
  // again.
  link::DeviceLink& Inner() { return *inner_; }

 private:
  std::unique_ptr<link::DeviceLink> inner_;
};

}  // namespace vantrel::test
