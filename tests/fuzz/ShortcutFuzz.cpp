// Feeds arbitrary bytes to the reader of a device shortcut (Ormelda.lnk), as
// a device root may hold them, and checks what the setup's shortcut step
// builds on: a read target fits the caller's buffer or is refused with a
// reason, and a target the platform writes reads back as written.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/file/UniqueFd.h"
#include "platform/link/RootFolder.h"
#include "platform/link/ShortcutFile.h"
#include "platform/text/Cp932.h"

using vantrel::fuzz::Check;
namespace dev = vantrel::link;

namespace {

constexpr std::size_t kBufferChars = 256;

int FolderFd() {
  static const vantrel::file::UniqueFd folder(
      ::open(vantrel::fuzz::Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  Check(folder.valid(), "the folder opens");
  return folder.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vantrel::test::TempDir::WriteFile(vantrel::fuzz::Folder() / "read.lnk", bytes);
  dev::PathProblem problem;
  const auto target = dev::ReadShortcut(FolderFd(), "read.lnk", kBufferChars, problem);
  if (target)
    Check(target->size() < kBufferChars, "a target fits the buffer");
  else
    Check(!problem.message.empty() && problem.code != 0, "a refusal has a code and a reason");

  // The same bytes as a target to write.
  const std::optional<std::u16string> wanted = vantrel::text::Utf8ToUtf16(bytes);
  if (!wanted || wanted->size() + 2 >= kBufferChars) return 0;
  ::unlinkat(FolderFd(), "write.lnk", 0);
  dev::PathProblem writeProblem;
  if (!dev::WriteShortcut(FolderFd(), "write.lnk", *wanted, writeProblem)) {
    Check(!writeProblem.message.empty(), "a refused target has a reason");
    return 0;
  }
  const auto back = dev::ReadShortcut(FolderFd(), "write.lnk", kBufferChars, problem);
  Check(back && *back == u"\"" + *wanted + u"\"", "a written shortcut reads back");
  return 0;
}
