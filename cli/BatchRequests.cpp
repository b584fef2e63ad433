#include "cli/BatchRequests.h"

#include <algorithm>
#include <array>

#include "cli/CsvText.h"
#include "cli/MessageText.h"
#include "cli/RequestCheck.h"
#include "cli/Utf8.h"
#include "master/file/FieldText.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"

namespace vantrel::cli {

namespace {

using field_text::AsciiLowerCase;
using field_text::Trimmed;
using field_text::WithoutTrailingSpaces;

// The request's columns as a batch file's header names them, in the order of
// the request's fields; the last four may be left out.
enum Column : std::size_t {
  Grade,
  Thickness,
  Width,
  Length,
  Allowance,
  Quantity,
  Rotation,
  Division
};
constexpr std::size_t kColumnCount = 8;
constexpr std::size_t kRequiredColumns = 4;
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "grade", "thickness", "width", "length", "allowance", "quantity", "rotation", "division"};
// What a left-out column takes: no allowance, one piece, rotation and division allowed.
constexpr std::array<std::string_view, kColumnCount> kDefaults = {"",  "",  "",  "",
                                                                  "0", "1", "0", "0"};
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

// A choice as spreadsheets and people write it, as the index of its radio
// button ("0" allowed, "1" not allowed); any other text stays as it is, for
// the request check to refuse.
std::string_view ChoiceIndex(std::string_view text) {
  const std::string word = AsciiLowerCase(Trimmed(text));
  if (word == "true" || word == "yes" || word == "可") return "0";
  if (word == "false" || word == "no" || word == "不可") return "1";
  return text;
}

// The field index of each column in the file's lines, from its header; or
// why the header cannot serve.
struct HeaderColumns {
  std::array<std::optional<std::size_t>, kColumnCount> fields;
  std::size_t count = 0;  // the fields of a line
  std::string error;
};

HeaderColumns ReadHeader(std::string_view line) {
  HeaderColumns header;
  std::string error;
  const std::optional<std::vector<std::string>> names = SplitCsvLine(line, &error);
  const std::string expected =
      "; the columns are " + std::string(kBatchHeader) + " in any order, the last four optional";
  if (!names) {
    header.error = "the header: " + error;
    return header;
  }
  header.count = names->size();
  const auto isName = [](const std::string& field) {
    return std::find(kColumnNames.begin(), kColumnNames.end(), AsciiLowerCase(Trimmed(field))) !=
           kColumnNames.end();
  };
  if (std::none_of(names->begin(), names->end(), isName)) {
    header.error = "the first line must be the header " + std::string(kBatchHeader);
    return header;
  }
  for (std::size_t i = 0; i < names->size(); ++i) {
    const std::string name = AsciiLowerCase(Trimmed((*names)[i]));
    const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
    if (known == kColumnNames.end()) {
      header.error = "the header names an unknown column '" + ShownText(ValidUtf8((*names)[i])) +
                     "'" + expected;
      return header;
    }
    std::optional<std::size_t>& field = header.fields[known - kColumnNames.begin()];
    if (field) {
      header.error = "the header names the column " + name + " twice";
      return header;
    }
    field = i;
  }
  for (std::size_t c = 0; c < kRequiredColumns; ++c) {
    if (!header.fields[c]) {
      header.error = "the header lacks the column " + std::string(kColumnNames[c]) + expected;
      return header;
    }
  }
  return header;
}

BatchEntry ReadEntry(std::size_t lineNumber, std::string_view line, bool utf8File,
                     const HeaderColumns& header, const DimensionBounds& bounds) {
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
  if (fields->size() != header.count) {
    entry.problem = "expected " + std::to_string(header.count) + " fields, found " +
                    std::to_string(fields->size());
    return entry;
  }
  std::array<std::string, kColumnCount> f;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    f[c] = header.fields[c] ? (*fields)[*header.fields[c]] : std::string(kDefaults[c]);
    // The grade stays in its bytes; the other fields only show in messages.
    if (shiftJis && c != Grade) f[c] = text::Cp932ToUtf8Lossy(f[c]);
  }
  CheckedRequest checked =
      ReadRequest({WithoutTrailingSpaces(f[Grade]), shiftJis, f[Thickness], f[Width], f[Length],
                   f[Allowance], f[Quantity], ChoiceIndex(f[Rotation]), ChoiceIndex(f[Division])},
                  bounds);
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
  const HeaderColumns header = ReadHeader(lines.Next().value_or(""));
  if (!header.error.empty()) {
    batch.error = header.error;
    return batch;
  }
  while (const std::optional<std::string_view> line = lines.Next()) {
    if (IsBlankLine(*line)) continue;
    batch.entries.push_back(ReadEntry(lines.LineNumber(), *line, utf8File, header, bounds));
  }
  return batch;
}

}  // namespace vantrel::cli
