#include "cli/ResultFormat.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/CsvText.h"
#include "cli/DisplayWidth.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

// Columns whose cells are numbers: right-aligned in the table.
constexpr std::array<bool, kResultColumns> kNumericColumn{false, false, false, true, false, true,
                                                          true,  true,  false, true, true,  true};
constexpr std::string_view kColumnGap = "  ";

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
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
  static const ResultCells headers{"商品ｺｰﾄﾞ",        "材料情報", "最小/必要長", "姿勢",
                                   "切断方法",        "切断長1",  "切断長2",     "等分長",
                                   "誤差寸法(HxWxD)", "切断回数", "切断面積",    "端尺質量"};
  return headers;
}

ResultCells FormatResultCells(const AllocationResult& row, RowEncoding encoding) {
  return {Utf8(row.productCode, encoding),
          Utf8(row.materialText, encoding),
          Utf8(row.lengthText, encoding),
          Printf("%d", row.posture),
          Utf8(row.methodText, encoding),
          Printf("%4.1f", D(row.cutLength)),
          Printf("%4.1f", D(row.remnantSize)),
          Printf("%4.1f", D(row.divisionLength)),
          Printf("%3.2fx%3.2fx%3.2f", D(row.errorH), D(row.errorW), D(row.errorD)),
          Printf("%d", row.cutCount),
          Printf("%5.1f", D(row.cutArea)),
          Printf("%4.2f", D(row.remnantMass))};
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
      line += kNumericColumn[c] ? PadLeft(cells[c], widths[c]) : PadRight(cells[c], widths[c]);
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
