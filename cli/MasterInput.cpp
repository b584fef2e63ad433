/*
 * Loads a master from a file or a stream and reports what the reader noticed on the way. Both
 * sources end in the same MasterReadResult, so the checks after it do not care where the bytes
 * came from. Refusals are decided before the first warning is written; then come the remarks on
 * the whole file, those on single lines, and the summary.
 */
#include "cli/MasterInput.h"

#include <algorithm>
#include <string>

#include "cli/InputStream.h"
#include "master/file/MasterCsv.h"
#include "master/file/MasterEncoding.h"
#include "master/file/MasterFileRead.h"

namespace vantrel::cli {
namespace {

// What a file that is no text is, as the refusal names it.
std::string NonTextKindText(NonTextKind kind) {
  switch (kind) {
    case NonTextKind::ZipArchive:
      return "a ZIP archive, as an xlsx workbook is";
    case NonTextKind::OleCompound:
      return "an OLE compound file, as an xls workbook is";
    case NonTextKind::PdfDocument:
      return "a PDF document";
    case NonTextKind::NulBytes:
      return "binary data: it holds NUL bytes";
  }
  // Reached only by a value that is none of the kinds above.
  return "binary data";
}

}  // namespace

std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path,
                                                      std::ostream& warnings, std::string& error) {
  std::string reason;
  std::optional<MasterReadResult> read;
  // Whichever branch runs, a failure leaves `read` empty and the cause in `reason`, so one check
  // below serves both.
  if (!IsStreamInput(path)) {
    read = ReadMasterFileAt(path, &reason);
  } else if (const std::optional<std::string> bytes = ReadStreamInput(path, &reason)) {
    read = ReadMasterFile(*bytes);
  }
  if (!read) {
    error = "master file: " + reason;
    return std::nullopt;
  }
  MasterReadResult& master = *read;
  const std::string name = InputName(path);
  if (master.notText) {
    error =
        "master file: " + path + ": not a text master (" + NonTextKindText(*master.notText) + ")";
    return std::nullopt;
  }
  if (master.layout == MasterLayout::SpreadsheetCsv) {
    warnings << name << ": read as a spreadsheet's CSV (a header row or quoted fields)\n";
  }
  if (master.encoding == MasterEncoding::Utf8) {
    warnings << name << ": read as UTF-8 and converted to Shift-JIS (CP932)\n";
  } else if (master.encoding == MasterEncoding::Unknown) {
    warnings << name << ": neither Shift-JIS (CP932) nor UTF-8; texts are read as they are and "
             << "some may be garbled\n";
  }
  // Skipped lines and lines read with text cut off, in line order.
  std::vector<const MasterLineProblem*> lines;
  // The pointers refer into `master`, which must stay unchanged until the lines are printed.
  for (const MasterLineProblem& problem : master.problems) lines.push_back(&problem);
  for (const MasterLineProblem& warning : master.warnings) lines.push_back(&warning);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto* a, const auto* b) { return a->lineNumber < b->lineNumber; });
  for (const MasterLineProblem* line : lines) {
    warnings << name << ':' << line->lineNumber << ": " << line->reason << '\n';
  }
  // A file that is mostly not a master (the wrong file, another format) says
  // so as a whole, after its lines.
  if (master.problems.size() > master.records.size()) {
    // Equal counts stay quiet: 5 records with 5 skipped lines print nothing here, 4 with 5 do.
    // Lines with text cut off do not count as skipped.
    warnings << path << ": " << master.records.size() << " record(s) read, "
             << master.problems.size() << " line(s) skipped\n";
  }
  // `master` is a reference into `read`, so without the move the records would be copied.
  return std::move(master.records);
}

// A refusal comes before any warning, so on failure `err` gets just the one line.
std::optional<std::vector<MaterialRecord>> LoadMaster(const std::string& path, std::ostream& err) {
  std::string error;
  std::optional<std::vector<MaterialRecord>> records = LoadMaster(path, err, error);
  if (!records) err << "vantrel-cli: " << error << '\n';
  return records;
}

}  // namespace vantrel::cli
