/*
 * Turns a UTF-16 device path into a list of UTF-8 names, or refuses it with a code and a message.
 * Checks on the whole path run first, then it is split at the separators and each name is checked.
 * The platform folder is compared last, once empty and "." names are dropped, so "\.\" or doubled
 * separators in front cannot hide it.
 */
#include "platform/link/DevicePath.h"

#include <algorithm>

#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::link {
namespace {

// Counted in UTF-16 units, so a surrogate pair takes two.
constexpr std::size_t kMaxPath = 259;       // characters, without the terminator
constexpr std::size_t kMaxNameBytes = 255;  // per name, as the host allows

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsForbidden(char16_t c) {
  return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' ||
         c == u'*';
}

// D83D DE00 is a pair and passes; D83D at the end, or DE00 without a high half before it, does
// not.
bool HasUnpairedSurrogate(std::u16string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return true;
      ++i;
    } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::optional<DevicePath> Refuse(PathProblem& problem, std::uint32_t code, std::string message) {
  problem = {code, std::move(message)};
  return std::nullopt;
}

}  // namespace

std::optional<DevicePath> ParseDevicePath(std::u16string_view path, PathProblem& problem) {
  using namespace store::error;
  if (path.empty() || !IsSeparator(path.front()))
    return Refuse(problem, kInvalidName, "a device path must start with \\");
  if (path.size() > kMaxPath)
    return Refuse(problem, kFilenameTooLong, "the device path is longer than 259 characters");
  if (std::any_of(path.begin(), path.end(), IsForbidden))
    return Refuse(problem, kInvalidName, "the device path holds a character names cannot hold");
  if (HasUnpairedSurrogate(path))
    return Refuse(problem, kInvalidName, "the device path holds an unpaired surrogate");

  DevicePath parsed;
  std::size_t start = 0;
  // For "\a\b" the names are "", "a" and "b"; the last one sets start to 5, past the size of 4,
  // which ends the loop.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::u16string_view name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == u".") continue;
    // This also refuses "..", "..." and the like.
    if (name.back() == u'.' || name.back() == u' ')
      return Refuse(problem, kInvalidName, "a device name may not end in a dot or a space");
    std::string utf8 = text::Utf16ToUtf8Lossy(name);
    // The limit is in UTF-8 bytes: 86 characters of three bytes each make 258 and are refused,
    // though the path itself is short enough.
    if (utf8.size() > kMaxNameBytes)
      return Refuse(problem, kFilenameTooLong, "a device name is longer than 255 bytes");
    parsed.components.push_back(std::move(utf8));
  }
  if (parsed.components.empty())
    return Refuse(problem, kInvalidName, "the device path names no file");
  // Only the first name is compared, ignoring ASCII case; the same name deeper in the path is
  // accepted.
  if (EqualsAsciiNoCase(parsed.components.front(), kPlatformFolder))
    return Refuse(problem, kAccessDenied, "the device path leads into the platform's own folder");
  return parsed;
}

}  // namespace vantrel::link
