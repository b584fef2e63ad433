#include "master/file/CsvRecords.h"

#include <algorithm>

namespace vantrel {

bool CsvRecordReader::Next(CsvRecord& record) {
  if (rest_.empty()) return false;
  record.lineNumber = lineNumber_;
  record.fields.clear();
  record.fault = CsvFault::None;
  for (;;) {
    ReadField(record.fields.emplace_back(), record.fault);
    if (rest_.empty() || TakeLineEnd()) return true;
    rest_.remove_prefix(1);  // the comma
  }
}

void CsvRecordReader::ReadField(CsvField& field, CsvFault& fault) {
  field = {};
  if (rest_.starts_with('"')) {
    rest_.remove_prefix(1);
    for (;;) {
      const std::size_t quote = rest_.find('"');
      const std::string_view part = rest_.substr(0, quote);
      for (std::size_t i = 0; i < part.size(); ++i) {
        // Line ends inside the quotes are the field's, but still count as lines.
        if (part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n')))
          ++lineNumber_;
      }
      field.text += part;
      if (quote == std::string_view::npos) {
        rest_ = {};
        if (fault == CsvFault::None) fault = CsvFault::UnclosedQuote;
        return;
      }
      rest_.remove_prefix(quote + 1);
      if (!rest_.starts_with('"')) break;
      field.text += '"';
      rest_.remove_prefix(1);
    }
    if (rest_.empty() || rest_[0] == ',' || rest_[0] == '\r' || rest_[0] == '\n') {
      field.quoted = true;
      return;
    }
    if (fault == CsvFault::None) fault = CsvFault::TextAfterQuote;
  }
  // Unquoted text, or what follows a closing quote too early, up to the field's end.
  const std::size_t end = std::min(rest_.find_first_of(",\r\n"), rest_.size());
  field.text += rest_.substr(0, end);
  rest_.remove_prefix(end);
}

bool CsvRecordReader::TakeLineEnd() {
  if (rest_[0] == '\r') {
    rest_.remove_prefix(rest_.starts_with("\r\n") ? 2 : 1);
  } else if (rest_[0] == '\n') {
    rest_.remove_prefix(1);
  } else {
    return false;
  }
  ++lineNumber_;
  return true;
}

}  // namespace vantrel
