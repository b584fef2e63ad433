// Writes the text form described in HiveFile.h, wrapped as such files usually
// are so they stay readable in an editor.

#include "platform/registry/HiveWriter.h"

#include <cstdio>

namespace vantrel::registry {

namespace {

// A hex line takes "xx," while it stays within this width with its '\'.
constexpr std::size_t kLineWidth = 80;

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20 || u == 0x7F) {
      // A raw line end would split the line; all controls go the same way.
      out += "\\x";
      out.push_back(kHexDigits[u >> 4]);
      out.push_back(kHexDigits[u & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

std::string Hex8(std::uint32_t number) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(number));
  return digits;
}

// `out` holds the line so far from `lineStart`.
void AppendHexList(std::string& out, std::size_t lineStart, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (out.size() - lineStart + 4 > kLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
    const auto u = static_cast<unsigned char>(bytes[i]);
    out.push_back(kHexDigits[u >> 4]);
    out.push_back(kHexDigits[u & 0xF]);
    if (i + 1 < bytes.size()) out.push_back(',');
  }
}

void AppendValue(std::string& out, const HiveValue& value) {
  const std::size_t lineStart = out.size();
  AppendQuoted(out, value.name);
  out.push_back('=');
  switch (value.kind) {
    case ValueKind::String:
      AppendQuoted(out, value.data);
      break;
    case ValueKind::Dword:
      out += "dword:" + Hex8(value.number);
      break;
    case ValueKind::Binary:
      out += "hex:";
      AppendHexList(out, lineStart, value.data);
      break;
    case ValueKind::OtherHex: {
      char type[16];
      std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.number));
      out += type;
      AppendHexList(out, lineStart, value.data);
      break;
    }
  }
  out.push_back('\n');
}

}  // namespace

std::string FormatHive(const std::vector<HiveKey>& keys, Hive hive) {
  std::string out = "REGEDIT4\n\n";
  for (const HiveKey& key : keys) {
    out.push_back('[');
    out += HiveName(hive);
    if (!key.path.empty()) {
      out.push_back('\\');
      out += key.path;
    }
    out += "]\n";
    for (const HiveValue& value : key.values) AppendValue(out, value);
    out.push_back('\n');
  }
  return out;
}

}  // namespace vantrel::registry
