#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::link {

// A device path checked for the root: its folder and file names in UTF-8,
// none of them empty, ".", ".." or holding a separator, so joined under the
// root they cannot leave it.
struct DevicePath {
  std::vector<std::string> components;
};

struct PathProblem {
  std::uint32_t code = 0;  // a store::error code
  std::string message;
};

// The device path as names under the root, or the reason it is refused:
// relative paths, "..", NUL and control characters, the characters device
// names cannot hold (< > : " | ? * — a drive letter among them), names ending
// in a dot or a space (the device would read them as another name), an
// unpaired surrogate, names over 255 bytes, paths over 259 characters, and
// anything inside the platform's own folder.
std::optional<DevicePath> ParseDevicePath(std::u16string_view path, PathProblem& problem);

// The name of the folder in the root that the platform keeps for itself.
inline constexpr std::string_view kPlatformFolder = ".device";

}  // namespace vantrel::link
