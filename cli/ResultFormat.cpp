/*
 * Writes allocation results as an aligned table, CSV lines or JSON objects. FormatResultCells
 * gives the table and the CSV the same cells in the order of the desktop's columns, while
 * ResultJson takes the row's fields directly. ResultWriter sends each run to the chosen form; its
 * constructor already writes the CSV header, so it must be created before anything else goes to
 * that stream. In a batch, each CSV line and JSON object carries the request's line number, so
 * that results can be matched with their requests.
 */
#include "cli/ResultFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "cli/CsvText.h"
#include "cli/DisplayWidth.h"
#include "cli/JsonText.h"
#include "cli/MessageText.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The table right-aligns the columns whose cells are one number.
bool HoldsOneNumber(ResultColumn column) {
  switch (column) {
    case ResultColumn::Posture:
    case ResultColumn::CutLength:
    case ResultColumn::RemnantSize:
    case ResultColumn::DivisionLength:
    case ResultColumn::CutCount:
    case ResultColumn::CutArea:
    case ResultColumn::RemnantMass:
      return true;
    // A column not listed above is aligned left, so a new numeric column has to be added there.
    default:
      return false;
  }
}

// Both ways lead to UTF-8, which JsonLine requires. Text said to be UTF-8 is still passed through
// ValidUtf8, so ill-formed bytes do not reach the output.
std::string Utf8(const std::string& text, RowEncoding encoding) {
  return encoding == RowEncoding::Utf8 ? ValidUtf8(text) : text::Cp932ToUtf8Lossy(text);
}

std::string_view OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return "completed";
    case RunOutcome::Rejected:
      return "rejected";
    case RunOutcome::Stopped:
      return "stopped";
  }
  return "stopped";
}

// A JSON text built in one string: the writer's fields in a fixed order, so
// no document is built per row. Texts must be UTF-8; they are escaped as
// JSON requires and otherwise kept as they are.
class JsonLine {
 public:
  // A bracket is itself an item of what encloses it, so it may need a comma before it, while the
  // first item inside must not have one. Open('{'), Key("a"), Number(1), Key("b") gives
  // {"a":1,"b": so far.
  JsonLine& Open(char bracket) {
    Separate();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  JsonLine& Close(char bracket) {
    text_ += bracket;
    // The closed object or array counts as an item, so whatever follows it gets a comma.
    first_ = false;
    return *this;
  }
  JsonLine& Key(std::string_view key) {
    // Going through String puts the comma before the key and escapes it.
    String(key);
    text_ += ':';
    first_ = true;  // the value follows without a comma
    return *this;
  }
  JsonLine& String(std::string_view utf8) {
    Separate();
    AppendJsonString(text_, utf8);
    first_ = false;
    return *this;
  }
  template <typename Value>
  JsonLine& Number(Value value) {
    Separate();
    if constexpr (std::is_floating_point_v<Value>) {
      // Catches NaN as well as the infinities; to_chars would write words that are not JSON.
      if (!std::isfinite(value)) {
        text_ += "null";  // JSON has no infinities
        first_ = false;
        return *this;
      }
    }
    // Room enough for the shortest form of a double and for any 64-bit integer, so the error code
    // is not looked at. That form reads back as the same value: a float 0.1f is written as 0.1.
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    first_ = false;
    return *this;
  }
  // Moves the text out, so it is called once, after the last Close.
  std::string Take() { return std::move(text_); }

 private:
  // Every value and key passes here before it is written; `first_` is true at the start, after an
  // opening bracket and after a key.
  void Separate() {
    if (!first_) text_ += ',';
    first_ = false;
  }

  std::string text_;
  bool first_ = true;
};

}  // namespace

const ResultCells& ResultHeaders() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const ResultCells headers = [] {
    ResultCells titles;
    for (std::size_t c = 0; c < kResultColumns; ++c) {
      titles[c] = DesktopResultColumns()[c].title;
    }
    return titles;
  }();
  return headers;
}

