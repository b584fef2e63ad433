/*
 * Writes text as a quoted JSON string in a single pass, copying stretches of plain bytes whole and
 * stopping just at bytes that need an escape. The bytes are not checked, so the caller must supply
 * valid UTF-8.
 */
#include "cli/JsonText.h"

namespace vantrel::cli {
namespace {

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count as
// control characters.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!NeedsEscape(utf8[i])) continue;
    out.append(utf8, run, i - run);
    AppendEscaped(out, utf8[i]);
    run = i + 1;
  }
  out.append(utf8, run, utf8.size() - run);
  out += '"';
}

}  // namespace vantrel::cli
