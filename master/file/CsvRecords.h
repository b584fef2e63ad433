#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One field of a CSV record: its text with the enclosing quotes taken off and
// every "" inside them made one quote.
struct CsvField {
  std::string text;
  bool quoted = false;  // enclosed in quotes that close before a comma or the record's end
};

// What spoilt a record's quoting; the record's fields are then only a guess.
enum class CsvFault {
  None,
  UnclosedQuote,   // a quoted field still open at the end of the text
  TextAfterQuote,  // a closing quote followed by text before the next comma
};

struct CsvRecord {
  std::size_t lineNumber = 0;  // the line it starts on, 1-based
  std::vector<CsvField> fields;
  CsvFault fault = CsvFault::None;
};

// Reads the records of a CSV text as spreadsheets write it: fields separated
// by commas, a field enclosed in double quotes may hold commas, quotes (as "")
// and line ends. A record ends at a line end outside quotes: LF, CRLF or a
// lone CR, which are also what the line numbers count. Works on UTF-8 and on
// Shift-JIS bytes alike, since neither's multibyte characters hold a comma, a
// quote or a line end. A blank line is a record of one empty field.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::string_view bytes) : rest_(bytes) {}

  // The next record into `record`; false at the end of the text.
  bool Next(CsvRecord& record);

 private:
  // Reads one field into `field` up to its comma or line end, both left unread.
  void ReadField(CsvField& field, CsvFault& fault);
  // Takes a line end at the start of the rest, counting it; false if none.
  bool TakeLineEnd();

  std::string_view rest_;
  std::size_t lineNumber_ = 1;
};

}  // namespace vantrel
