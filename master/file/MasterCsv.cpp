#include "master/file/MasterCsv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/NumberFormat.h"
#include "base/NumberText.h"
#include "master/file/MasterLineScan.h"
#include "platform/file/FileIO.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/text/Cp932.h"

namespace vantrel {

namespace {

constexpr std::size_t kFieldCount = 5;
constexpr std::size_t kFileGradeBytes = 16;

std::string_view TrimTrailingSpaces(std::string_view text) {
  // Fields are padded to their width: most of a code's bytes can be spaces.
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
  std::size_t end = text.size();
  for (std::uint64_t word; end >= 8; end -= 8) {
    std::memcpy(&word, text.data() + end - 8, sizeof word);
    if (word != kEightSpaces) break;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Digits with at most one point and nothing else, as the writer writes
// dimensions ("20.0", "137.5", "6"); nullopt for any other text. The digits as
// a whole number divided by a power of ten is the correctly rounded value, as
// the full reader's conversion gives it.
std::optional<float> PlainDecimal(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (text.empty() || text.size() > 15) return std::nullopt;  // below 2^53: exact
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  std::size_t point = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
    } else if (c == '.' && point == text.size()) {
      point = i;
    } else {
      return std::nullopt;
    }
  }
  if (digitCount == 0) return std::nullopt;
  const std::size_t fraction = point == text.size() ? 0 : text.size() - point - 1;
  return static_cast<float>(static_cast<double>(digits) / kPowersOfTen[fraction]);
}

// A dimension in the writer's own form, digits with one decimal in at most
// eight bytes ("4.5", "137.5"), read as one word without a branch per byte:
// the eight bytes of the text that end with the field, so the field must end
// at least eight bytes into the text. Nullopt for any other form. For every
// count of tenths it can hold (below 10^7) the product with 0.1 is the same
// float as the quotient by 10 that PlainDecimal takes (a test goes through
// them all), and costs a fraction of a division.
std::optional<float> WriterTenths(std::string_view field, const char* textStart) {
  constexpr std::uint64_t kZeros = 0x3030303030303030u;  // "00000000"
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0u;
  const std::size_t n = field.size();
  const char* const fieldEnd = field.data() + n;
  if (std::endian::native != std::endian::little || n < 3 || n > 8 || fieldEnd - textStart < 8)
    return std::nullopt;
  std::uint64_t word;  // byte i is fieldEnd[i - 8]: the field is the top n bytes
  std::memcpy(&word, fieldEnd - 8, sizeof word);
  const std::uint64_t fieldBytes = ~std::uint64_t{0} << (8 * (8 - n));
  word = (word & fieldBytes) | (kZeros & ~fieldBytes);  // led by '0's instead of what is before
  if ((word >> 48 & 0xFF) != '.') return std::nullopt;
  // The integer digits moved up one byte over the point, a '0' in front.
  const std::uint64_t digits =
      (word << 8 & 0x00FFFFFFFFFFFF00u) | (word & 0xFF00000000000000u) | '0';
  if ((digits & kHighHalves) != kZeros || ((digits + 0x0606060606060606u) & kHighHalves) != kZeros)
    return std::nullopt;  // some byte is no digit
  std::uint64_t value = digits - kZeros;
  value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFu;
  value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFu;
  value = (value * 10000 + (value >> 32)) & 0xFFFFFFFFu;
  return static_cast<float>(static_cast<double>(value) * 0.1);
}

// The shape as atoi reads it: 0 when the field holds no number.
std::int32_t ParseShape(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return number::ReadInteger(text, 10).value_or(0);
}

// A dimension as atof reads it, 0 when the field holds no number, kept within
// the float range so that the writer writes it back as a number.
float ParseDimension(std::string_view text, const char* textStart) {
  if (const std::optional<float> tenths = WriterTenths(text, textStart)) return *tenths;
  if (const std::optional<float> plain = PlainDecimal(text)) return *plain;
  constexpr float kMax = std::numeric_limits<float>::max();
  return std::clamp(number::ReadReal(text).value_or(0.0f), -kMax, kMax);
}

// Cuts a text field to `maxBytes` without splitting a double-byte character,
// then drops trailing spaces. `cut` tells whether anything but spaces was lost.
std::string_view FieldText(std::string_view field, std::size_t maxBytes, bool* cut) {
  if (field.size() <= maxBytes) {
    *cut = false;
    return TrimTrailingSpaces(field);
  }
  const std::string_view kept = text::TruncateCp932(field, maxBytes);
  *cut = field.find_first_not_of(' ', kept.size()) != std::string_view::npos;
  return TrimTrailingSpaces(kept);
}

// At most one record per line, which bounds the records without reserving a
// million of them for a file of blank lines.
std::size_t RecordBound(std::string_view bytes, std::size_t lineEnds) {
  return std::min(lineEnds + 1, MaxMasterRecords(bytes.size()));
}

// Doubles the records' room when a reserve made before the text was known
// falls short: the new room is advised before the records are moved into it,
// so its first touch costs huge-page faults rather than one per 4 KiB (growing
// the vector itself doubles the cost of a million-line parse several times).
void GrowAdvised(std::vector<MaterialRecord>& records) {
  std::vector<MaterialRecord> larger;
  larger.reserve(2 * records.capacity() + 1024);
  memory::AdviseHugePages(larger);
  larger.insert(larger.end(), records.begin(), records.end());
  records.swap(larger);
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

// Appends the file lines of the records.
void AppendMasterLines(std::string& out, std::span<const MaterialRecord> records) {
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
}

}  // namespace

void MasterGradeCollector::Add(std::string_view grade) {
  if (hasLast_ && grade == last_) return;
  if (known_.insert(std::string(grade)).second) grades_.emplace_back(grade);
  last_.assign(grade);
  hasLast_ = true;
}

std::size_t MaxMasterRecords(std::size_t bytes) { return bytes / kFieldCount + 1; }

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
  result.records.reserve(RecordBound(bytes, master_scan::CountLineEnds(bytes)));
  memory::AdviseHugePages(result.records);
  MasterGradeCollector grades(result.grades);
  std::size_t lineNumber = 0;
  ParseMasterLines(bytes, result, grades, lineNumber);
  return result;
}

void ParseMasterLines(std::string_view bytes, MasterReadResult& result,
                      MasterGradeCollector& grades, std::size_t& lineNumber) {
  const char* const end = bytes.data() + bytes.size();
  const char* p = bytes.data();
  master_scan::SpecialBytes specials(bytes);
  while (p < end) {
    // The special bytes up to the line's end give its end and its first
    // commas. A line ends at LF, CRLF or a lone CR, and every field with it: a
    // short line never reaches into the next one.
    const char* const lineStart = p;
    std::array<const char*, kFieldCount> commas{};
    std::size_t commaCount = 0;
    for (;;) {
      p = specials.Next();
      if (p == end || *p != ',') break;
      if (commaCount < kFieldCount) commas[commaCount] = p;
      ++commaCount;
    }
    const std::string_view line(lineStart, static_cast<std::size_t>(p - lineStart));
    if (p < end) {
      if (*p == '\r' && p + 1 < end && p[1] == '\n') {
        specials.Next();  // the LF of the CRLF
        ++p;
      }
      ++p;
    }
    ++lineNumber;

    if (commaCount == 0 && IsBlank(line)) continue;
    if (commaCount < kFieldCount - 1) {
      result.problems.push_back({lineNumber, "項目が足りません（5項目のうち" +
                                                 std::to_string(commaCount + 1) + "項目）"});
      continue;
    }

    const auto between = [](const char* from, const char* to) {
      return std::string_view(from, static_cast<std::size_t>(to - from));
    };
    const char* const fifthEnd = commaCount >= kFieldCount ? commas[4] : line.data() + line.size();
    bool codeCut = false;
    bool gradeCut = false;
    const std::string_view code =
        FieldText(between(lineStart, commas[0]), MaterialRecord::kProductCodeBytes, &codeCut);
    const std::string_view grade =
        FieldText(between(commas[0] + 1, commas[1]), kFileGradeBytes, &gradeCut);
    if (codeCut) {
      result.warnings.push_back({lineNumber, "商品コードが24バイトを超えるため切り詰めました"});
    }
    if (gradeCut) {
      result.warnings.push_back({lineNumber, "鋼種が16バイトを超えるため切り詰めました"});
    }
    // Trailing commas, as spreadsheets leave them, hold nothing to lose.
    if (commaCount >= kFieldCount &&
        between(commas[4] + 1, line.data() + line.size()).find_first_not_of(", ") !=
            std::string_view::npos) {
      result.warnings.push_back({lineNumber, "6項目目以降を無視しました"});
    }

    if (result.records.size() == result.records.capacity()) GrowAdvised(result.records);
    MaterialRecord& record = result.records.emplace_back();
    record.productCode.assign(code);
    record.grade.assign(grade);
    record.shape = ParseShape(between(commas[1] + 1, commas[2]));
    record.thickness = ParseDimension(between(commas[2] + 1, commas[3]), bytes.data());
    record.width = ParseDimension(between(commas[3] + 1, fifthEnd), bytes.data());
    grades.Add(grade);
  }
}

std::string WriteMasterCsv(std::span<const MaterialRecord> records) {
  std::string out;
  out.reserve(records.size() * 64);  // typical lines are 57 bytes
  AppendMasterLines(out, records);
  return out;
}

bool WriteMasterFile(const std::filesystem::path& path, std::span<const MaterialRecord> records,
                     std::string* error) {
  // Pieces of a few thousand lines: large enough for few writes, small enough
  // to stay in the cache between being made and being written.
  constexpr std::size_t kLinesPerPiece = 4096;
  std::string piece;
  piece.reserve(kLinesPerPiece * 64);
  std::size_t next = 0;
  return file::WriteFileAtomically(
      path,
      [&]() -> std::string_view {
        piece.clear();
        // Records without a code write nothing, so go on until there is text.
        while (piece.empty() && next < records.size()) {
          const std::size_t count = std::min(kLinesPerPiece, records.size() - next);
          AppendMasterLines(piece, records.subspan(next, count));
          next += count;
        }
        return piece;
      },
      error);
}

}  // namespace vantrel
