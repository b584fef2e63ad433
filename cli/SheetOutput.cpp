/*
 * Collects the pages of a run and writes them as one PDF at the end. Add turns each row into a
 * drawn page in memory, and Write renders the pages together, to standard output or to a file.
 * Nothing reaches the output before Write, so Add must have been called for the rows first.
 */
#include "cli/SheetOutput.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "allocation/CutSheet.h"
#include "platform/file/FileIO.h"
#include "print/OffscreenGui.h"
#include "print/SheetPdf.h"

namespace vantrel::cli {
namespace {

// The time the sheets are made, as the pages show it: "2027/01/01 09:30".
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
  return text;
}

}  // namespace

// The time is taken once here, so all pages carry the same one however long the batch runs. Only
// the file name of the batch is kept: "jobs/orders.csv" becomes "orders.csv".
SheetOutput::SheetOutput(std::string path, const AllocationParams& params, std::string requestsFile)
    : path_(std::move(path)),
      params_(params),
      requestsFile_(std::filesystem::path(requestsFile).filename().string()),
      printedAt_(Now()) {}

void SheetOutput::Add(const CutRequest& request, std::span<const AllocationResult> rows,
                      RowEncoding encoding, std::optional<int> lineNumber) {
  CutSheetInput input;
  // The request is converted whatever `encoding` says, because that describes the rows alone.
  // Converting a row that is already UTF-8 would garble its texts.
  input.request = Utf8Request(request);
  input.params = params_;
  input.printedAt = printedAt_;
  if (lineNumber) input.order = requestsFile_ + ":" + std::to_string(*lineNumber);
  for (const AllocationResult& row : rows) {
    input.row = encoding == RowEncoding::Cp932 ? Utf8Row(row) : row;
    pages_.push_back(CutSheetPage(input));
  }
}

bool SheetOutput::Write(std::ostream& out, std::ostream& err) const {
  // No rows counts as success, and a file from an earlier run is left untouched.
  if (pages_.empty()) return true;
  // Painting needs a QGuiApplication; the offscreen platform needs no display.
  const OffscreenGui gui;
  const std::optional<std::string> pdf = SheetPdf(pages_, "切断指示書");
  if (!pdf) {
    err << "vantrel-cli: cannot make the sheets' PDF\n";
    return false;
  }
  if (ToStandardOutput()) {
    out.write(pdf->data(), static_cast<std::streamsize>(pdf->size()));
    // The flush comes before the test, so that a failure on buffered bytes is seen too.
    out.flush();
    if (out) return true;
    err << "vantrel-cli: cannot write the output\n";
    return false;
  }
  std::string reason;
  if (file::WriteFileAtomically(path_, *pdf, &reason)) return true;
  err << "vantrel-cli: sheets: " << reason << '\n';
  return false;
}

}  // namespace vantrel::cli
