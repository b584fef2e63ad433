// Reads the text form described in HiveFile.h. Strict where a guess could
// change a stored value, forgiving where the meaning is plain.

#include "platform/registry/HiveParser.h"

#include <string>
#include <unordered_map>

#include "platform/text/Utf8.h"

namespace vantrel::registry {

namespace {

// A carriage return is not trimmed: NextLine removes the one that belongs to the line end, and
// another one in a key or value line is a control character.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to 8 hex digits, as in dword: and hex(N):.
std::optional<std::uint32_t> ParseHexNumber(std::string_view digits) {
  // Eight digits fill exactly 32 bits, so the shifts below lose nothing. "1e" gives 1 * 16 + 14 =
  // 30.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = (number << 4) | static_cast<std::uint32_t>(digit);
  }
  return number;
}

// Comma-separated bytes of two hex digits each.
std::optional<std::string> ParseHexList(std::string_view list) {
  std::string bytes;
  list = Trim(list);
  // An empty list is valid and stands for a value of zero bytes.
  if (list.empty()) return bytes;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view item = Trim(list.substr(0, comma));
    // The length is tested first because the digits are then read by index. "00,,a0" fails here on
    // its empty middle item.
    if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
    if (comma == std::string_view::npos) return bytes;
    // After the last item of "00,a0," nothing remains, so the check below returns the two bytes
    // instead of looking for a third.
    list.remove_prefix(comma + 1);
    // One trailing comma is what deleting the last byte by hand leaves.
    if (Trim(list).empty()) return bytes;
  }
}

