#include "desktop/model/MasterCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

#include "base/NumberFormat.h"
#include "base/NumberText.h"
#include "platform/text/Cp932.h"

namespace vantrel {

namespace {

constexpr std::size_t kFieldCount = 5;
constexpr std::size_t kFileGradeBytes = 16;

std::string_view TrimTrailingSpaces(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// The shape as atoi reads it: 0 when the field holds no number.
std::int32_t ParseShape(std::string_view text) { return number::ReadInteger(text, 10).value_or(0); }

// A dimension as atof reads it, 0 when the field holds no number, kept within
// the float range so that the writer writes it back as a number.
float ParseDimension(std::string_view text) {
  constexpr float kMax = std::numeric_limits<float>::max();
  return std::clamp(number::ReadReal(text).value_or(0.0f), -kMax, kMax);
}

// Cuts a text field to `maxBytes` without splitting a double-byte character,
// then drops trailing spaces. `cut` tells whether anything but spaces was lost.
std::string_view FieldText(std::string_view field, std::size_t maxBytes, bool* cut) {
  const std::string_view kept = text::TruncateCp932(field, maxBytes);
  *cut = field.find_first_not_of(' ', kept.size()) != std::string_view::npos;
  return TrimTrailingSpaces(kept);
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Writes `text` cut or padded with spaces to exactly `width` bytes at `p`.
void AppendPadded(char*& p, std::string_view text, std::size_t width) {
  const std::size_t kept = std::min(text.size(), width);
  std::memcpy(p, text.data(), kept);
  std::memset(p + kept, ' ', width - kept);
  p += width;
}

}  // namespace

std::string_view NextMasterLine(std::string_view bytes, std::size_t& pos) {
  std::size_t end = pos;
  while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
  const std::string_view line = bytes.substr(pos, end - pos);
  pos = end + 1;
  if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
  pos = std::min(pos, bytes.size());
  return line;
}

MasterReadResult ReadMasterCsv(std::string_view bytes) {
  MasterReadResult result;

  // A record needs four commas, so this bounds the records without reserving
  // a million of them for a file of blank lines.
  std::size_t lineFeeds = 0;
  std::size_t commas = 0;
  for (const char c : bytes) {
    lineFeeds += c == '\n';
    commas += c == ',';
  }
  result.records.reserve(std::min(lineFeeds + 1, commas / (kFieldCount - 1)));

  // Views into `bytes`, which outlives the read.
  std::unordered_set<std::string_view> knownGrades;

  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::string_view line = NextMasterLine(bytes, pos);
    ++lineNumber;

    if (IsBlank(line)) continue;

    std::array<std::string_view, kFieldCount> fields;
    std::size_t fieldCount = 0;
    std::size_t start = 0;
    bool extraFields = false;
    while (fieldCount < kFieldCount) {
      const std::size_t comma = line.find(',', start);
      fields[fieldCount++] = line.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
      // Trailing commas, as spreadsheets leave them, hold nothing to lose.
      if (fieldCount == kFieldCount) {
        extraFields = line.find_first_not_of(", ", start) != std::string_view::npos;
      }
    }
    if (fieldCount < kFieldCount) {
      result.problems.push_back(
          {lineNumber, "項目が足りません（5項目のうち" + std::to_string(fieldCount) + "項目）"});
      continue;
    }

    bool codeCut = false;
    bool gradeCut = false;
    const std::string_view code = FieldText(fields[0], MaterialRecord::kProductCodeBytes, &codeCut);
    const std::string_view grade = FieldText(fields[1], kFileGradeBytes, &gradeCut);
    if (codeCut) {
      result.warnings.push_back({lineNumber, "商品コードが24バイトを超えるため切り詰めました"});
    }
    if (gradeCut) {
      result.warnings.push_back({lineNumber, "鋼種が16バイトを超えるため切り詰めました"});
    }
    if (extraFields) {
      result.warnings.push_back({lineNumber, "6項目目以降を無視しました"});
    }

    MaterialRecord& record = result.records.emplace_back();
    record.productCode.assign(code);
    record.grade.assign(grade);
    record.shape = ParseShape(fields[2]);
    record.thickness = ParseDimension(fields[3]);
    record.width = ParseDimension(fields[4]);

    if (knownGrades.insert(grade).second) result.grades.emplace_back(grade);
  }
  return result;
}

std::string WriteMasterCsv(std::span<const MaterialRecord> records) {
  std::string out;
  // 24 + 16 bytes of text, 4 commas, CRLF and typical numbers; longer numbers
  // only cost an occasional regrowth.
  out.reserve(records.size() * 64);
  std::string numbers;
  for (const MaterialRecord& record : records) {
    if (record.productCode.empty()) continue;
    // The code and grade are padded and cut by hand rather than with
    // "%-24.24s": the fields are not zero-terminated.
    char line[MaterialRecord::kProductCodeBytes + 1 + kFileGradeBytes + 1];
    char* p = line;
    AppendPadded(p, record.productCode.view(), MaterialRecord::kProductCodeBytes);
    *p++ = ',';
    AppendPadded(p, record.grade.view(), kFileGradeBytes);
    *p++ = ',';
    out.append(line, p);
    numbers.clear();
    char shape[16];
    numbers.append(shape, std::to_chars(shape, shape + sizeof shape, record.shape).ptr);
    numbers += ',';
    AppendTenths(numbers, record.thickness);
    numbers += ',';
    AppendTenths(numbers, record.width);
    numbers += "\r\n";
    out += numbers;
  }
  return out;
}

}  // namespace vantrel
