#pragma once

/*
 The text form of one hive file, read and written by hand as well as by the
 programs. It is UTF-8 in the REGEDIT4 form:

   REGEDIT4

   [HKEY_LOCAL_MACHINE\SoftWare\Brennholt\Ormelda\2.01.000]
   "Params"=hex:00,00,a0,40,00,00,...,\
     00,00,80,3f
   "File1"="C:\\Data\\\"quoted\""
   "Count"=dword:0000001e

 Written: a "REGEDIT4" line, a blank line, then each key line followed by its
 values, one per line, and a blank line. Hex is lower case and long values
 wrap after a comma with a trailing '\', continuation lines indented by two
 spaces. In quoted names and strings '\' and '"' are escaped with '\', and
 control characters are written as \xHH. Lines end with LF.

 Also accepted on reading: CR LF line ends, a UTF-8 byte order mark, ';'
 comment lines, blank lines, leading and trailing spaces or tabs on a line,
 no final line end, upper-case hex and type words, spaces around '=' and the
 commas of a hex list, one trailing comma in a hex list, a raw tab in a
 quoted text, dword with 1 to 8 hex digits, hex(N): values of any other type
 (kept as they are), an empty file (no keys). A key given twice is merged; a
 value given twice keeps the last data at the place of the first.

 Anything else makes the whole file corrupt: a first line other than
 "REGEDIT4", bytes that are not UTF-8, a control character outside a comment
 (tab aside), a value line before any key line, a key line of another or an
 unknown hive or with an empty path component, an unterminated or badly
 escaped quoted text, an empty value name, bad hex, a continuation at the end
 of the file, or any other line. A corrupt file reads as empty.
*/

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Registry.h"

namespace vantrel::registry {

enum class ValueKind {
  String,    // "text"
  Binary,    // hex:
  Dword,     // dword:
  OtherHex,  // hex(N): of any other registry type, kept untouched
};

struct HiveValue {
  std::string name;  // UTF-8, as first written
  ValueKind kind = ValueKind::Binary;
  std::string data;          // String: UTF-8 text; Binary, OtherHex: the bytes
  std::uint32_t number = 0;  // Dword: the value; OtherHex: the N of hex(N)

  bool operator==(const HiveValue&) const = default;
};

struct HiveKey {
  std::string path;  // below the hive, '\' separated, as first written
  std::vector<HiveValue> values;

  bool operator==(const HiveKey&) const = default;
};

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::string_view HiveName(Hive hive);

// Names compare with ASCII letters folded; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b);
HiveKey* FindKey(std::vector<HiveKey>& keys, std::string_view path);
HiveValue* FindValue(HiveKey& key, std::string_view name);

bool IsUtf8(std::string_view text);
// A key path is empty (the hive itself) or non-empty components split by '\',
// UTF-8 without control characters.
bool IsValidKeyPath(std::string_view path);
// A value name is non-empty UTF-8.
bool IsValidValueName(std::string_view name);

}  // namespace vantrel::registry
