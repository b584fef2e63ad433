// Feeds arbitrary UTF-16 text (two bytes a unit, little-endian) to the device
// path check, which every file and shortcut call of the link goes through,
// and checks its promise: an accepted path is a list of plain names that,
// joined under the device root, cannot leave it or reach the platform's own
// folder; a refused one has a code and a reason.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/link/DevicePath.h"

using vantrel::fuzz::Check;
namespace dev = vantrel::link;

namespace {

bool IsPlatformFolder(const std::string& name) {
  if (name.size() != dev::kPlatformFolder.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
    if (c != dev::kPlatformFolder[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string path;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    path.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  dev::PathProblem problem;
  const std::optional<dev::DevicePath> parsed = dev::ParseDevicePath(path, problem);
  if (!parsed) {
    Check(problem.code != 0 && !problem.message.empty(), "a refusal has a code and a reason");
    return 0;
  }
  Check(!parsed->components.empty(), "a path names something");
  Check(!IsPlatformFolder(parsed->components.front()), "the platform's folder is out of reach");
  for (const std::string& name : parsed->components) {
    Check(!name.empty() && name != "." && name != "..", "a plain name");
    Check(name.size() <= 255, "a name of at most 255 bytes");
    for (const char c : name)
      Check(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20,
            "no separator or control");
  }
  return 0;
}
