#include "master/file/SpreadsheetCsv.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/MaterialRecord.h"
#include "master/file/CsvRecords.h"
#include "master/file/FieldText.h"
#include "master/file/MasterEncoding.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

using field_text::AsciiLowerCase;
using field_text::Trimmed;
using field_text::WithoutTrailingSpaces;

constexpr std::size_t kColumnCount = 5;
constexpr std::size_t kGradeBytes = 16;  // as the master's line holds it
constexpr std::string_view kBlanks = " \t";

// One column of the master line: its label in messages, the names a header
// may give it (UTF-8, letters in lower case) and the most bytes it may hold.
struct MasterColumn {
  std::string_view label;
  std::array<std::string_view, 3> names;
  std::size_t maxBytes;  // 0: no limit of its own
};

constexpr std::array<MasterColumn, kColumnCount> kColumns = {{
    {"商品コード", {"商品コード", "商品ｺｰﾄﾞ", "code"}, MaterialRecord::kProductCodeBytes},
    {"鋼種", {"鋼種", "grade", ""}, kGradeBytes},
    {"形状", {"形状", "shape", ""}, 0},
    {"厚み", {"厚み", "thickness", ""}, 0},
    {"幅", {"幅", "width", ""}, 0},
}};

using Columns = std::array<std::size_t, kColumnCount>;  // field index of each column

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

// The column a header field names: its name in UTF-8 or in CP932, as the file is written.
std::optional<std::size_t> NamedColumn(std::string_view field) {
  static const std::vector<std::pair<std::string, std::size_t>> names = [] {
    std::vector<std::pair<std::string, std::size_t>> all;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      for (const std::string_view name : kColumns[c].names) {
        if (name.empty()) continue;
        all.emplace_back(name, c);
        if (std::optional<std::string> cp932 = text::Utf8ToCp932(name); cp932 && *cp932 != name)
          all.emplace_back(std::move(*cp932), c);
      }
    }
    return all;
  }();
  const std::string key = AsciiLowerCase(Trimmed(field));
  for (const auto& [name, column] : names) {
    if (key == name) return column;
  }
  return std::nullopt;
}

// What a first record says as a header: how many of the master's columns it
// names, where each is, and why it cannot serve when it names one twice or
// lacks one.
struct Header {
  std::size_t named = 0;
  Columns columns{};
  std::string problem;
};

Header ReadHeader(const std::vector<CsvField>& fields) {
  constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
  Header header;
  header.columns.fill(kMissing);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<std::size_t> column = NamedColumn(fields[i].text);
    if (!column) continue;
    if (header.columns[*column] != kMissing) {
      if (header.problem.empty())
        header.problem =
            "見出しに「" + std::string(kColumns[*column].label) + "」の列が2つあります";
      continue;
    }
    header.columns[*column] = i;
    ++header.named;
  }
  for (std::size_t c = 0; c < kColumnCount && header.problem.empty(); ++c) {
    if (header.columns[c] == kMissing)
      header.problem = "見出しに「" + std::string(kColumns[c].label) + "」の列がありません";
  }
  return header;
}

// The master's writer puts a code of 24 bytes and a grade of 16 before their commas.
bool IsWriterLine(std::string_view line) {
  constexpr std::size_t kGradeComma = MaterialRecord::kProductCodeBytes + 1 + kGradeBytes;
  return line.find(',') == MaterialRecord::kProductCodeBytes &&
         line.find(',', MaterialRecord::kProductCodeBytes + 1) == kGradeComma;
}

std::string FaultText(CsvFault fault) {
  switch (fault) {
    case CsvFault::UnclosedQuote:
      return "引用符が閉じられないままファイルが終わっています";
    case CsvFault::TextAfterQuote:
      return "閉じた引用符の後、コンマの前に文字があります";
    case CsvFault::None:
      break;
  }
  return {};
}

// The value of one column as the master's line holds it (CP932, a code or
// grade without trailing spaces), or nullopt with `why` when that line cannot
// hold it.
std::optional<std::string> ColumnValue(std::size_t column, std::string_view field,
                                       MasterEncoding encoding, std::string& why) {
  std::string value(field);
  if (encoding == MasterEncoding::Utf8) {
    std::optional<std::string> cp932 = text::Utf8ToCp932(field);
    if (!cp932) {
      why = Cp932Problem(field);
      return std::nullopt;
    }
    value = std::move(*cp932);
  }
  const MasterColumn& info = kColumns[column];
  if (info.maxBytes > 0) value.assign(WithoutTrailingSpaces(value));
  if (value.find(',') != std::string::npos) {
    why = std::string(info.label) + "にコンマがあります";
  } else if (value.find_first_of("\r\n") != std::string::npos) {
    why = std::string(info.label) + "に改行があります";
  } else if (std::any_of(value.begin(), value.end(),
                         [](char c) { return c != '\t' && c >= 0 && c < 0x20; })) {
    // No cell holds them, and the saved master could be taken for no text.
    why = std::string(info.label) + "に制御文字があります";
  } else if (info.maxBytes > 0 && value.size() > info.maxBytes) {
    why = std::string(info.label) + "が" + std::to_string(info.maxBytes) + "バイトを超えています";
  } else {
    return value;
  }
  return std::nullopt;
}

