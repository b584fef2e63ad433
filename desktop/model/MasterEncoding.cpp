#include "desktop/model/MasterEncoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "desktop/model/MasterLineScan.h"
#include "platform/file/FileIO.h"
#include "platform/text/Cp932.h"
#include "platform/text/Cp932Codes.h"
#include "platform/text/Utf8.h"

namespace vantrel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

void MasterTextScan::Take(std::string_view soFar) {
  checked_ = text::ValidCp932End(soFar, checked_);
  // A CR at the end waits for the next byte: with an LF after it, it ends no line.
  const std::size_t countable = soFar.ends_with('\r') ? soFar.size() - 1 : soFar.size();
  if (countable <= counted_) return;
  lineEnds_ += master_scan::CountLineEnds(soFar.substr(counted_, countable - counted_));
  counted_ = countable;
}

bool MasterTextScan::IsCp932(std::string_view whole) const {
  return text::ValidCp932End(whole, checked_) == whole.size();
}

std::size_t MasterTextScan::LineEnds(std::string_view whole) const {
  return lineEnds_ + master_scan::CountLineEnds(whole.substr(counted_));
}

MasterReadResult ReadMasterFile(std::string_view bytes) {
  MasterTextScan scan;
  scan.Take(bytes);
  return ReadMasterFile(bytes, scan);
}

MasterReadResult ReadMasterFile(std::string_view bytes, const MasterTextScan& scan) {
  if (bytes.starts_with(kByteOrderMark)) return ReadConverted(bytes.substr(kByteOrderMark.size()));
  // A file valid both ways stays CP932: that is what the program itself writes.
  if (scan.IsCp932(bytes)) return ReadMasterCsv(bytes, scan.LineEnds(bytes));
  if (text::IsValidUtf8(bytes)) return ReadConverted(bytes);
  MasterReadResult result = ReadMasterCsv(bytes, scan.LineEnds(bytes));
  result.encoding = MasterEncoding::Unknown;
  return result;
}

std::optional<MasterReadResult> ReadMasterFileAt(const std::filesystem::path& path,
                                                 std::string* error) {
  MasterTextScan scan;
  const std::optional<std::string> bytes =
      file::ReadFile(path, error, [&scan](std::string_view soFar) { scan.Take(soFar); });
  if (!bytes) return std::nullopt;
  return ReadMasterFile(*bytes, scan);
}

}  // namespace vantrel
