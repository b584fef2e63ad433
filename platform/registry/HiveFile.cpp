/*
 * Holds the rules for names and text that hive reading, writing and lookup share. SameName defines
 * when two names are equal, and FindKey and FindValue apply it in a linear search, returning
 * pointers into the caller's vectors. IsUtf8 is the base of both validity checks, which keep names
 * out of a hive that its text form could not give back.
 */
#include "platform/registry/HiveFile.h"

namespace vantrel::registry {

namespace {

// Folds A to Z alone, whatever the locale, so the bytes of other UTF-8 letters are compared
// exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string_view HiveName(Hive hive) {
  return hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// The first match wins. The pointer refers to an element of `keys` and is lost once the vector
// grows.
HiveKey* FindKey(std::vector<HiveKey>& keys, std::string_view path) {
  for (HiveKey& key : keys) {
    if (SameName(key.path, path)) return &key;
  }
  return nullptr;
}

HiveValue* FindValue(HiveKey& key, std::string_view name) {
  for (HiveValue& value : key.values) {
    if (SameName(value.name, name)) return &value;
  }
  return nullptr;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      // What is left are stray continuation bytes, 0xC0 and 0xC1, which could only start overlong
      // forms, and 0xF5 and up, which lie past U+10FFFF.
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool IsValidKeyPath(std::string_view path) {
  if (path.empty()) return true;
  if (!IsUtf8(path)) return false;
  std::size_t componentLength = 0;
  for (char c : path) {
    if (IsControl(static_cast<unsigned char>(c))) return false;
    if (c == '\\') {
      // No bytes since the last '\' means a leading or doubled separator; the return after the
      // loop refuses a trailing one in the same way.
      if (componentLength == 0) return false;
      componentLength = 0;
    } else {
      ++componentLength;
    }
  }
  return componentLength > 0;
}

bool IsValidValueName(std::string_view name) { return !name.empty() && IsUtf8(name); }

}  // namespace vantrel::registry
