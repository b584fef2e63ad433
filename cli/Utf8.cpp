/*
 * Copies well-formed sequences unchanged and puts U+FFFD in place of each bad byte.
 */
#include "cli/Utf8.h"

namespace vantrel::cli {

std::string ValidUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(bytes, pos);
    // A bad byte is reported as U+FFFD with a step of one byte. A real U+FFFD in the input is
    // three bytes long, so it takes the other branch and is copied.
    if (cp == 0xFFFD && pos == start + 1) {
      text += "\xEF\xBF\xBD";
    } else {
      text.append(bytes.substr(start, pos - start));
    }
  }
  return text;
}

}  // namespace vantrel::cli
