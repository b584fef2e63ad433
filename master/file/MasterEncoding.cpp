#include "master/file/MasterEncoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/text/Cp932.h"
#include "platform/text/Cp932Codes.h"
#include "platform/text/Utf8.h"

namespace vantrel {
namespace {

// Why a UTF-8 line has no CP932 form: its first character that CP932 lacks.
std::string Unconvertible(std::string_view line) {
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
      converted.problems.push_back({lineNumber, Unconvertible(line)});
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

}  // namespace

MasterReadResult ReadMasterFile(std::string_view bytes) {
  if (bytes.starts_with(text::kUtf8ByteOrderMark))
    return ReadConverted(bytes.substr(text::kUtf8ByteOrderMark.size()));
  // A file valid both ways stays CP932: that is what the program itself writes.
  if (text::IsValidCp932(bytes)) return ReadMasterCsv(bytes);
  if (text::IsValidUtf8(bytes)) return ReadConverted(bytes);
  MasterReadResult result = ReadMasterCsv(bytes);
  result.encoding = MasterEncoding::Unknown;
  return result;
}

}  // namespace vantrel
