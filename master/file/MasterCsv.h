#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/MaterialRecord.h"
#include "master/file/NonTextKind.h"

namespace vantrel {

// A line of the master that did not yield a record, or that yielded one but
// lost part of its text on the way.
struct MasterLineProblem {
  std::size_t lineNumber;  // 1-based
  std::string reason;      // UTF-8, one line
};

// How the bytes of a master file were taken.
enum class MasterEncoding {
  Cp932,    // the master's own encoding, plain ASCII included
  Utf8,     // not CP932 but UTF-8, or marked as UTF-8: converted to CP932
  Unknown,  // neither: read byte for byte as CP932, so some texts are garbage
};

// How the lines of a master file were laid out.
enum class MasterLayout {
  Master,          // the master's own form: five fields, no quoting, no header
  SpreadsheetCsv,  // a spreadsheet's CSV (SpreadsheetCsv.h), read into the same records
};

struct MasterReadResult {
  std::vector<MaterialRecord> records;
  // Every grade the records use, in order of first appearance (CP932 bytes,
  // trailing spaces removed), for the caller's grade list.
  std::vector<std::string> grades;
  // Lines skipped, and why: not blank, but fewer than five fields (or, in a
  // spreadsheet's CSV, a value the master cannot hold).
  std::vector<MasterLineProblem> problems;
  // Lines read, but with a code or grade cut to its width or fields after the
  // fifth ignored; saving the master drops what was cut.
  std::vector<MasterLineProblem> warnings;
  MasterEncoding encoding = MasterEncoding::Cp932;
  MasterLayout layout = MasterLayout::Master;
  // Set when the file is no text at all: it was refused, and nothing else is set.
  std::optional<NonTextKind> notText;
};

// The line that starts at `pos`, without its end, and `pos` moved past that
// end. A line ends at LF, CRLF or a lone CR, and every field with it: a short
// line never reaches into the next one.
std::string_view NextMasterLine(std::string_view bytes, std::size_t& pos);

// The most records a master text of `bytes` bytes can hold: a record needs
// four commas and a line end (the last line's aside).
std::size_t MaxMasterRecords(std::size_t bytes);

// Parses the text of a material master file (CP932, lines ending in CRLF, LF
// or CR, five comma-separated fields without quoting). Blank lines are skipped
// silently; every other line either yields a record or is reported.
MasterReadResult ReadMasterCsv(std::string_view bytes);

// Every grade once, in order of first appearance, held as its own copy so the
// text it came from may be a reused buffer. Masters are mostly grouped by
// grade, so a line's grade is first compared with the previous line's.
class MasterGradeCollector {
 public:
  explicit MasterGradeCollector(std::vector<std::string>& grades) : grades_(grades) {}
  void Add(std::string_view grade);

 private:
  std::vector<std::string>& grades_;
  std::unordered_set<std::string> known_;
  std::string last_;
  bool hasLast_ = false;
};

// Parses whole lines of a master (the text ends at a line end, or is the end
// of the file), appending to `result`; `lineNumber` counts the lines before
// them and is moved past them. Pieces of one text parsed in order give what
// ReadMasterCsv gives for the whole, records reserved by the caller.
void ParseMasterLines(std::string_view lines, MasterReadResult& result,
                      MasterGradeCollector& grades, std::size_t& lineNumber);

// The file text of the records: one "%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\r\n" line
// per record with a non-empty product code.
std::string WriteMasterCsv(std::span<const MaterialRecord> records);

// Writes that text to the file atomically, made and written a piece at a
// time, so that a large master is not held twice. False with `error` set when
// the file could not be written; the old file is then as it was.
bool WriteMasterFile(const std::filesystem::path& path, std::span<const MaterialRecord> records,
                     std::string* error = nullptr);

}  // namespace vantrel
