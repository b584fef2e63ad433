#include "master/file/MasterEncoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "master/file/NonTextKind.h"
#include "master/file/SpreadsheetCsv.h"
#include "platform/text/Cp932.h"
#include "platform/text/Cp932Codes.h"
#include "platform/text/Utf8.h"

namespace vantrel {

std::string Cp932Problem(std::string_view line) {
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t start = pos;
    const char32_t cp = text::NextCodePoint(line, pos);
    const std::string_view character = line.substr(start, pos - start);
    if (cp == 0xFFFD && character.size() == 1) return "UTF-8 として読めないバイトがあります";
    if (!text::Utf8ToCp932(character)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return "Shift-JIS にない文字「" + std::string(character) + "」（" + code + "）があります";
    }
  }
  return "Shift-JIS に変換できません";  // only a converter that cannot start gets here
}

namespace {

struct Converted {
  std::string cp932;
  std::vector<MasterLineProblem> problems;  // in line order
};

// The UTF-8 text in CP932. A line that cannot be converted becomes one space,
// so the lines keep their numbers and the reader skips it as a blank line (an
// empty one could join a lone CR before it and an LF after it into one end).
Converted ConvertLines(std::string_view utf8) {
  if (std::optional<std::string> whole = text::Utf8ToCp932(utf8)) return {std::move(*whole), {}};
  Converted converted;
  converted.cp932.reserve(utf8.size());
  std::size_t lineNumber = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::string_view line = NextMasterLine(utf8, pos);
    const std::size_t lineEnd = static_cast<std::size_t>(line.data() - utf8.data()) + line.size();
    ++lineNumber;
    if (std::optional<std::string> cp932 = text::Utf8ToCp932(line)) {
      converted.cp932 += *cp932;
    } else {
      converted.cp932 += ' ';
      converted.problems.push_back({lineNumber, Cp932Problem(line)});
    }
    converted.cp932 += utf8.substr(lineEnd, pos - lineEnd);  // the line's end as it was
  }
  return converted;
}

MasterReadResult ReadConverted(std::string_view utf8) {
  Converted converted = ConvertLines(utf8);
  MasterReadResult result = ReadMasterCsv(converted.cp932);
  result.encoding = MasterEncoding::Utf8;
  // A line either failed to convert or was parsed, never both.
  std::vector<MasterLineProblem> problems;
  problems.reserve(result.problems.size() + converted.problems.size());
  std::merge(std::make_move_iterator(result.problems.begin()),
             std::make_move_iterator(result.problems.end()),
             std::make_move_iterator(converted.problems.begin()),
             std::make_move_iterator(converted.problems.end()), std::back_inserter(problems),
             [](const MasterLineProblem& a, const MasterLineProblem& b) {
               return a.lineNumber < b.lineNumber;
             });
  result.problems = std::move(problems);
  return result;
}

// How the bytes of a text were written: UTF-8 when they say so by the byte
// order mark; a text valid both ways stays CP932, as that is what the program
// itself writes.
MasterEncoding EncodingOf(std::string_view text, bool marked) {
  if (marked) return MasterEncoding::Utf8;
  if (text::IsValidCp932(text)) return MasterEncoding::Cp932;
  return text::IsValidUtf8(text) ? MasterEncoding::Utf8 : MasterEncoding::Unknown;
}

}  // namespace

MasterReadResult ReadMasterFile(std::string_view bytes) {
  if (const std::optional<NonTextKind> kind = NonTextKindOf(bytes)) {
    MasterReadResult refused;
    refused.notText = kind;
    return refused;
  }
  const bool marked = bytes.starts_with(text::kUtf8ByteOrderMark);
  const std::string_view text = bytes.substr(marked ? text::kUtf8ByteOrderMark.size() : 0);
  const MasterEncoding encoding = EncodingOf(text, marked);
  if (IsSpreadsheetCsv(text.substr(0, kFileStartBytes))) return ReadSpreadsheetCsv(text, encoding);
  if (encoding == MasterEncoding::Utf8) return ReadConverted(text);
  MasterReadResult result = ReadMasterCsv(text);
  result.encoding = encoding;
  return result;
}

bool IsPlainMasterStart(std::string_view start) {
  return !NonTextKindOf(start) && !start.starts_with(text::kUtf8ByteOrderMark) &&
         !IsSpreadsheetCsv(start.substr(0, kFileStartBytes));
}

}  // namespace vantrel