// Turns records into the master's lines, one per record that yields one, and
// collects the reasons of those that do not.
class LineCollector {
 public:
  explicit LineCollector(MasterEncoding encoding) : encoding_(encoding) {}

  void Add(const CsvRecord& record) {
    const std::vector<CsvField>& fields = record.fields;
    if (std::all_of(fields.begin(), fields.end(),
                    [](const CsvField& field) { return IsBlank(field.text); }))
      return;
    if (!started_) {
      started_ = true;
      Header header = ReadHeader(fields);
      if (header.named >= 2) {
        byHeader_ = true;
        columns_ = header.columns;
        unusable_ = std::move(header.problem);
        if (!unusable_.empty()) Problem(record, unusable_);
        return;
      }
    }
    if (!unusable_.empty()) return Problem(record, unusable_);
    if (record.fault != CsvFault::None) return Problem(record, FaultText(record.fault));
    const std::size_t needed = *std::max_element(columns_.begin(), columns_.end()) + 1;
    if (fields.size() < needed)
      return Problem(record, "項目が足りません（" + std::to_string(needed) + "項目のうち" +
                                 std::to_string(fields.size()) + "項目）");
    if (std::all_of(columns_.begin(), columns_.end(),
                    [&](std::size_t i) { return IsBlank(fields[i].text); }))
      return;  // a row of other columns only

    std::string line;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      std::string why;
      const std::optional<std::string> value =
          ColumnValue(c, fields[columns_[c]].text, encoding_, why);
      if (!value) return Problem(record, why);
      if (c > 0) line += ',';
      line += *value;
    }
    // Without a header, as in the master's own form: more fields are
    // ignored, and said when they hold anything.
    if (!byHeader_ && std::any_of(fields.begin() + kColumnCount, fields.end(),
                                  [](const CsvField& field) { return !IsBlank(field.text); }))
      result_.warnings.push_back({record.lineNumber, "6項目目以降を無視しました"});
    lines_ += line;
    lines_ += '\n';
    lineNumbers_.push_back(record.lineNumber);
  }

  // The records of the lines, parsed as the master's own lines are.
  MasterReadResult Finish() {
    MasterReadResult parsed = ReadMasterCsv(lines_);
    result_.records = std::move(parsed.records);
    result_.grades = std::move(parsed.grades);
    for (MasterLineProblem& problem : parsed.problems)
      result_.problems.push_back({lineNumbers_[problem.lineNumber - 1], std::move(problem.reason)});
    for (MasterLineProblem& warning : parsed.warnings)
      result_.warnings.push_back({lineNumbers_[warning.lineNumber - 1], std::move(warning.reason)});
    const auto byLine = [](const MasterLineProblem& a, const MasterLineProblem& b) {
      return a.lineNumber < b.lineNumber;
    };
    std::stable_sort(result_.problems.begin(), result_.problems.end(), byLine);
    std::stable_sort(result_.warnings.begin(), result_.warnings.end(), byLine);
    result_.encoding = encoding_;
    result_.layout = MasterLayout::SpreadsheetCsv;
    return std::move(result_);
  }

 private:
  void Problem(const CsvRecord& record, std::string reason) {
    result_.problems.push_back({record.lineNumber, std::move(reason)});
  }

  MasterEncoding encoding_;
  MasterReadResult result_;
  bool started_ = false;
  bool byHeader_ = false;
  Columns columns_{0, 1, 2, 3, 4};
  std::string unusable_;                  // why no record can be read: the header's fault
  std::string lines_;                     // the master's lines of the records read
  std::vector<std::size_t> lineNumbers_;  // the file line of each of them
};

}  // namespace

bool IsSpreadsheetCsv(std::string_view start) {
  // Rows a spreadsheet leaves empty before its first are only commas.
  const auto empty = [](std::string_view line) {
    return line.find_first_not_of(" \t,") == std::string_view::npos;
  };
  std::string_view line;
  for (std::size_t pos = 0; pos < start.size() && empty(line);) line = NextMasterLine(start, pos);
  if (empty(line) || IsWriterLine(line)) return false;
  CsvRecord record;
  CsvRecordReader(line).Next(record);
  if (ReadHeader(record.fields).named >= 2) return true;
  return std::any_of(record.fields.begin(), record.fields.end(),
                     [](const CsvField& field) { return field.quoted; });
}

MasterReadResult ReadSpreadsheetCsv(std::string_view bytes, MasterEncoding encoding) {
  LineCollector collector(encoding);
  CsvRecordReader reader(bytes);
  for (CsvRecord record; reader.Next(record);) collector.Add(record);
  return collector.Finish();
}

}  // namespace vantrel
