#include "cli/BatchRequests.h"

#include "cli/CsvText.h"
#include "cli/RequestCheck.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kFieldCount = 8;

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<std::string_view> NextLine(std::string_view& rest) {
  if (rest.empty()) return std::nullopt;
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

BatchEntry ReadEntry(std::size_t lineNumber, std::string_view line, bool shiftJis,
                     const DimensionBounds& bounds) {
  BatchEntry entry;
  entry.lineNumber = lineNumber;
  entry.text = shiftJis ? text::Cp932ToUtf8Lossy(line) : std::string(line);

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
  CheckedRequest checked =
      ReadRequest({f[0], shiftJis, f[1], f[2], f[3], f[4], f[5], f[6], f[7]}, bounds);
  entry.request = std::move(checked.request);
  entry.problem = std::move(checked.problem);
  return entry;
}

}  // namespace

BatchFile ReadBatchRequests(std::string_view bytes, const DimensionBounds& bounds) {
  BatchFile batch;
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  const bool shiftJis = !IsValidUtf8(bytes);

  std::string_view rest = bytes;
  const std::optional<std::string_view> header = NextLine(rest);
  if (!header || *header != kBatchHeader) {
    batch.error = "the first line must be the header " + std::string(kBatchHeader);
    return batch;
  }
  std::size_t lineNumber = 1;
  while (const std::optional<std::string_view> line = NextLine(rest)) {
    ++lineNumber;
    if (IsBlankLine(*line)) continue;
    batch.entries.push_back(ReadEntry(lineNumber, *line, shiftJis, bounds));
  }
  return batch;
}

}  // namespace vantrel::cli
