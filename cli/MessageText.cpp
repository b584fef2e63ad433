/*
 * Makes text fit for a terminal message by repairing it to valid UTF-8 and then replacing control
 * characters one code point at a time. The repair must come first, since the walk relies on
 * well-formed sequences.
 */
#include "cli/MessageText.h"

#include <cstdio>

#include "cli/Utf8.h"

namespace vantrel::cli {

namespace {

std::string Escape(char32_t control) {
  switch (control) {
    case U'\t':
      return "\\t";
    case U'\n':
      return "\\n";
    case U'\r':
      return "\\r";
    default:
      break;
  }
  // Room for any value the type holds, so nothing is ever cut off.
  char escape[sizeof "\\uffffffff"];
  // DEL becomes \x7f in two digits; controls from U+0080 up take four.
  if (control < 0x80) {
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(control));
  } else {
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(control));
  }
  return escape;
}

// The upper range takes two bytes each in UTF-8, so a test of single bytes would miss it.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string ShownText(std::string_view bytes) {
  const std::string valid = ValidUtf8(bytes);
  std::string text;
  text.reserve(valid.size());
  std::size_t pos = 0;
  while (pos < valid.size()) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(valid, pos);
    if (IsControl(cp)) {
      text += Escape(cp);
    } else {
      // NextCodePoint has moved `pos` past the character, so start to pos spans exactly its bytes.
      text.append(valid, start, pos - start);
    }
  }
  return text;
}

}  // namespace vantrel::cli