ResultCells FormatResultCells(const AllocationResult& row, RowEncoding encoding) {
  ResultCells cells;
  for (std::size_t c = 0; c < kResultColumns; ++c) {
    cells[c] = Utf8(ResultCellText(row, DesktopResultColumns()[c].content), encoding);
  }
  return cells;
}

void WriteTable(std::ostream& out, std::span<const AllocationResult> rows, RowEncoding encoding) {
  if (rows.empty()) {
    out << kNoRowsText << '\n';
    return;
  }
  // The titles are the first line, so they count in the column widths like any row.
  std::vector<ResultCells> lines{ResultHeaders()};
  for (const AllocationResult& row : rows) {
    // A terminal would act on control characters in a code or a grade
    // (escape sequences move the cursor, change colours): the table shows
    // them escaped. CSV and JSON keep the texts exactly.
    ResultCells cells = FormatResultCells(row, encoding);
    for (std::string& cell : cells) cell = ShownText(cell);
    lines.push_back(std::move(cells));
  }

  // Widths start at zero and need a pass of their own, since a column's width is known only after
  // its last cell. They are measured by DisplayWidth and not in bytes, because a Japanese
  // character takes three bytes in UTF-8 but two columns.
  std::array<std::size_t, kResultColumns> widths{};
  for (const ResultCells& cells : lines) {
    for (std::size_t c = 0; c < kResultColumns; ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    }
  }
  for (const ResultCells& cells : lines) {
    std::string line;
    for (std::size_t c = 0; c < kResultColumns; ++c) {
      if (c > 0) line += kColumnGap;
      const bool right = HoldsOneNumber(DesktopResultColumns()[c].content);
      line += right ? PadLeft(cells[c], widths[c]) : PadRight(cells[c], widths[c]);
    }
    // Drops the padding after the last text. For a line of blanks only, the search returns npos,
    // and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

// `order` is null for a single run, which leaves out "line" and "request"; the other keys are the
// same in both cases.
std::string ResultJson(RunOutcome outcome, std::span<const AllocationResult> rows,
                       RowEncoding encoding, const BatchOrder* order) {
  JsonLine json;
  json.Open('{');
  if (order) {
    json.Key("line").Number(static_cast<std::uint64_t>(order->lineNumber));
    // A null request leaves out just this object; the line number is still written.
    if (const CutRequest* request = order->request) {
      json.Key("request").Open('{');
      // The request's grade is in CP932 whatever `encoding` says of the rows, so Utf8() would be
      // wrong here.
      json.Key("grade").String(text::Cp932ToUtf8Lossy(request->grade));
      json.Key("thickness").Number(request->thickness);
      json.Key("width").Number(request->width);
      json.Key("length").Number(request->productLength);
      json.Key("allowance").Number(request->machiningAllowance);
      json.Key("quantity").Number(request->quantity);
      json.Key("rotation").Number(request->rotation);
      json.Key("division").Number(request->equalDivision);
      json.Close('}');
    }
  }
  // A batch says of each order why it has no rows.
  const bool none = order && outcome == RunOutcome::Completed && rows.empty();
  // Only a completed run of a batch becomes "none"; a stopped or rejected one without rows keeps
  // its own name, and a single run stays "completed" with an empty array.
  json.Key("outcome").String(none ? "none" : OutcomeName(outcome));
  json.Key("rows").Open('[');
  for (const AllocationResult& row : rows) {
    json.Open('{');
    json.Key("productCode").String(Utf8(row.productCode, encoding));
    json.Key("materialText").String(Utf8(row.materialText, encoding));
    json.Key("lengthText").String(Utf8(row.lengthText, encoding));
    json.Key("posture").Number(row.posture);
    // to_chars does not take an enumeration, so the method is written as its number.
    json.Key("method").Number(static_cast<std::int32_t>(row.method));
    json.Key("divisions").Number(row.divisions);
    json.Key("methodText").String(Utf8(row.methodText, encoding));
    json.Key("cutLength").Number(row.cutLength);
    json.Key("remnantSize").Number(row.remnantSize);
    json.Key("divisionLength").Number(row.divisionLength);
    json.Key("errorH").Number(row.errorH);
    json.Key("errorW").Number(row.errorW);
    json.Key("errorD").Number(row.errorD);
    json.Key("cutCount").Number(row.cutCount);
    json.Key("cutArea").Number(row.cutArea);
    json.Key("remnantMass").Number(row.remnantMass);
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
  return json.Take();
}

ResultWriter::ResultWriter(std::ostream& out, OutputFormat format, bool batch, RowEncoding encoding,
                           bool spreadsheet)
    : out_(out), format_(format), batch_(batch), encoding_(encoding), spreadsheet_(spreadsheet) {
  // A CSV always has its header line, even when no run follows.
  if (format_ == OutputFormat::Csv) {
    std::vector<std::string> header;
    // Shifts the result columns by one; WriteRun and WriteCsvWithoutRows put the line number in
    // this place.
    if (batch_) header.push_back("request");
    header.insert(header.end(), ResultHeaders().begin(), ResultHeaders().end());
    // The mark has to be the very first bytes of the output; spreadsheet programs such as Excel
    // recognise UTF-8 by it.
    if (spreadsheet_) out_ << kUtf8ByteOrderMark;
    out_ << CsvLine(header) << CsvLineEnd();
  }
}

void ResultWriter::WriteRun(RunOutcome outcome, std::span<const AllocationResult> rows,
                            const BatchOrder& order) {
  // Reads the flag and clears it in one step, so that blank lines stand between the tables of a
  // batch and not before the first.
  const bool first = std::exchange(first_, false);
  switch (format_) {
    case OutputFormat::Table:
      if (batch_) {
        if (!first) out_ << '\n';
        out_ << "request " << order.lineNumber << ": " << ShownText(order.text) << '\n';
      }
      WriteTable(out_, rows, encoding_);
      break;
    case OutputFormat::Csv:
      // In a batch a request without rows still gets a line, so that none is missing from the CSV;
      // a single run leaves just the header.
      if (batch_ && rows.empty()) WriteCsvWithoutRows(order, kNoRowsText);
      for (const AllocationResult& row : rows) {
        std::vector<std::string> cells;
        if (batch_) cells.push_back(std::to_string(order.lineNumber));
        const ResultCells rowCells = FormatResultCells(row, encoding_);
        cells.insert(cells.end(), rowCells.begin(), rowCells.end());
        out_ << CsvLine(cells) << CsvLineEnd();
      }
      break;
    case OutputFormat::Json:
      // One object per run, each on its own line, so a batch can be read line by line.
      out_ << ResultJson(outcome, rows, encoding_, batch_ ? &order : nullptr) << '\n';
      break;
    case OutputFormat::Xlsx:
      break;
  }
}

void ResultWriter::WriteRefused(const BatchOrder& order, std::string_view message) {
  // A refusal counts as output, so the next table is set off by a blank line even if this was the
  // first request.
  first_ = false;
  switch (format_) {
    case OutputFormat::Table:
    case OutputFormat::Xlsx:
      break;  // the message is on the error stream
    case OutputFormat::Csv:
      WriteCsvWithoutRows(order, message);
      break;
    case OutputFormat::Json: {
      JsonLine json;
      json.Open('{');
      json.Key("line").Number(static_cast<std::uint64_t>(order.lineNumber));
      json.Key("outcome").String("refused");
      // The message goes in unconverted, so it must be UTF-8 already.
      json.Key("message").String(message);
      json.Close('}');
      out_ << json.Take() << '\n';
      break;
    }
  }
}

void ResultWriter::WriteCsvWithoutRows(const BatchOrder& order, std::string_view text) {
  // One cell more than the result columns, for the line number. The text takes the first result
  // column and the others stay empty, so the line has as many fields as a batch's header.
  std::vector<std::string> cells(kResultColumns + 1);
  cells[0] = std::to_string(order.lineNumber);
  cells[1] = text;
  out_ << CsvLine(cells) << CsvLineEnd();
}

}  // namespace vantrel::cli
