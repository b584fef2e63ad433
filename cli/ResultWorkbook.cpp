/*
 * Fills an xlsx workbook in a temporary file cell by cell, then puts the finished bytes at the
 * destination path. The constructor creates the temporary file and writes the header row; rows are
 * then appended through the one row and column cursor kept in Sheet. When the start fails, adding
 * rows does nothing and Finish reports it. Finish comes last, because closing the workbook frees
 * the worksheet that rows go to.
 */
#include "cli/ResultWorkbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "cli/BatchRequests.h"
#include "cli/Utf8.h"
#include "platform/file/FileIO.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {
namespace {

// Fifteen titles for the twelve columns: the length cell becomes two and the error cell three.
// AddRun writes its cells in this same order.
constexpr std::string_view kResultTitles[] = {
    "商品ｺｰﾄﾞ", "材料情報", "最小長", "必要長", "姿勢",     "切断方法", "切断長1", "切断長2",
    "等分長",   "誤差H",    "誤差W",  "誤差D",  "切断回数", "切断面積", "端尺質量"};
// WriteOrder fills these nine columns in this order and uses their count to skip them for an order
// without a request.
constexpr std::string_view kOrderTitles[] = {"line",     "grade",    "thickness",
                                             "width",    "length",   "allowance",
                                             "quantity", "rotation", "division"};

// A float as the number its shortest text stands for (2.48, not 2.4800000190734863).
double Shortest(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// The two lengths of "min/needed", or nothing when the text is not two numbers.
std::optional<std::pair<double, double>> Lengths(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view part) -> std::optional<double> {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    double value = 0;
    // from_chars skips no blanks, hence the loop above, and the whole part must be used up: "2500/
    // 2530" gives 2500 and 2530, but "2500 /2530" gives nothing because of the blank before the
    // slash.
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
  };
  const std::optional<double> minimum = number(text.substr(0, slash));
  const std::optional<double> needed = number(text.substr(slash + 1));
  if (!minimum || !needed) return std::nullopt;
  return std::pair{*minimum, *needed};
}

}  // namespace

// The workbook being filled, in a temporary file until it is finished.
struct ResultWorkbook::Sheet {
  std::string temporary;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* worksheet = nullptr;
  lxw_row_t row = 0;
  lxw_col_t column = 0;

  void Text(std::string_view utf8) {
    // The library wants a terminated string, which a view need not be.
    const std::string text(utf8);
    worksheet_write_string(worksheet, row, column++, text.c_str(), nullptr);
  }
  void Number(double value) { worksheet_write_number(worksheet, row, column++, value, nullptr); }
  void NextRow() {
    ++row;
    column = 0;
  }
};

ResultWorkbook::ResultWorkbook(std::filesystem::path path, bool batch, RowEncoding encoding)
    : path_(std::move(path)),
      batch_(batch),
      encoding_(encoding),
      sheet_(std::make_unique<Sheet>()) {
  std::string name = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  ::close(fd);
  sheet_->temporary = name;
  sheet_->workbook = workbook_new(name.c_str());
  if (!sheet_->workbook) return;
  sheet_->worksheet = workbook_add_worksheet(sheet_->workbook, nullptr);
  if (batch_) {
    for (const std::string_view title : kOrderTitles) sheet_->Text(title);
  }
  for (const std::string_view title : kResultTitles) sheet_->Text(title);
  sheet_->NextRow();
}

ResultWorkbook::~ResultWorkbook() {
  // Still open only when Finish did not close it: closing releases it into the temporary file,
  // which is then removed, so the destination stays as it was.
  if (sheet_->workbook) workbook_close(sheet_->workbook);
  if (!sheet_->temporary.empty()) ::unlink(sheet_->temporary.c_str());
}

namespace {

// The order's line and request, first in each of its rows.
void WriteOrder(ResultWorkbook::Sheet& s, const BatchOrder& order) {
  s.Number(static_cast<double>(order.lineNumber));
  const CutRequest* request = order.request;
  if (!request) {
    // Skips to column 9, counted from 0, so that the next cell lands under the first result title,
    // as it does after a full request.
    s.column = static_cast<lxw_col_t>(std::size(kOrderTitles));
    return;
  }
  // The request's grade is CP932 even when the rows are UTF-8.
  s.Text(text::Cp932ToUtf8Lossy(request->grade));
  s.Number(Shortest(request->thickness));
  s.Number(Shortest(request->width));
  s.Number(Shortest(request->productLength));
  s.Number(Shortest(request->machiningAllowance));
  s.Number(request->quantity);
  s.Number(request->rotation);
  s.Number(request->equalDivision);
}

}  // namespace

void ResultWorkbook::AddRun(std::span<const AllocationResult> rows, const BatchOrder& order) {
  if (!sheet_->worksheet) return;
  const auto text = [&](const std::string& bytes) {
    return encoding_ == RowEncoding::Utf8 ? ValidUtf8(bytes) : text::Cp932ToUtf8Lossy(bytes);
  };
  Sheet& s = *sheet_;
  for (const AllocationResult& row : rows) {
    if (batch_) WriteOrder(s, order);
    s.Text(text(row.productCode));
    s.Text(text(row.materialText));
    if (const auto lengths = Lengths(row.lengthText)) {
      s.Number(lengths->first);
      s.Number(lengths->second);
    } else {
      // A text that is not two numbers goes whole under the first length title; the second stays
      // empty so that the posture keeps its column.
      s.Text(text(row.lengthText));
      ++s.column;
    }
    s.Number(row.posture);
    s.Text(text(row.methodText));
    s.Number(Shortest(row.cutLength));
    s.Number(Shortest(row.remnantSize));
    s.Number(Shortest(row.divisionLength));
    s.Number(Shortest(row.errorH));
    s.Number(Shortest(row.errorW));
    s.Number(Shortest(row.errorD));
    s.Number(row.cutCount);
    s.Number(Shortest(row.cutArea));
    s.Number(Shortest(row.remnantMass));
    s.NextRow();
  }
}

// Writes the order's cells without asking `batch_`, so it fits only a workbook made for a batch.
void ResultWorkbook::AddWithoutRows(const BatchOrder& order, std::string_view why) {
  if (!sheet_->worksheet) return;
  WriteOrder(*sheet_, order);
  sheet_->Text(why);
  sheet_->NextRow();
}

bool ResultWorkbook::Finish(std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + path_.string() + ": " + why;
    return false;
  };
  if (!sheet_->workbook) return fail("the workbook could not be started");
  const lxw_error closed = workbook_close(sheet_->workbook);
  // The close frees the workbook even when it fails; the pointer is cleared at once so that the
  // destructor does not close it again.
  sheet_->workbook = nullptr;
  if (closed != LXW_NO_ERROR) return fail(lxw_strerror(closed));
  std::string reason;
  const std::optional<std::string> bytes = file::ReadFile(sheet_->temporary, &reason);
  if (!bytes) return fail(reason);
  // The destination is first touched here, after the workbook was closed and read back without
  // error.
  return file::WriteFileAtomically(path_, *bytes, error);
}

}  // namespace vantrel::cli
