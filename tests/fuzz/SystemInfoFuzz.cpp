// Feeds arbitrary bytes to the reader of a device's system.txt, as a device
// root edited by hand may hold them, and checks what the setup's processor
// check builds on: a text is either a processor code or one line of reason,
// and what the platform writes for a code reads back as that code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/link/SystemInfoFile.h"

using vantrel::fuzz::Check;
namespace dev = vantrel::link;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<std::uint16_t> code = dev::ParseSystemInfo(text, error);
  if (!code) {
    Check(!error.empty(), "a refusal has a reason");
    return 0;
  }
  std::string again;
  Check(dev::ParseSystemInfo(dev::FormatSystemInfo(*code), again) == code, "round trip");
  return 0;
}
