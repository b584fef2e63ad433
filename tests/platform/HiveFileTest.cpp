/*
 * Checks the reader and writer of REGEDIT4 hive texts against each other and against fixed
 * examples. Loosely edited text has to parse and come out in one canonical form, while corrupt
 * text has to fail with a message that names the line. Keys built in memory have to survive
 * formatting and parsing unchanged, which ties the two directions together. The rules for key
 * paths, value names and name comparison are tested on their own at the end.
 */
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantrel::registry {
namespace {

// Parses and formats again. A failed parse returns its message behind "corrupt: ", which equals
// none of the expected texts and so shows the cause in the failed comparison.
std::string Canonical(std::string_view text, Hive hive = Hive::LocalMachine) {
  std::string error;
  const auto keys = ParseHive(text, hive, &error);
  return keys ? FormatHive(*keys, hive) : "corrupt: " + error;
}

TEST(HiveFileTest, AcceptsWhatHandEditingLeaves) {
  struct Case {
    const char* what;
    std::string text;
    std::string canonical;
  };
  // The canonical start: the header, a blank line, then the key. The writer puts a blank line
  // after every key's values, so most expectations end in two line ends.
  const std::string head = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n";
  // Several rows fix less obvious rules. A byte order mark is dropped, and a control character is
  // tolerated inside a comment. A blank line ends a continued list. A raw tab is accepted but
  // written back as \x09. A key that appears again in other letter case is merged into the first:
  // "X" replaces the data and type of "x" but keeps its old spelling and place. A key line closes
  // at its last ']', so a name may contain one.
  const Case cases[] = {
      {"empty file", "", "REGEDIT4\n\n"},
      {"header only, no line end", "REGEDIT4", "REGEDIT4\n\n"},
      {"CR LF, comments, blank lines, spaces",
       "\xEF\xBB\xBFREGEDIT4 \r\n; note\r\n\r\n  [HKEY_LOCAL_MACHINE\\A]\t\r\n"
       "\t\"x\" = hex: 0A , ff ,\r\n ; comment with \x01 in it\r\n",
       head + "\"x\"=hex:0a,ff\n\n"},
      {"upper case words and hive name",
       "REGEDIT4\n[hkey_local_machine\\A]\n\"x\"=HEX:AB\n\"y\"=DWORD:1E\n\"z\"=HEX(7):00",
       head + "\"x\"=hex:ab\n\"y\"=dword:0000001e\n\"z\"=hex(7):00\n\n"},
      {"continuation, trailing comma, empty list",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:01,\\\n\n\"y\"=hex:\\\n    02,03,\\\r\n  04\n"
       "\"z\"=hex:\n",
       head + "\"x\"=hex:01\n\"y\"=hex:02,03,04\n\"z\"=hex:\n\n"},
      {"escapes and a raw tab",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\\\"b\"=\"c:\\\\d\\X0a\t\"\n",
       head + "\"a\\\"b\"=\"c:\\\\d\\x0a\\x09\"\n\n"},
      {"head twice, value twice",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:01\n\"y\"=hex:02\n"
       "[HKEY_LOCAL_MACHINE\\B]\n[HKEY_LOCAL_MACHINE\\a]\n\"X\"=\"now text\"\n",
       head + "\"x\"=\"now text\"\n\"y\"=hex:02\n\n[HKEY_LOCAL_MACHINE\\B]\n\n"},
      {"the hive's own head, odd but valid names",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE]\n[HKEY_LOCAL_MACHINE\\ a]b \\日本]\n\"=]\"=\"\"\n",
       "REGEDIT4\n\n[HKEY_LOCAL_MACHINE]\n\n[HKEY_LOCAL_MACHINE\\ a]b \\日本]\n\"=]\"=\"\"\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Canonical(c.text), c.canonical) << c.what;
}

TEST(HiveFileTest, CorruptFilesNameTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string head = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n";
  const Case cases[] = {
      {"Windows Registry Editor Version 5.00\n", "line 1: the first line is not REGEDIT4"},
      {"\n", "line 1: the first line is not REGEDIT4"},
      {"REGEDIT4\n\"x\"=hex:00\n", "line 2: a value before any key"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", "line 2: a key of the other hive"},
      {"REGEDIT4\n[HKEY_CLASSES_ROOT\\A]\n", "line 2: an unknown hive"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINEX]\n", "line 2: an unknown hive"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", "line 2: an empty key name"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\]\n", "line 2: an empty key name"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", "line 2: a key line must end with ']'"},
      {"REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n", "line 2: an unknown hive"},
      {head + "x=hex:00\n", "line 3: not a key or value line"},
      {head + "@=\"default\"\n", "line 3: not a key or value line"},
      {head + "\"x\"=-\n", "line 3: a value must be text or typed data"},
      {head + "\"x\"hex:00\n", "line 3: '=' expected after the value name"},
      {head + "\"\"=hex:00\n", "line 3: an empty value name"},
      {head + "\"x=hex:00\n", "line 3: a quoted text without its closing quote"},
      {head + "\"x\"=\"abc\\\"\n", "line 3: a quoted text without its closing quote"},
      {head + "\"x\"=\"C:\\temp\"\n", "line 3: a bad escape in a quoted text"},
      {head + "\"x\"=\"\\x4\"\n", "line 3: a bad escape in a quoted text"},
      {head + "\"x\"=\"a\" b\n", "line 3: text after the closing quote"},
      {head + "\"x\"=\"\\xff\"\n", "line 3: an escaped text that is not UTF-8"},
      {head + "\"x\"=hex:0\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:000\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:0g\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:00,,01\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:,\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:00 01\n", "line 3: bad hex bytes"},
      {head + "\"x\"=hex:00,\\\n  zz\n", "line 4: bad hex bytes"},
      {head + "\"x\"=hex:00,\\\n", "line 3: a continued line at the end of the file"},
      {head + "\"x\"=hex(100000000):00\n", "line 3: a bad type number in hex(N)"},
      {head + "\"x\"=hex():00\n", "line 3: an unknown value type"},
      {head + "\"x\"=dword:123456789\n", "line 3: a dword needs 1 to 8 hex digits"},
      {head + "\"x\"=dword:\n", "line 3: a dword needs 1 to 8 hex digits"},
      {head + "\"x\"=qword:00\n", "line 3: an unknown value type"},
      {head + "\"x\"=\"a\x01\"\n", "line 3: a control character"},
      {head + "\"x\"=\"a\rb\"\n", "line 3: a control character"},
      {head + "\"x\"=\"\xC0\xAF\"\n", "line 3: the text is not UTF-8"},      // overlong
      {head + "\"x\"=\"\xE0\x80\xAF\"\n", "line 3: the text is not UTF-8"},  // overlong
      {head + "\"x\"=\"\xF0\x80\x80\xAF\"\n", "line 3: the text is not UTF-8"},
      {head + "\"x\"=\"\xED\xA0\x80\"\n", "line 3: the text is not UTF-8"},  // surrogate
      {head + "\"x\"=\"\xF4\x90\x80\x80\"\n", "line 3: the text is not UTF-8"},
      {head + "; \xE3\x81\n", "line 3: the text is not UTF-8"},   // even in a comment
      {"REGEDIT4\n\x82\xA0\n", "line 2: the text is not UTF-8"},  // a Shift-JIS file
  };
  for (const Case& c : cases) {
    for (Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
      std::string text = c.text;
      // The same case against the other hive's file.
      if (hive == Hive::CurrentUser) {
        // Swaps the two hive names by way of "@@". Without that step, the names just changed by
        // one replacement would be changed back by the other. LOCAL_MACHINE becomes "@@", stays
        // untouched by the second pair and ends as CURRENT_USER. The messages name no hive, so the
        // same expected error holds for both runs.
        const std::pair<std::string_view, std::string_view> swaps[] = {
            {"LOCAL_MACHINE", "@@"}, {"CURRENT_USER", "LOCAL_MACHINE"}, {"@@", "CURRENT_USER"}};
        for (auto [from, to] : swaps) {
          // Searches from the start each time and ends because no replacement contains the text it
          // replaces.
          for (std::size_t at; (at = text.find(from)) != std::string::npos;) {
            text.replace(at, from.size(), to);
          }
        }
      }
      std::string error;
      EXPECT_EQ(ParseHive(text, hive, &error), std::nullopt) << text;
      EXPECT_EQ(error, c.error) << text;
    }
  }
}

TEST(HiveFileTest, EveryNameTextAndByteStringComesBack) {
  std::string allControls;
  for (int c = 1; c < 0x20; ++c) allControls.push_back(static_cast<char>(c));
  // The length of 5 keeps the zero byte and "end" behind it; without it the string would stop
  // after \x7F.
  allControls += std::string("\x7F\0end", 5);
  const std::vector<std::string> texts = {
      "",
      "C:\\Program Files\\\"Vantrel\"\\",
      allControls,
      "鋼種 SS400 ＝ \"板\" 🔩",
      "=]\\x41 ;not a comment",
      std::string(300, 'n'),  // a name too long for its first hex line
  };
  std::vector<HiveValue> values;
  // The sizes crowd around the wrapping point. With the name "bin23" the line start takes 12
  // columns and 23 bytes take 68, exactly 80 together.
  for (std::size_t size : {0, 1, 21, 22, 23, 47, 48, 100, 1000}) {
    std::string bytes;
    // 37 is odd, so 256 successive values of i give all 256 byte values, which the size 1000
    // covers.
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
    values.push_back({"bin" + std::to_string(size), ValueKind::Binary, bytes, 0});
    // The largest type number that fits in 32 bits.
    values.push_back({"other" + std::to_string(size), ValueKind::OtherHex, bytes, 0xffffffff});
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    values.push_back({"text" + std::to_string(i), ValueKind::String, texts[i], 0});
    // Each text also serves as a value name, except the empty one, which is not a valid name. All
    // names under the key must differ, as the parser merges duplicates.
    if (!texts[i].empty()) {
      values.push_back({texts[i], ValueKind::Binary, std::string(60, '\xAB'), 0});
    }
  }
  values.push_back({"dword", ValueKind::Dword, "", 0xDEADBEEF});
  const std::vector<HiveKey> keys = {
      {"SoftWare\\Brennholt\\Ormelda\\2.01.000", values},
      {"", {}},
      {"日本\\ spaced \\[x]", {{"v", ValueKind::Dword, "", 0}}},
  };

  for (Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
    const std::string text = FormatHive(keys, hive);
    std::string error;
    EXPECT_EQ(ParseHive(text, hive, &error), keys) << error;
    EXPECT_TRUE(IsUtf8(text));
    // Relies on the text ending with a line end. Were find to return npos, end + 1 would wrap to 0
    // and the walk would start over.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      const std::string_view line = std::string_view(text).substr(start, end - start);
      // Hex lines wrap at 80 columns; only a long name may push its first line further.
      if (line.starts_with("  ") || line.ends_with(",\\")) {
        EXPECT_LE(line.size(), 80u) << line;
      }
    }
  }
}

TEST(HiveFileTest, KeyPathsAndNames) {
  for (std::string_view good : {"", "a", "a\\b", "日本\\ x ", "a]b[c"}) {
    EXPECT_TRUE(IsValidKeyPath(good)) << good;
  }
  // Empty parts are refused wherever they stand, and so are control characters, since a key line
  // has no escapes to write them with.
  for (std::string_view bad : {"\\", "\\a", "a\\", "a\\\\b", "a\tb", "a\nb", "\xFF"}) {
    EXPECT_FALSE(IsValidKeyPath(bad)) << bad;
  }
  // A value name may hold a line break or a quote, because names in quotes are escaped.
  EXPECT_TRUE(IsValidValueName("x\n\""));
  EXPECT_FALSE(IsValidValueName(""));
  EXPECT_FALSE(IsValidValueName("\xE3\x81"));

  EXPECT_TRUE(SameName("SoftWare\\Brennholt", "SOFTWARE\\brennholt"));
  EXPECT_FALSE(SameName("Ä", "ä"));  // only ASCII letters fold
  EXPECT_FALSE(SameName("a", "a "));
}

}  // namespace
}  // namespace vantrel::registry
