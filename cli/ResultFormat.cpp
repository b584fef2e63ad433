#include "cli/ResultFormat.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/CsvText.h"
#include "cli/DisplayWidth.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view kColumnGap = "  ";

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
    default:
      return false;
  }
}

std::string Utf8(const std::string& text, RowEncoding encoding) {
  return encoding == RowEncoding::Utf8 ? ValidUtf8(text) : text::Cp932ToUtf8Lossy(text);
}

double D(float value) { return static_cast<double>(value); }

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

}  // namespace

const ResultCells& ResultHeaders() {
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

void WriteTable(std::ostream& out, const std::vector<AllocationResult>& rows,
                RowEncoding encoding) {
  if (rows.empty()) {
    out << kNoRowsText << '\n';
    return;
  }
  std::vector<ResultCells> lines{ResultHeaders()};
  for (const AllocationResult& row : rows) lines.push_back(FormatResultCells(row, encoding));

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
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

std::string ResultJson(RunOutcome outcome, const std::vector<AllocationResult>& rows,
                       RowEncoding encoding) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const AllocationResult& row : rows) {
    nlohmann::ordered_json item;
    item["productCode"] = Utf8(row.productCode, encoding);
    item["materialText"] = Utf8(row.materialText, encoding);
    item["lengthText"] = Utf8(row.lengthText, encoding);
    item["posture"] = row.posture;
    item["method"] = row.method;
    item["divisions"] = row.divisions;
    item["methodText"] = Utf8(row.methodText, encoding);
    item["cutLength"] = D(row.cutLength);
    item["remnantSize"] = D(row.remnantSize);
    item["divisionLength"] = D(row.divisionLength);
    item["errorH"] = D(row.errorH);
    item["errorW"] = D(row.errorW);
    item["errorD"] = D(row.errorD);
    item["cutCount"] = row.cutCount;
    item["cutArea"] = D(row.cutArea);
    item["remnantMass"] = D(row.remnantMass);
    array.push_back(std::move(item));
  }
  nlohmann::ordered_json run;
  run["outcome"] = OutcomeName(outcome);
  run["rows"] = std::move(array);
  return run.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ResultWriter::ResultWriter(std::ostream& out, OutputFormat format, bool batch, RowEncoding encoding)
    : out_(out), format_(format), batch_(batch), encoding_(encoding) {
  // A CSV always has its header line, even when no run follows.
  if (format_ == OutputFormat::Csv) {
    std::vector<std::string> header;
    if (batch_) header.push_back("request");
    header.insert(header.end(), ResultHeaders().begin(), ResultHeaders().end());
    out_ << CsvLine(header) << '\n';
  }
}

void ResultWriter::WriteRun(RunOutcome outcome, const std::vector<AllocationResult>& rows,
                            std::size_t request, std::string_view heading) {
  const bool first = std::exchange(first_, false);
  switch (format_) {
    case OutputFormat::Table:
      if (batch_) {
        if (!first) out_ << '\n';
        out_ << "request " << request << ": " << heading << '\n';
      }
      WriteTable(out_, rows, encoding_);
      break;
    case OutputFormat::Csv:
      for (const AllocationResult& row : rows) {
        std::vector<std::string> cells;
        if (batch_) cells.push_back(std::to_string(request));
        const ResultCells rowCells = FormatResultCells(row, encoding_);
        cells.insert(cells.end(), rowCells.begin(), rowCells.end());
        out_ << CsvLine(cells) << '\n';
      }
      break;
    case OutputFormat::Json:
      out_ << ResultJson(outcome, rows, encoding_) << '\n';
      break;
  }
}

}  // namespace vantrel::cli
