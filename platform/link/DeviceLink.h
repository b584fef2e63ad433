#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry/Registry.h"
#include "platform/store/ObjectStore.h"

namespace vantrel::link {

// Processor architecture codes of the system information.
inline constexpr std::uint16_t kProcessorIntel = 0;
inline constexpr std::uint16_t kProcessorMips = 1;
inline constexpr std::uint16_t kProcessorAlpha = 2;
inline constexpr std::uint16_t kProcessorPpc = 3;
inline constexpr std::uint16_t kProcessorArm = 5;
inline constexpr std::uint16_t kProcessorUnknown = 0xFFFF;

struct SystemInfo {
  std::uint16_t processorArchitecture = kProcessorUnknown;
};

using FileHandle = std::int32_t;
inline constexpr FileHandle kInvalidFile = -1;

// The desktop's link to a device. Every call but Connect needs a connection
// and fails with kDeviceNotConnected without one. Calls report failure by their
// result and leave a code for LastError() (the codes of store::error); every
// call sets it, to 0 on success, store calls made through Store() included.
//
// Device paths are backslash-separated and absolute ("\Windows\x.lnk"); "/"
// separates too. A path with "..", NUL, a drive or other characters that device
// names cannot hold, a step through a symbolic link, or one into ROOT/.device
// is refused (kInvalidName or kAccessDenied), so no path leaves the root.
// The platform's own files in ROOT/.device are reached the same way: a link
// among them is refused with kAccessDenied and a message naming it.
// Names are case-sensitive. One link object serves one thread.
class DeviceLink {
 public:
  virtual ~DeviceLink() = default;

  // Waits until the device root is there and whole (a folder whose platform
  // folder holds the system information) and no other link is connected to
  // it, up to the connect timeout; false when it does not appear (kTimeout)
  // or stays busy (kSharingViolation), at once (kAccessDenied) when one of
  // the platform's own names in it is a link. True when connected.
  virtual bool Connect() = 0;
  // Ends the link: closes open files, commits and closes the store. Idempotent.
  virtual void Disconnect() = 0;
  virtual bool IsConnected() const = 0;

  // The device's system information; false when it is missing or malformed
  // (info then holds kProcessorUnknown).
  virtual bool GetSystemInfo(SystemInfo& info) = 0;

  // Creates a device file for writing, replacing an existing one (its folder
  // must exist); no other handle of this link may have it open.
  virtual FileHandle CreateFile(std::u16string_view devicePath) = 0;
  // Writes bytes at the end of what was written; `written` gets the count.
  virtual bool WriteFile(FileHandle file, std::span<const std::uint8_t> bytes,
                         std::uint32_t* written) = 0;
  // Closes the file, flushing it to disk; false when that fails.
  virtual bool CloseFile(FileHandle file) = 0;

  // Creates a shortcut file naming `target`; false (kFileExists) when a file of
  // that name exists. The target may not hold NUL, line breaks or '"'.
  virtual bool CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target) = 0;
  // The shortcut's target enclosed in double quotation marks; nullopt when it
  // cannot be read or needs `bufferChars` characters or more (with its
  // terminator it would not fit the caller's buffer: kInsufficientBuffer).
  virtual std::optional<std::u16string> ShortcutTarget(std::u16string_view shortcutPath,
                                                       std::size_t bufferChars = 255) = 0;

  // The device registry (hive files in ROOT/.device/registry); nullptr when
  // not connected.
  virtual registry::Registry* Registry() = 0;

  // The device's object store, opened (and created when missing) at the first
  // call after Connect; nullptr when not connected or it cannot be opened.
  virtual store::ObjectStore* Store() = 0;

  virtual std::uint32_t LastError() const = 0;
  virtual std::string LastErrorMessage() const = 0;

  // The description of the latest failed call since ForgetFailures(), kept
  // through the successful calls after it (a failed write, then the closing
  // of what was open); empty when nothing failed. It tells people why a step
  // of the setup failed.
  virtual std::string FailureReason() const { return LastErrorMessage(); }
  virtual void ForgetFailures() {}
};

}  // namespace vantrel::link
