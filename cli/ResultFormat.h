#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "allocation/ResultColumns.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel::cli {

// Xlsx goes to a workbook file (ResultWorkbook.h): the writer writes nothing for it.
enum class OutputFormat { Table, Csv, Json, Xlsx };

// The encoding of the rows' texts: CP932 from a master file, UTF-8 from a
// device's databases (the handheld holds its texts as UTF-8).
enum class RowEncoding { Cp932, Utf8 };

inline constexpr std::size_t kResultColumns = kResultColumnCount;
using ResultCells = std::array<std::string, kResultColumns>;

// The headers of the twelve result columns, in the desktop's order.
const ResultCells& ResultHeaders();

// A row's twelve cells in the desktop's order as its result list shows them, in
// UTF-8 (bytes that are not of the rows' encoding show as U+FFFD).
ResultCells FormatResultCells(const AllocationResult& row,
                              RowEncoding encoding = RowEncoding::Cp932);

// The text shown instead of a table when a run leaves no rows.
inline constexpr std::string_view kNoRowsText = "加工可能な材料がありません。";

// The rows as a table aligned by display width, with a header line; or the
// no-rows text.
void WriteTable(std::ostream& out, std::span<const AllocationResult> rows,
                RowEncoding encoding = RowEncoding::Cp932);

// One order of a batch as its file has it: the line number (the header is line
// 1), the line as written in UTF-8, and the request read from it (grade CP932).
struct BatchOrder {
  std::size_t lineNumber = 0;
  std::string_view text;
  const CutRequest* request = nullptr;
};

// One run as a JSON object on one line, without a line end: for a batch order
// its "line" and "request" first, then "outcome" and the rows in ranked order.
// A batch order that completed without rows has the outcome "none".
// Floats are written in their shortest form that reads back as the same
// single-precision value (2.48, not 2.479999542236328); a value that is no
// number as null.
std::string ResultJson(RunOutcome outcome, std::span<const AllocationResult> rows,
                       RowEncoding encoding = RowEncoding::Cp932,
                       const BatchOrder* order = nullptr);

// Writes the results of one or more runs in one format. A single run prints
// bare; a batch labels each run by its line number in the batch file (table:
// a heading line, CSV: a first "request" column, JSON: one object per line),
// and every order of a batch gives at least one CSV line or JSON object: an
// order without rows a CSV line of its number and why (the no-rows text or
// the refusal), a JSON object with its outcome.
class ResultWriter {
 public:
  // Writes the CSV header line at once. `spreadsheet`: the CSV begins with the
  // UTF-8 byte order mark and its lines end in CR LF, so that a Japanese
  // spreadsheet takes it for UTF-8.
  ResultWriter(std::ostream& out, OutputFormat format, bool batch,
               RowEncoding encoding = RowEncoding::Cp932, bool spreadsheet = false);

  // `order` is the batch order the run answers; unused for a single run.
  void WriteRun(RunOutcome outcome, std::span<const AllocationResult> rows,
                const BatchOrder& order = {});
  // A batch order that was refused with `message` (UTF-8) and did not run.
  void WriteRefused(const BatchOrder& order, std::string_view message);

 private:
  void WriteCsvWithoutRows(const BatchOrder& order, std::string_view text);
  std::string_view CsvLineEnd() const { return spreadsheet_ ? "\r\n" : "\n"; }

  std::ostream& out_;
  OutputFormat format_;
  bool batch_;
  RowEncoding encoding_;
  bool spreadsheet_;
  bool first_ = true;
};

}  // namespace vantrel::cli
