#include "master/file/ClipboardText.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/NumberText.h"

namespace vantrel {
namespace {

// One line cut into its fields; a line ends at CR (with its LF), lone LF or the end.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }

  // The next field of the current line, empty once the line has ended.
  std::string_view NextField() {
    // An empty view into the text, never a null one: records copy fields with memcpy.
    if (lineEnded_) return text_.substr(position_, 0);
    const std::size_t start = position_;
    while (position_ < text_.size() && !IsBreak(text_[position_]) && text_[position_] != '\t')
      ++position_;
    const std::string_view field = text_.substr(start, position_ - start);
    if (position_ < text_.size() && text_[position_] == '\t') {
      ++position_;
    } else {
      EndLine();
    }
    return field;
  }

  // Skips what remains of the current line and starts the next one.
  void NextLine() {
    while (!lineEnded_) NextField();
    lineEnded_ = false;
  }

 private:
  static bool IsBreak(char c) { return c == '\r' || c == '\n'; }

  void EndLine() {
    lineEnded_ = true;
    if (position_ >= text_.size()) return;
    if (text_[position_] == '\r') ++position_;
    if (position_ < text_.size() && text_[position_] == '\n') ++position_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  bool lineEnded_ = false;
};

float ReadDimension(std::string_view field) {
  constexpr float kMax = std::numeric_limits<float>::max();
  return std::clamp(number::ReadReal(field).value_or(0.0f), -kMax, kMax);
}

}  // namespace

std::string RecordsToClipboardText(std::span<const MaterialRecord> records,
                                   std::span<const std::size_t> rows) {
  std::string text;
  char numbers[160];
  for (const std::size_t row : rows) {
    if (row >= records.size()) continue;
    const MaterialRecord& record = records[row];
    text += record.productCode.view();
    text += '\t';
    text += record.grade.view();
    const int length =
        std::snprintf(numbers, sizeof numbers, "\t%d\t%3.1f\t%3.1f\r\n", record.shape,
                      static_cast<double>(record.thickness), static_cast<double>(record.width));
    text.append(numbers, static_cast<std::size_t>(std::max(length, 0)));
  }
  return text;
}

PastedRecords ParseClipboardText(std::string_view cp932) {
  PastedRecords pasted;
  LineReader reader(cp932);
  while (!reader.AtEnd()) {
    const std::string_view code = reader.NextField();
    const std::string_view grade = reader.NextField();
    if (code.size() > MaterialRecord::kProductCodeBytes ||
        grade.size() > MaterialRecord::kGradeBytes) {
      return {true, {}};
    }
    MaterialRecord record;
    record.productCode = code;
    record.grade = grade;
    record.shape = number::ReadInteger(reader.NextField(), 10).value_or(0);
    record.thickness = ReadDimension(reader.NextField());
    record.width = ReadDimension(reader.NextField());
    reader.NextLine();
    if (!code.empty()) pasted.records.push_back(record);
  }
  return pasted;
}

}  // namespace vantrel
