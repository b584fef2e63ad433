#include "cli/BatchRequests.h"

#include <algorithm>

#include "cli/CsvText.h"
#include "cli/RequestCheck.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t kFieldCount = 8;
constexpr std::string_view kLineEnds = "\r\n";

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads lines ending in any run of carriage returns and line feeds (LF, CR
// LF, CR CR LF, or CR alone), so that a file that went through several
// editors still reads line by line. Line numbers are those an editor shows:
// a run counts as many lines as it holds line feeds, or carriage returns when
// it holds no line feed.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string_view> Next() {
    if (rest_.empty()) return std::nullopt;
    lineNumber_ += pendingBreaks_;
    const std::size_t end = std::min(rest_.find_first_of(kLineEnds), rest_.size());
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end);
    const std::size_t run = std::min(rest_.find_first_not_of(kLineEnds), rest_.size());
    const std::string_view breaks = rest_.substr(0, run);
    rest_.remove_prefix(run);
    const auto feeds = static_cast<std::size_t>(std::count(breaks.begin(), breaks.end(), '\n'));
    pendingBreaks_ = feeds > 0 ? feeds : breaks.size();
    return line;
  }
  std::size_t LineNumber() const { return lineNumber_; }  // of the line Next() returned

 private:
  std::string_view rest_;
  std::size_t lineNumber_ = 1;
  std::size_t pendingBreaks_ = 0;
};

// The master's rule: trailing spaces are no part of a grade.
std::string_view WithoutTrailingSpaces(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

BatchEntry ReadEntry(std::size_t lineNumber, std::string_view line, bool utf8File,
                     const DimensionBounds& bounds) {
  BatchEntry entry;
  entry.lineNumber = lineNumber;
  // Each line is taken as UTF-8 when it is UTF-8 and as Shift-JIS otherwise,
  // so that one stray byte spoils only its own line. A file that declares
  // itself UTF-8 by its byte order mark has no Shift-JIS lines.
  const bool utf8 = IsValidUtf8(line);
  const bool shiftJis = !utf8 && !utf8File;
  entry.text = shiftJis ? text::Cp932ToUtf8Lossy(line) : ValidUtf8(line);
  if (!utf8 && utf8File) {
    entry.problem = "the line is not valid UTF-8 (the file starts with a UTF-8 byte order mark)";
    return entry;
  }

  std::string error;
  const std::optional<std::vector<std::string>> fields = SplitCsvLine(line, &error);
  if (!fields) {
    entry.problem = error;
    return entry;
  }
  if (fields->size() != kFieldCount) {
    entry.problem = "expected " + std::to_string(kFieldCount) + " fields, found " +
                    std::to_string(fields->size());
    return entry;
  }
  std::vector<std::string> f = *fields;
  if (shiftJis) {
    // The grade stays in its bytes; the other fields only show in messages.
    for (std::size_t i = 1; i < f.size(); ++i) f[i] = text::Cp932ToUtf8Lossy(f[i]);
  }
  CheckedRequest checked = ReadRequest(
      {WithoutTrailingSpaces(f[0]), shiftJis, f[1], f[2], f[3], f[4], f[5], f[6], f[7]}, bounds);
  entry.request = std::move(checked.request);
  entry.problem = std::move(checked.problem);
  return entry;
}

}  // namespace

BatchFile ReadBatchRequests(std::string_view bytes, const DimensionBounds& bounds) {
  BatchFile batch;
  const bool utf8File = bytes.starts_with(text::kUtf8ByteOrderMark);
  if (utf8File) bytes.remove_prefix(text::kUtf8ByteOrderMark.size());

  LineReader lines(bytes);
  const std::optional<std::string_view> header = lines.Next();
  if (!header || *header != kBatchHeader) {
    batch.error = "the first line must be the header " + std::string(kBatchHeader);
    return batch;
  }
  while (const std::optional<std::string_view> line = lines.Next()) {
    if (IsBlankLine(*line)) continue;
    batch.entries.push_back(ReadEntry(lines.LineNumber(), *line, utf8File, bounds));
  }
  return batch;
}

}  // namespace vantrel::cli
