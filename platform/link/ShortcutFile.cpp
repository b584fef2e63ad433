/*
 * Keeps a shortcut as a small file whose whole content is the target in double quotes, and reads
 * it back with those quotes still on. WriteShortcut checks the target, converts it to UTF-8 and
 * creates the file in one exclusive step. ReadShortcut checks what kind of file it opened, reads a
 * bounded number of bytes, drops line ends and converts to UTF-16. Both work relative to an open
 * folder descriptor and explain a failure through `problem`.
 */
#include "platform/link/ShortcutFile.h"

#include <cerrno>
#include <span>

#include "platform/file/FileIO.h"
#include "platform/link/RootFolder.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::link {
namespace {

// A shortcut file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxShortcutBytes = 4096;

}  // namespace

bool WriteShortcut(int folderFd, const std::string& name, std::u16string_view target,
                   PathProblem& problem) {
  // The format has no escapes: a '"' inside the target could not be told from the closing one in
  // the file.
  for (char16_t c : target) {
    if (c == u'\0' || c == u'\r' || c == u'\n' || c == u'"') {
      problem = {store::error::kInvalidParameter,
                 "a shortcut target may not hold NUL, line breaks or '\"'"};
      return false;
    }
  }
  const std::string contents = "\"" + text::Utf16ToUtf8Lossy(target) + "\"";

  // Complete or not at all, and never over an existing name.
  if (const std::error_code error = file::CreateExclusiveAt(folderFd, name, contents, 0644)) {
    problem = ProblemFromErrno(error.value(), "cannot create the shortcut \"" + name + "\"");
    return false;
  }
  return true;
}

std::optional<std::u16string> ReadShortcut(int folderFd, const std::string& name,
                                           std::size_t bufferChars, PathProblem& problem) {
  const std::string what = "cannot read the shortcut \"" + name + "\"";
  file::InputFile input = file::InputFile::OpenInFolder(folderFd, name);
  if (!input.IsOpen() && !input.WrongKind()) {
    problem = ProblemFromErrno(input.Error(), what);
    // ProblemFromErrno turns ENOENT into kPathNotFound, which fits a folder on the way; here the
    // folder is already open, so it is the file that is missing.
    if (input.Error() == ENOENT) problem.code = store::error::kFileNotFound;
    return std::nullopt;
  }
  // A second name (a hard link) could show a file from outside the root.
  if (input.WrongKind() || input.LinkCount() > 1) {
    problem = {store::error::kAccessDenied, what + ": not a plain file of the device"};
    return std::nullopt;
  }
  // One byte above the limit, so that a full buffer proves the file too large: 4096 bytes pass,
  // 4097 do not.
  std::string bytes(kMaxShortcutBytes + 1, '\0');
  std::size_t size = 0;
  // A single read may deliver less than was asked for, so reading goes on until the end of the
  // file (0) or a full buffer.
  while (size < bytes.size()) {
    const std::ptrdiff_t n = input.Read(std::span(bytes).subspan(size));
    if (n < 0) {
      problem = ProblemFromErrno(errno, what);
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kMaxShortcutBytes) {
    problem = {store::error::kInsufficientBuffer, what + ": too large for a shortcut"};
    return std::nullopt;
  }
  bytes.resize(size);
  // A hand-edited shortcut may end in a line break.
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  std::optional<std::u16string> target = text::Utf8ToUtf16(bytes);
  if (!target) {
    problem = {store::error::kFileCorrupt, what + ": not UTF-8 text"};
    return std::nullopt;
  }
  // A size equal to bufferChars is refused too, and the quotes count: with 260, a text of 259
  // UTF-16 units passes and one of 260 fails.
  if (target->size() >= bufferChars) {
    problem = {store::error::kInsufficientBuffer, what + ": the target needs more than " +
                                                      std::to_string(bufferChars) + " characters"};
    return std::nullopt;
  }
  return target;
}

}  // namespace vantrel::link