// Must fold the same letters as SameName; otherwise the parser's indexes and FindKey would
// disagree on which names are duplicates.
std::string FoldedKey(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Good for one Run, which uses up rest_ and moves keys_ out. KeyLine selects the current key and
// ValueLine stores into it; a value may take further lines through NextLine. The helpers return
// false after Fail has recorded the reason, so callers just pass the false on. The bytes given to
// the constructor must outlive the parser, which keeps a view of them.
class Parser {
 public:
  Parser(std::string_view bytes, Hive hive, std::string* error)
      : rest_(bytes), hive_(hive), error_(error) {}

  std::optional<std::vector<HiveKey>> Run() {
    // Tested before the byte order mark is removed: a file without bytes has no keys, while one
    // holding just the mark fails for lack of the REGEDIT4 line.
    if (rest_.empty()) return keys_;
    if (rest_.starts_with(text::kUtf8ByteOrderMark))
      rest_.remove_prefix(text::kUtf8ByteOrderMark.size());

    std::string_view line;
    if (!NextLine(line)) return std::nullopt;
    if (Trim(line) != "REGEDIT4") {
      Fail("the first line is not REGEDIT4");
      return std::nullopt;
    }

    while (!atEnd_) {
      if (!NextLine(line)) return std::nullopt;
      line = Trim(line);
      // Comments leave before the control character check, so they may hold such characters,
      // though NextLine has already required UTF-8 of them.
      if (line.empty() || line.front() == ';') continue;
      if (!NoControls(line)) return std::nullopt;
      // Fail returns false, so it can stand as the branch for any other first character.
      const bool ok = line.front() == '['   ? KeyLine(line)
                      : line.front() == '"' ? ValueLine(line)
                                            : Fail("not a key or value line");
      if (!ok) return std::nullopt;
    }
    return std::move(keys_);
  }

 private:
  // The next physical line without its line end, checked to be UTF-8.
  bool NextLine(std::string_view& line) {
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
      atEnd_ = true;
    } else {
      rest_.remove_prefix(end + 1);
      // A final '\n' ends the last line and starts no empty one after it, so a '\' on that last
      // line is seen as a continuation with nothing to follow.
      atEnd_ = rest_.empty();
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Counted before the UTF-8 check, so that a failure names the line just read, starting from 1.
    ++lineNumber_;
    return IsUtf8(line) || Fail("the text is not UTF-8");
  }

  bool NoControls(std::string_view line) {
    for (char c : line) {
      const auto u = static_cast<unsigned char>(c);
      if ((u < 0x20 && c != '\t') || u == 0x7F) return Fail("a control character");
    }
    return true;
  }

  bool KeyLine(std::string_view line) {
    if (!line.ends_with(']')) return Fail("a key line must end with ']'");
    // The line starts with '[' and ends with ']', so it has at least two characters and the
    // subtraction cannot wrap.
    const std::string_view inside = line.substr(1, line.size() - 2);
    const std::size_t slash = inside.find('\\');
    const std::string_view root = inside.substr(0, slash);
    if (!SameName(root, HiveName(hive_))) {
      // Needed only to tell a key of the wrong file from a misspelled hive name in the message.
      const Hive other = hive_ == Hive::LocalMachine ? Hive::CurrentUser : Hive::LocalMachine;
      return Fail(SameName(root, HiveName(other)) ? "a key of the other hive" : "an unknown hive");
    }
    std::string_view path;
    if (slash != std::string_view::npos) {
      path = inside.substr(slash + 1);
      // IsValidKeyPath accepts an empty path as the hive itself, so "[HKEY_CURRENT_USER\]" has to
      // be refused separately; without the '\' the path stays empty and is valid.
      if (path.empty() || !IsValidKeyPath(path)) return Fail("an empty key name");
    }

    // The index offered is the one a new key will get. For a path seen before nothing is inserted
    // and `found` holds its first index, so the values that follow are merged into that key.
    const auto [found, added] = keyIndex_.try_emplace(FoldedKey(path), keys_.size());
    if (added) {
      keys_.push_back(HiveKey{std::string(path), {}});
      // Grows together with keys_, since Store uses current_ to index both.
      valueIndex_.emplace_back();
    }
    current_ = found->second;
    return true;
  }

  bool ValueLine(std::string_view line) {
    if (current_ == kNone) return Fail("a value before any key");
    std::size_t pos = 0;
    HiveValue value;
    if (!Quoted(line, pos, value.name)) return false;
    if (!IsValidValueName(value.name)) return Fail("an empty value name");
    std::string_view rest = Trim(line.substr(pos));
    if (!rest.starts_with('=')) return Fail("'=' expected after the value name");
    rest = Trim(rest.substr(1));

    if (rest.starts_with('"')) {
      value.kind = ValueKind::String;
      pos = 0;
      if (!Quoted(rest, pos, value.data)) return false;
      // The line was trimmed already, so whatever follows the quote is real text and not blank
      // space.
      if (pos != rest.size()) return Fail("text after the closing quote");
      // The line was checked as UTF-8, but \xHH can put together bytes that are not: "\xff" passes
      // NextLine and fails here.
      if (!IsUtf8(value.data)) return Fail("an escaped text that is not UTF-8");
    } else if (!TypedData(rest, value)) {
      return false;
    }
    Store(std::move(value));
    return true;
  }

  bool TypedData(std::string_view rest, HiveValue& value) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return Fail("a value must be text or typed data");
    const std::string_view type = rest.substr(0, colon);
    const std::string_view data = rest.substr(colon + 1);

    if (SameName(type, "dword")) {
      const auto number = ParseHexNumber(Trim(data));
      if (!number) return Fail("a dword needs 1 to 8 hex digits");
      value.kind = ValueKind::Dword;
      value.number = *number;
      return true;
    }
    if (SameName(type, "hex")) {
      value.kind = ValueKind::Binary;
    } else if (type.size() > 5 && SameName(type.substr(0, 4), "hex(") && type.ends_with(')')) {
      // The length test above requires something between the brackets: "hex(7)" has 6 characters,
      // and substr(4, 1) is "7".
      const auto number = ParseHexNumber(type.substr(4, type.size() - 5));
      if (!number) return Fail("a bad type number in hex(N)");
      value.kind = ValueKind::OtherHex;
      value.number = *number;
    } else {
      return Fail("an unknown value type");
    }

    // A copy, because the list may be joined from several physical lines that do not lie side by
    // side in rest_.
    std::string list(data);
    // The '\' is dropped and the next line added without its indent, so `00,\` followed by `  a0`
    // becomes "00,a0".
    while (list.ends_with('\\')) {
      list.pop_back();
      if (atEnd_) return Fail("a continued line at the end of the file");
      std::string_view next;
      // Run sees just the first line of a value, so continuation lines need their own control
      // character check.
      if (!NextLine(next) || !NoControls(next)) return false;
      list += Trim(next);
    }
    auto bytes = ParseHexList(list);
    if (!bytes) return Fail("bad hex bytes");
    value.data = std::move(*bytes);
    return true;
  }

  // A quoted name or text starting at line[pos]; pos ends after the quote.
  bool Quoted(std::string_view line, std::size_t& pos, std::string& out) {
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        pos = i + 1;
        return true;
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A '\' as the last character has nothing to escape and leaves the text unclosed, so it ends
      // in the failure after the loop.
      if (++i == line.size()) break;
      const char escaped = line[i];
      if (escaped == '\\' || escaped == '"') {
        out.push_back(escaped);
      } else if ((escaped == 'x' || escaped == 'X') && i + 2 < line.size() &&
                 HexDigit(line[i + 1]) >= 0 && HexDigit(line[i + 2]) >= 0) {
        // "\x41" gives 4 * 16 + 1 = 65, the letter A.
        out.push_back(static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2])));
        // Skips the two digits; the loop's own step then passes the 'x' position's successor in
        // turn, landing just after the escape.
        i += 2;
      } else {
        // A path typed with single backslashes, such as "C:\Data", ends up here because of its \D.
        return Fail("a bad escape in a quoted text");
      }
    }
    return Fail("a quoted text without its closing quote");
  }

  // A value given again replaces the data but keeps its first place and name.
  void Store(HiveValue value) {
    auto& index = valueIndex_[current_];
    std::vector<HiveValue>& values = keys_[current_].values;
    const auto [found, added] = index.try_emplace(FoldedKey(value.name), values.size());
    if (added) {
      values.push_back(std::move(value));
    } else {
      // The first spelling has to be moved out before the next line overwrites the element that
      // holds it.
      value.name = std::move(values[found->second].name);
      values[found->second] = std::move(value);
    }
  }

  bool Fail(std::string_view reason) {
    // `error` may be null when the caller does not want the reason. In a continued value the
    // number is that of the last line read, not of the line where the value began.
    if (error_) *error_ = "line " + std::to_string(lineNumber_) + ": " + std::string(reason);
    return false;
  }

  // Marks that no key line has been read yet; 0 would not do, as it is the index of the first key.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::string_view rest_;
  Hive hive_;
  std::string* error_;
  bool atEnd_ = false;
  std::size_t lineNumber_ = 0;
  std::vector<HiveKey> keys_;
  // Maps a folded path to its position in keys_. Positions stay right because keys are only
  // appended, and the same holds for the values behind valueIndex_.
  std::unordered_map<std::string, std::size_t> keyIndex_;
  std::vector<std::unordered_map<std::string, std::size_t>> valueIndex_;
  std::size_t current_ = kNone;
};

}  // namespace

std::optional<std::vector<HiveKey>> ParseHive(std::string_view bytes, Hive hive,
                                              std::string* error) {
  return Parser(bytes, hive, error).Run();
}

}  // namespace vantrel::registry
